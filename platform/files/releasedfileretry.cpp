#include "platform/files/releasedfileretry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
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
    while (result != 0 && errno == EBUSY && waited.elapsed() < LongestWaitMs) {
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

} // namespace platform::files
