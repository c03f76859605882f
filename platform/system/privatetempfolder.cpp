#include "platform/system/privatetempfolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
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

} // namespace

QString PrivateTempFolder::path()
{
    // Used when the usual name is held by something that is not ours; kept for the rest of the process.
    static QString fallback;

    const QString preferred = QDir::tempPath() + QStringLiteral("/werklog-") + QString::number(::geteuid());
    if (::mkdir(QFile::encodeName(preferred).constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    if (isOwnPrivateFolder(preferred))
        return preferred;

    if (fallback.isEmpty() || !isOwnPrivateFolder(fallback))
        fallback = makeFreshFolder(preferred);
    return fallback;
}

} // namespace platform::system
