/*
 * Turns a failed file operation into a German message for the user: the cause picks the sentence,
 * and the file name fills its %1.
 */
#include "platform/mfc-core/cfileexception.h"

CFileException::CFileException(Cause cause, const QString &fileName, const QString &detail)
    : m_cause(cause), m_fileName(fileName), m_detail(detail)
{
}

CString CFileException::GetErrorMessage() const
{
    QString text;
    switch (m_cause) {
    case fileNotFound:
        text = QStringLiteral("Die Datei %1 wurde nicht gefunden.");
        break;
    case accessDenied:
        text = QStringLiteral("Auf die Datei %1 konnte nicht zugegriffen werden.");
        break;
    case diskFull:
        text = QStringLiteral("Der Datenträger ist voll, %1 konnte nicht geschrieben werden.");
        break;
    case badPath:
        text = QStringLiteral("Der Pfad %1 ist ungültig.");
        break;
    case genericException:
        text = QStringLiteral("Beim Zugriff auf %1 ist ein unerwarteter Fehler aufgetreten.");
        break;
    }
    // m_detail stays out of the text; code that wants the system's words for a log reads detail().
    return CString(text.arg(m_fileName));
}
