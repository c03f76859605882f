#include "platform/files/filelock.h"

#include "platform/files/filesystemcalls.h"
#include "platform/files/releasedfileretry.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::files {

namespace {

// SQLite locks bytes from 1 GiB on; the next kilobyte is free of them.
const off_t OwnByte = off_t(0x40000000) + 1024;
// Another process that asks whether the file is locked holds a shared flock for a moment: so long it is waited for.
const int FlockAttempts = 20;
const unsigned long FlockAttemptPauseMs = 10;

struct flock lockOf(short type, off_t start, off_t length)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return lock;
}

FileLock::State takeWholeFile(int descriptor)
{
    for (int attempt = 1;; ++attempt) {
        if (FileSystemCalls::current().wholeFileLock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return FileLock::Held;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return FileLock::Unavailable;
        if (attempt == FlockAttempts)
            return FileLock::HeldElsewhere;
        QThread::msleep(FlockAttemptPauseMs);
    }
}

} // namespace

FileLock::FileLock(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // A write lock needs a file open for writing; a read lock conflicts with another process's all the same.
    short type = F_WRLCK;
    // A diary that just ended may have held the file, which a network share lets go of a moment later.
    m_descriptor = ReleasedFileRetry::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (m_descriptor < 0) {
        type = F_RDLCK;
        m_descriptor = ReleasedFileRetry::open(name.constData(), O_RDONLY | O_CLOEXEC);
    }
    if (m_descriptor < 0)
        return;
    FileSystemCalls &calls = FileSystemCalls::current();
    struct flock own = lockOf(type, OwnByte, 1);
    if (calls.recordLock(m_descriptor, F_OFD_SETLK, &own) == 0) {
        // Also another process's lock elsewhere in the file: SQLite's of an older diary or of another program.
        struct flock others = lockOf(F_WRLCK, 0, 0);
        const bool othersLock = calls.recordLock(m_descriptor, F_OFD_GETLK, &others) == 0 && others.l_type != F_UNLCK;
        m_state = othersLock ? HeldElsewhere : Held;
    } else if (errno == EAGAIN || errno == EACCES) {
        m_state = HeldElsewhere;
    } else {
        m_recordLocksWork = false;
        m_state = takeWholeFile(m_descriptor);
    }
    if (m_state == HeldElsewhere) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

FileLock::~FileLock()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool FileLock::isOn(const QString &path) const
{
    struct stat locked {};
    struct stat named {};
    return m_descriptor >= 0 && ::fstat(m_descriptor, &locked) == 0
           && ::stat(QFile::encodeName(path).constData(), &named) == 0 && locked.st_dev == named.st_dev
           && locked.st_ino == named.st_ino;
}

} // namespace platform::files
