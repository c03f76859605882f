/*
 * Turns a Simple MAPI send call into a run of xdg-email. MAPISendMail() decodes the C records into
 * a SentMessage, logs it, copies the attachments, builds the argument list and waits for the
 * program to end. The log is shared by the whole process, and a message stays in it even when
 * sending then fails. Logon and logoff keep no state, so sending depends on neither.
 */
#include "platform/mapi/mapi.h"

#include "platform/files/filenames.h"
#include "platform/system/privatetempfolder.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace platform::mapi {

namespace {

QVector<SentMessage> &sentLog()
{
    static QVector<SentMessage> log;
    return log;
}

QString text(const char *value)
{
    return value ? QString::fromLocal8Bit(value) : QString();
}

// Copies all strings, so the result outlives the caller's buffers. The loops test the array
// pointer as well as the count: a null array with a count of 3 gives no entries.
SentMessage decoded(const MapiMessage &message, FLAGS flags)
{
    SentMessage sent;
    sent.subject = text(message.lpszSubject);
    sent.noteText = text(message.lpszNoteText);
    sent.flags = flags;
    sent.originatorSet = message.lpOriginator != nullptr;
    for (ULONG i = 0; message.lpRecips && i < message.nRecipCount; ++i) {
        const MapiRecipDesc &recipient = message.lpRecips[i];
        sent.recipients.append({recipient.ulRecipClass, text(recipient.lpszName), text(recipient.lpszAddress)});
    }
    for (ULONG i = 0; message.lpFiles && i < message.nFileCount; ++i) {
        const MapiFileDesc &file = message.lpFiles[i];
        sent.files.append({file.nPosition,
                           file.lpszPathName ? QFile::decodeName(file.lpszPathName) : QString(),
                           text(file.lpszFileName)});
    }
    return sent;
}

// Must run before isMailAddress(), which refuses the colon of the prefix.
QString plainAddress(const QString &address)
{
    static const QString Smtp = QStringLiteral("SMTP:");
    return address.startsWith(Smtp, Qt::CaseInsensitive) ? address.mid(Smtp.size()) : address;
}

// The shown name as a file name: a slash cannot stand in one, and "", "." and ".." name no file.
QString fileNameOf(const SentFile &file)
{
    QString name = platform::files::FileNames::fromText(file.fileName.isEmpty() ? QFileInfo(file.pathName).fileName()
                                                                                 : file.fileName);
    // Tested after the conversion, because this is the name that gets joined to the folder. A path
    // ending in a slash has no file name and ends up here as "_".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("_");
    return name;
}

// A copy of the file under its shown name in a fresh folder of the process; empty when it cannot be made.
QString namedCopy(const SentFile &file)
{
    const QString session = platform::system::PrivateTempFolder::sessionPath();
    if (session.isEmpty())
        return QString();
    // One folder for each attachment, so two files with the same shown name do not collide.
    QTemporaryDir folder(session + QStringLiteral("/mail-XXXXXX"));
    if (!folder.isValid())
        return QString();
    // The folder object dies on return, and with auto-removal the copy would vanish before
    // xdg-email reads it. From here on a failure has to remove the folder itself.
    folder.setAutoRemove(false);
    const QString copy = folder.filePath(fileNameOf(file));
    if (!QFile::copy(file.pathName, copy)) {
        folder.remove();
        return QString();
    }
    return copy;
}

// Waits for the program without taking user input, so that the windows keep painting meanwhile.
bool runToSuccess(const QStringList &arguments)
{
    QProcess process;
    process.setProgram(QStringLiteral("xdg-email"));
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop,
                     &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted())
        return false;
    // The program may already have ended inside waitForStarted(). Its signal would then have come
    // before the loop runs, and exec() would wait for a quit that never comes.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // An error can also quit the loop while the program still runs; the exit code is valid only
    // after the end.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
           && process.error() == QProcess::UnknownError;
}

} // namespace

ULONG MAPILogon(ULONG_PTR, LPSTR, LPSTR, FLAGS, ULONG, LHANDLE *lplhSession)
{
    // Any handle does, since the other calls ignore it.
    if (lplhSession)
        *lplhSession = 1;
    return SUCCESS_SUCCESS;
}

ULONG MAPISendMail(LHANDLE, ULONG_PTR, MapiMessage *lpMessage, FLAGS flFlags, ULONG)
{
    if (!lpMessage)
        return MAPI_E_FAILURE;
    const SentMessage message = decoded(*lpMessage, flFlags);
    sentLog().append(message);

    QStringList arguments{QStringLiteral("--subject"), message.subject, QStringLiteral("--body"), message.noteText};
    for (const SentFile &file : message.files) {
        const QString copy = namedCopy(file);
        // One failed copy ends the call before xdg-email starts, so no mail opens with an
        // attachment missing.
        if (copy.isEmpty())
            return MAPI_E_FAILURE;
        arguments << QStringLiteral("--attach") << copy;
    }
    // Direct recipients are plain arguments without an option, collected apart so that they follow
    // all options. A recipient of another class than To, Cc or Bcc is dropped.
    QStringList direct;
    for (const SentRecipient &recipient : message.recipients) {
        const QString address = plainAddress(recipient.address);
        // The addresses come from project files others made; they stand last, where an option would act.
        if (!isMailAddress(address))
            continue;
        if (recipient.recipClass == MAPI_TO)
            direct << address;
        else if (recipient.recipClass == MAPI_CC)
            arguments << QStringLiteral("--cc") << address;
        else if (recipient.recipClass == MAPI_BCC)
            arguments << QStringLiteral("--bcc") << address;
    }
    return runToSuccess(arguments + direct) ? SUCCESS_SUCCESS : MAPI_E_FAILURE;
}

ULONG MAPILogoff(LHANDLE, ULONG_PTR, FLAGS, ULONG)
{
    return SUCCESS_SUCCESS;
}

bool isMailAddress(const QString &address)
{
    const int at = address.indexOf(QLatin1Char('@'));
    // at <= 0 covers both a missing "@" (-1) and one in front (0). For "a@" at is 1 and the size
    // 2, so the second test refuses it.
    if (at <= 0 || at == address.size() - 1 || address.indexOf(QLatin1Char('@'), at + 1) >= 0
        || address.startsWith(QLatin1Char('-')) || address.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : address) {
        // Format characters are invisible ones such as the zero-width space U+200B, which
        // isSpace() does not report.
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

QVector<SentMessage> sentMessages()
{
    return sentLog();
}

void clearSentMessages()
{
    sentLog().clear();
}

} // namespace platform::mapi
