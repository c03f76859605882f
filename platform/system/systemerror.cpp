/*
 * Turns a failure into a sentence through one table of error numbers and German source texts. One
 * overload looks its number up directly, the other compares the file's message with the system's
 * wording of each number in the table. Both fall back to the system's words.
 */
#include "platform/system/systemerror.h"

#include <QFileDevice>

#include <cerrno>

namespace platform::system {

namespace {

struct Reason {
    int error;
    const char *text;
};

// QT_TRANSLATE_NOOP only marks a text for translation; tr() translates it on use, so the context
// here must stay the one the class declares.
const Reason Reasons[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("SystemError", "Auf dem Datenträger ist kein Platz mehr frei")},
    {EDQUOT, QT_TRANSLATE_NOOP("SystemError", "Der zugeteilte Speicherplatz (Quota) ist aufgebraucht")},
    {EROFS, QT_TRANSLATE_NOOP("SystemError", "Das Dateisystem ist schreibgeschützt")},
    {EACCES, QT_TRANSLATE_NOOP("SystemError", "Keine Berechtigung")},
    {EPERM, QT_TRANSLATE_NOOP("SystemError", "Der Vorgang ist nicht erlaubt")},
    {ENOENT, QT_TRANSLATE_NOOP("SystemError", "Die Datei oder der Ordner ist nicht vorhanden")},
    {EIO, QT_TRANSLATE_NOOP("SystemError", "Ein-/Ausgabefehler beim Zugriff auf den Datenträger")},
    {ENOLCK, QT_TRANSLATE_NOOP("SystemError", "Das Dateisystem unterstützt keine Dateisperren")},
};

} // namespace

QString SystemError::text(int error)
{
    for (const Reason &reason : Reasons) {
        if (reason.error == error)
            return tr(reason.text);
    }
    return qt_error_string(error);
}

QString SystemError::text(const QFileDevice &file)
{
    const QString systemText = file.errorString();
    for (const Reason &reason : Reasons) {
        if (qt_error_string(reason.error) == systemText)
            return tr(reason.text);
    }
    return systemText;
}

} // namespace platform::system
