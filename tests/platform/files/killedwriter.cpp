#include "tests/platform/files/killedwriter.h"

#include "platform/files/deferredremoval.h"
#include "tests/platform/files/failingfilesystemcalls.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tests {

namespace {

// Qt's name for the threads of a thread pool.
const QByteArray PoolThreadName = QByteArrayLiteral("Thread (pooled)\n");

bool poolThreadLeft()
{
    const QString tasks = QStringLiteral("/proc/self/task");
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
        if (name.open(QIODevice::ReadOnly) && name.readAll() == PoolThreadName)
            return true;
    }
    return false;
}

// A pool's wait for its threads returns while they are still leaving: their exit frees memory under the
// allocator's locks, and a child forked meanwhile would wait for those locks for ever. Idle threads of another
// pool hold none; they are not waited for longer than the deadline.
void letPoolThreadsLeave()
{
    platform::files::DeferredRemoval::settle();
    const QDeadlineTimer deadline(2000);
    while (poolThreadLeft() && !deadline.hasExpired())
        QThread::msleep(1);
}

} // namespace

bool KilledWriter::run(const std::function<void()> &write)
{
    letPoolThreadsLeave();
    const pid_t child = ::fork();
    if (child == 0) {
        FailingFileSystemCalls calls(FailingFileSystemCalls::Write, 1, 0);
        calls.refuseUnnamedFiles();
        calls.killInsteadOfFailing();
        write();
        // Not killed: it never wrote.
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

QStringList KilledWriter::leftoversIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".*.werklog-*")}, QDir::Files | QDir::Hidden, QDir::Name);
}

QString KilledWriter::nextWriteClearsUp(const QString &folder, const std::function<bool()> &write)
{
    if (!run([&write] { write(); }))
        return QStringLiteral("the writer was not killed while it wrote");
    const QStringList left = leftoversIn(folder);
    if (left.size() != 1)
        return QStringLiteral("the killed writer left %1").arg(left.join(QLatin1Char(' ')));
    if (!write())
        return QStringLiteral("the next write failed");
    platform::files::DeferredRemoval::settle();
    if (!leftoversIn(folder).isEmpty())
        return QStringLiteral("left after the next write: %1").arg(leftoversIn(folder).join(QLatin1Char(' ')));
    return QString();
}

} // namespace tests
