/*
 * Holds a lock on a file from a forked child, since a process's own record locks never conflict
 * with each other. The child reports through one pipe whether it got the lock, then waits on a
 * second one until the destructor closes it.
 */
#include "tests/platform/files/otherprocesslock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tests {

OtherProcessLock::OtherProcessLock(const QString &path, off_t start, off_t length, Kind kind)
{
    const QByteArray name = QFile::encodeName(path);
    int report[2];
    int release[2];
    if (::pipe(report) != 0)
        return;
    if (::pipe(release) != 0) {
        ::close(report[0]);
        ::close(report[1]);
        return;
    }
    m_child = ::fork();
    if (m_child == 0) {
        // Only async-signal-safe calls here: the parent may run threads.
        ::close(report[0]);
        ::close(release[1]);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = start;
        lock.l_len = length;
        const int descriptor = ::open(name.constData(), O_RDWR);
        // Neither call waits: a lock held elsewhere yields '0' at once.
        const bool locked = kind == FileLock ? ::flock(descriptor, LOCK_EX | LOCK_NB) == 0
                                             : ::fcntl(descriptor, F_SETLK, &lock) == 0;
        const char held = descriptor >= 0 && locked ? '1' : '0';
        (void)!::write(report[1], &held, 1);
        char ignored;
        while (::read(release[0], &ignored, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(report[1]);
    ::close(release[0]);
    m_release = release[1];
    char held = '0';
    // Blocks until the child has tried, so the outcome is known when the constructor returns.
    m_held = m_child > 0 && ::read(report[0], &held, 1) == 1 && held == '1';
    ::close(report[0]);
}

OtherProcessLock::~OtherProcessLock()
{
    // Closing the pipe ends the child's read; waiting for the child first would never return.
    if (m_release >= 0)
        ::close(m_release);
    if (m_child > 0)
        ::waitpid(m_child, nullptr, 0);
}

} // namespace tests
