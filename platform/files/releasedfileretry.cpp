/*
 * Repeats a system call while it fails with EBUSY, with a short pause between tries, and hands
 * back its last result. The wrappers for unlink, open and read differ only in the lambda they give
 * to run(), and errno carries the reason of a failure out to their callers.
 */
#include "platform/files/releasedfileretry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform::files {

namespace {

constexpr int LongestWaitMs = 3000;
constexpr int PauseMs = 10;

} // namespace

ssize_t ReleasedFileRetry::run(const std::function<ssize_t()> &call)
{
    QElapsedTimer waited;
    waited.start();
    ssize_t result = call();
    // The time is checked before the pause, so one last try may come just after the limit.
    while (result < 0 && errno == EBUSY && waited.elapsed() < LongestWaitMs) {
        QThread::msleep(PauseMs);
        result = call();
    }
    return result;
}

bool ReleasedFileRetry::remove(const QString &path)
{
    return unlink(QFile::encodeName(path).constData()) == 0;
}

int ReleasedFileRetry::unlink(const char *name)
{
    return int(run([name] { return ::unlink(name); }));
}

int ReleasedFileRetry::open(const char *name, int flags, mode_t mode)
{
    return int(run([name, flags, mode] { return ::open(name, flags, mode); }));
}

bool ReleasedFileRetry::read(const QString &path, QByteArray *content)
{
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    content->clear();
    char buffer[16 * 1024];
    ssize_t read = 0;
    do {
        read = run([descriptor, &buffer] { return ::read(descriptor, buffer, sizeof buffer); });
        if (read > 0)
            content->append(buffer, int(read));
    } while (read > 0 || (read < 0 && errno == EINTR));
    ::close(descriptor);
    // 0 is the end of the file. After a read error, content keeps the pieces read before it.
    return read == 0;
}

} // namespace platform::files
