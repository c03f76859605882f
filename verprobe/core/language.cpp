/*
 * Chooses the checker's language from the diary's registry setting and supplies the dialog texts
 * and the update page's address for it. GetLanguage() yields the language, which the caller passes
 * to the text functions; these pick their row through textsOf() and convert it from UTF-8. The
 * order of the table's rows and of its error lines is tied to the values of Language and ErrorBit,
 * so they must change together.
 */
#include "verprobe/core/language.h"

#include "platform/registry/registry.h"

#include <QtAlgorithms>

namespace verprobe {

namespace {

// One table row per language. The entry in errorLines is found by the position of the error's bit,
// so the lines must follow the order of ErrorBit.
struct LanguageTexts {
    const char *errorHeading;
    const char *upToDateNotice;
    const char *dontShowAgain;
    const char *errorLines[ErrorBitCount];
    const char *updateHost;
};

// In the order of Language; texts in UTF-8.
const LanguageTexts textTable[] = {
    {"Die Update-Prüfung ist aufgrund folgender Fehler fehlgeschlagen:",
     "Ihre Programme sind auf dem aktuellen Stand.",
     "&Nicht mehr anzeigen",
     {"- Die Datei 'config.txt' fehlt im Programmordner.",
      "- Die Datei 'config.txt' ist ungültig.",
      "- Die Datei 'versions.txt' fehlt im Programmordner.",
      "- Es wurde keine Internet-Verbindung gefunden.",
      "- Der Update-Server ist nicht erreichbar.",
      "- Die Server-Datei ist ungültig."},
     "de.update.example.org"},
    {"The check for updates failed due to the following errors:",
     "Your programs are up to date.",
     "&Don't show again",
     {"- The file 'config.txt' does not exist in program folder.",
      "- The file 'config.txt' is corrupted.",
      "- The file 'versions.txt' does not exist in program folder.",
      "- No internet connection found.",
      "- The update server is not available.",
      "- The server file is corrupted."},
     "en.update.example.org"},
    {"La prueba de actualizaciones falló por los siguientes errores:",
     "Su programa está en el último estado.",
     "&No mostrar este aviso de nuevo",
     {"- El archivo 'config.txt' no está en la carpeta del programa.",
      "- El archivo 'config.txt' no es válido.",
      "- El archivo 'versions.txt' no está en la carpeta del programa.",
      "- No hay acceso al internet.",
      "- El servidor no está disponible.",
      "- El archivo del servidor no es válido."},
     "es.update.example.org"},
};

const LanguageTexts &textsOf(Language language)
{
    // Language counts from 1 and the table from 0: Spanish, 3, gives row 3 - 1 = 2. A value
    // outside the enum would index beyond the table.
    return textTable[language - German];
}

} // namespace

Language GetLanguage()
{
    using namespace platform::registry;
    HKEY key = nullptr;
    // A missing key, an unreadable value and an unlisted number all lead to German, so callers
    // receive a language that has a row in the table.
    if (Registry::openKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Ostrana - Software\\Werklog"), &key)
        != ERROR_SUCCESS)
        return German;
    DWORD value = 0;
    const long status = Registry::queryDword(key, QStringLiteral("language"), &value);
    // The key is closed before the status is judged, so that it is released on the failure path
    // too.
    Registry::closeKey(key);
    if (status != ERROR_SUCCESS)
        return German;
    switch (value) {
    case 31:
    case 51:
    case 55:
        return English;
    case 54:
    case 111:
        return Spanish;
    default:
        return German;
    }
}

QString ErrorHeading(Language language)
{
    return QString::fromUtf8(textsOf(language).errorHeading);
}

QString UpToDateNotice(Language language)
{
    return QString::fromUtf8(textsOf(language).upToDateNotice);
}

QString DontShowAgainText(Language language)
{
    return QString::fromUtf8(textsOf(language).dontShowAgain);
}

QString ErrorLine(Language language, ErrorBit bit)
{
    return QString::fromUtf8(textsOf(language).errorLines[qCountTrailingZeroBits(quint32(bit))]);
}

QUrl UpdatePageUrl(Language language)
{
    return QUrl(QStringLiteral("http://%1/update.php").arg(QLatin1String(textsOf(language).updateHost)));
}

} // namespace verprobe
