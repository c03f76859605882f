#include "platform/files/pendingfile.h"

#include "platform/files/filesystemcalls.h"
#include "platform/files/releasedfileretry.h"
#include "platform/files/unfinishedfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::files {

namespace {

// How many taken names a named file tries before it gives up.
const int NameAttempts = 100;

// An unnamed file gets its name through /proc/self/fd, which a process without /proc cannot use.
bool canNameUnnamedFiles()
{
    static const bool procMounted = ::access("/proc/self/fd", X_OK) == 0;
    return procMounted;
}

// The answers of a kernel or file system without unnamed files.
bool hasNoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

bool exists(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

PendingFile::PendingFile(const QString &target)
    : m_target(target)
{
}

PendingFile::~PendingFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    // A file system that removes no file that is open (smbnetfs) removes it once it has let go of it.
    if (!m_name.isEmpty())
        ReleasedFileRetry::remove(m_name);
}

bool PendingFile::open(Naming naming, QString *reason)
{
    const QString folder = QFileInfo(m_target).absolutePath();
    UnfinishedFiles::removeAbandoned(m_target);
    struct stat targetInfo {};
    const bool replacing = ::stat(QFile::encodeName(m_target).constData(), &targetInfo) == 0;
    if (naming == Unnamed && canNameUnnamedFiles()) {
        m_descriptor = FileSystemCalls::current().openUnnamed(QFile::encodeName(folder).constData(), 0666);
        if (m_descriptor < 0 && !hasNoUnnamedFiles(errno))
            return FileSystemCalls::fail(reason);
    }
    if (m_descriptor < 0 && !createNamed())
        return FileSystemCalls::fail(reason);
    // Taken also on an unnamed file, which is named before it is moved. A file system without locks leaves
    // the file to the pid in its name.
    UnfinishedFiles::lock(m_descriptor);
    // Some file systems cannot set modes at all (FUSE mounts, network shares): the file is written all the same,
    // with the mode they give.
    if (replacing)
        FileSystemCalls::current().changeMode(m_descriptor, targetInfo.st_mode & 07777);
    return true;
}

bool PendingFile::openAsLinkTo(const QString &existing, QString *reason)
{
    UnfinishedFiles::removeAbandoned(m_target);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString name = UnfinishedFiles::newName(m_target);
        if (FileSystemCalls::current().link(QFile::encodeName(existing).constData(), QFile::encodeName(name).constData())
            != 0) {
            if (errno == EEXIST)
                continue;
            return FileSystemCalls::fail(reason);
        }
        m_descriptor = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        if (m_descriptor < 0) {
            const int error = errno;
            ::unlink(QFile::encodeName(name).constData());
            errno = error;
            return FileSystemCalls::fail(reason);
        }
        m_name = name;
        m_linked = true;
        UnfinishedFiles::lock(m_descriptor);
        return true;
    }
    errno = EEXIST;
    return FileSystemCalls::fail(reason);
}

bool PendingFile::createNamed()
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const QString name = UnfinishedFiles::newName(m_target);
        m_descriptor = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_descriptor >= 0) {
            m_name = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool PendingFile::write(const char *data, std::size_t size, QString *reason)
{
    m_synced = false;
    while (size > 0) {
        const ssize_t written = FileSystemCalls::current().write(m_descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return FileSystemCalls::fail(reason);
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

bool PendingFile::sync(QString *reason)
{
    m_synced = FileSystemCalls::current().fsync(m_descriptor) == 0;
    return m_synced || FileSystemCalls::fail(reason);
}

bool PendingFile::replaceTarget(QString *reason, Sync sync)
{
    return place(true, sync, reason);
}

bool PendingFile::addAsTarget(QString *reason, Sync sync)
{
    return place(false, sync, reason);
}

bool PendingFile::addsAsSecondName(FileSystemCalls &calls, QString *reason)
{
    // A link fails where the name is taken, even by a file made a moment before: no check and rename in between
    // lets two writers both think they made it.
    if (calls.link(QFile::encodeName(m_name).constData(), QFile::encodeName(m_target).constData()) == 0) {
        ::unlink(QFile::encodeName(m_name).constData());
        m_name.clear();
        return true;
    }
    if (errno != EEXIST)
        return false;
    FileSystemCalls::fail(reason);
    return true;
}

bool PendingFile::renameOnto(FileSystemCalls &calls, int &lockHolder, QString *reason)
{
    const QByteArray from = QFile::encodeName(m_name);
    const QByteArray to = QFile::encodeName(m_target);
    if (calls.rename(from.constData(), to.constData()) == 0)
        return true;
    // Some network file systems (smbnetfs) rename no file that is open, nor onto one: the lock's descriptor and
    // what holds the target go first.
    if (errno != EBUSY)
        return FileSystemCalls::fail(reason);
    if (lockHolder >= 0)
        ::close(std::exchange(lockHolder, -1));
    if (m_releaseTarget)
        m_releaseTarget();
    return ReleasedFileRetry::run([&] { return calls.rename(from.constData(), to.constData()); }) == 0
           || FileSystemCalls::fail(reason);
}

void PendingFile::syncFolderOf(const QString &path)
{
    const int folder =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    FileSystemCalls::current().fsync(folder);
    ::close(folder);
}

bool PendingFile::canBeMade(const QString &target, QString *reason)
{
    if (QFileInfo(target).isDir()) {
        errno = EISDIR;
        return FileSystemCalls::fail(reason);
    }
    PendingFile probe(target);
    return probe.open(Unnamed, reason);
}

bool PendingFile::place(bool replace, Sync sync, QString *reason)
{
    FileSystemCalls &calls = FileSystemCalls::current();
    if (sync != NoSync && !m_linked && !m_synced && calls.fsync(m_descriptor) != 0)
        return FileSystemCalls::fail(reason);
    if (m_name.isEmpty()) {
        const QString name = UnfinishedFiles::newName(m_target);
        if (calls.nameUnnamed(m_descriptor, QFile::encodeName(name).constData()) != 0)
            return FileSystemCalls::fail(reason);
        m_name = name;
    }
    // The lock stays with a second descriptor until the file has its target's name, so that no sweep takes the
    // named file in between.
    int lockHolder = ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0);
    const auto releaseLock = qScopeGuard([&lockHolder] {
        if (lockHolder >= 0)
            ::close(lockHolder);
    });
    // Closed before the move: a file system that writes on close reports its failures here.
    if (::close(std::exchange(m_descriptor, -1)) != 0)
        return FileSystemCalls::fail(reason);
    if (!replace && addsAsSecondName(calls, reason)) {
        if (!m_name.isEmpty())
            return false;
    } else {
        if (!replace && exists(m_target)) {
            errno = EEXIST;
            return FileSystemCalls::fail(reason);
        }
        if (!renameOnto(calls, lockHolder, reason))
            return false;
        m_name.clear();
    }
    if (sync == SyncDataAndFolder)
        syncFolderOf(m_target);
    return true;
}

} // namespace platform::files
