#include "platform/system/privatetempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {

namespace {

// A real folder (not a link to one) that belongs to us; its mode is narrowed to 0700 if needed.
bool isOwnPrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return false;
    return true;
}

QString makeFreshFolder(const QString &prefix)
{
    QByteArray pattern = QFile::encodeName(prefix) + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return QString();
    return QFile::decodeName(pattern);
}

const QString SessionPrefix = QStringLiteral("run-");

// The folder of one process; only that process removes it when it ends, not a forked child.
struct Session {
    pid_t owner = 0;
    QString path;

    ~Session()
    {
        if (owner == ::getpid() && !path.isEmpty())
            QDir(path).removeRecursively();
    }
};

void removeFoldersOfEndedProcesses(const QString &parent)
{
    static const QRegularExpression name(QStringLiteral("^%1(\\d+)-").arg(SessionPrefix));
    const QStringList folders = QDir(parent).entryList({SessionPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden);
    for (const QString &folder : folders) {
        const QRegularExpressionMatch match = name.match(folder);
        bool isNumber = false;
        const pid_t pid = match.hasMatch() ? pid_t(match.captured(1).toLongLong(&isNumber)) : 0;
        if (isNumber && pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            QDir(QDir(parent).filePath(folder)).removeRecursively();
    }
}

} // namespace

QString PrivateTempFolder::sessionPath()
{
    static std::mutex lock;
    static Session session;
    const std::lock_guard<std::mutex> guard(lock);
    if (session.owner == ::getpid() && QFileInfo(session.path).isDir())
        return session.path;

    const QString parent = path();
    if (parent.isEmpty())
        return QString();
    removeFoldersOfEndedProcesses(parent);
    QTemporaryDir folder(QStringLiteral("%1/%2%3-XXXXXX").arg(parent, SessionPrefix).arg(::getpid()));
    if (!folder.isValid())
        return QString();
    folder.setAutoRemove(false);
    session.owner = ::getpid();
    session.path = folder.path();
    return session.path;
}

QString PrivateTempFolder::path()
{
    // Used when the usual name is held by something that is not ours; kept for the rest of the process.
    static QString fallback;

    // Empty when the folder named by TMPDIR does not exist; the name would then point into the root.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty())
        return QString();
    const QString preferred = temp + QStringLiteral("/werklog-") + QString::number(::geteuid());
    if (::mkdir(QFile::encodeName(preferred).constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    if (isOwnPrivateFolder(preferred))
        return preferred;

    if (fallback.isEmpty() || !isOwnPrivateFolder(fallback))
        fallback = makeFreshFolder(preferred);
    return fallback;
}

} // namespace platform::system
