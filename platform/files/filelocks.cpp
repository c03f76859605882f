#include "platform/files/filelocks.h"

#include "platform/files/filesystemcalls.h"
#include "platform/files/releasedfileretry.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform::files {

namespace {

// A write lock over the whole file, which conflicts with every lock of another process; our own never do.
struct flock wholeFile()
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

// The bytes SQLite locks, from 1 GiB on, which it locks per process.
struct flock sqliteLockBytes()
{
    struct flock lock = wholeFile();
    lock.l_start = 0x40000000;
    lock.l_len = 512;
    return lock;
}

} // namespace

bool FileLocks::lockedByOtherProcess(const QString &path)
{
    const int descriptor = ReleasedFileRetry::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct flock lock = wholeFile();
    bool locked = false;
    if (FileSystemCalls::current().recordLock(descriptor, F_GETLK, &lock) == 0) {
        locked = lock.l_type != F_UNLCK;
    } else {
        // Without record locks a holder locks the whole file; a shared lock asked for here is refused then, and
        // given back at once otherwise.
        int result = 0;
        do
            result = FileSystemCalls::current().wholeFileLock(descriptor, LOCK_SH | LOCK_NB);
        while (result != 0 && errno == EINTR);
        locked = result != 0 && errno == EWOULDBLOCK;
    }
    ::close(descriptor);
    return locked;
}

qint64 FileLocks::holderOf(const QString &path)
{
    const int descriptor = ReleasedFileRetry::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return 0;
    qint64 holder = 0;
    for (struct flock lock : {sqliteLockBytes(), wholeFile()}) {
        if (holder == 0 && FileSystemCalls::current().recordLock(descriptor, F_GETLK, &lock) == 0
            && lock.l_type != F_UNLCK && lock.l_pid > 0)
            holder = lock.l_pid;
    }
    ::close(descriptor);
    return holder;
}

bool FileLocks::recordLocksWork(int descriptor)
{
    struct flock lock = wholeFile();
    return FileSystemCalls::current().recordLock(descriptor, F_GETLK, &lock) == 0;
}

} // namespace platform::files
