#include "tests/platform/files/killedwriter.h"

#include "platform/files/deferredremoval.h"
#include "tests/platform/files/failingfilesystemcalls.h"

#include <QDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tests {

bool KilledWriter::run(const std::function<void()> &write)
{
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
