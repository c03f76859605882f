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

int ReleasedFileRetry::run(const std::function<int()> &call)
{
    QElapsedTimer waited;
    waited.start();
    int result = call();
    while (result < 0 && errno == EBUSY && waited.elapsed() < LongestWaitMs) {
        QThread::msleep(PauseMs);
        result = call();
    }
    return result;
}

bool ReleasedFileRetry::remove(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    return run([&name] { return ::unlink(name.constData()); }) == 0;
}

int ReleasedFileRetry::open(const char *name, int flags, mode_t mode)
{
    return run([name, flags, mode] { return ::open(name, flags, mode); });
}

bool ReleasedFileRetry::read(const QString &path, QByteArray *content)
{
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    QFile file;
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return false;
    }
    *content = file.readAll();
    return true;
}

} // namespace platform::files
