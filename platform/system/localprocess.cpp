/*
 * Tells from /proc and a signal probe whether a process runs, when it started and whether a pid
 * noted earlier still means the same process. Since pids are reused, hasEnded also compares the
 * boot id and the start in clock ticks since boot. A start that cannot be read is 0, which settles
 * nothing there.
 */
#include "platform/system/localprocess.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace platform::system {

namespace {

// The fields of the process's stat after its name, which is in parentheses and may hold spaces: the state first.
QList<QByteArray> statFieldsOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    // The name may itself hold a parenthesis, so the last one counts: "42 (a) b) S 1" gives "S",
    // "1".
    return stat.mid(stat.lastIndexOf(')') + 2).split(' ');
}

} // namespace

bool LocalProcess::runs(qint64 pid)
{
    // Signal 0 only probes; a refusal for lack of permission still proves the process exists.
    if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH))
        return false;
    const QList<QByteArray> fields = statFieldsOf(pid);
    const QByteArray state = fields.value(0);
    // A zombie still answers the probe. An unreadable state counts as running.
    return state != "Z" && state != "X";
}

qint64 LocalProcess::startOf(qint64 pid)
{
    const QList<QByteArray> fields = statFieldsOf(pid);
    return fields.size() > 19 ? fields.at(19).toLongLong() : 0;
}

QDateTime LocalProcess::startTimeOf(qint64 pid)
{
    const qint64 ticks = startOf(pid);
    QFile stat(QStringLiteral("/proc/stat"));
    if (ticks <= 0 || !stat.open(QIODevice::ReadOnly))
        return QDateTime();
    for (const QByteArray &line : stat.readAll().split('\n')) {
        // With btime 1000, 250 ticks and 100 ticks a second: 1000000 + 2500 = 1002500 ms.
        if (line.startsWith("btime "))
            return QDateTime::fromMSecsSinceEpoch(line.mid(6).trimmed().toLongLong() * 1000
                                                  + ticks * 1000 / ::sysconf(_SC_CLK_TCK), Qt::UTC);
    }
    return QDateTime();
}

QByteArray LocalProcess::bootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

bool LocalProcess::hasEnded(qint64 pid, const QByteArray &bootId, qint64 start)
{
    if ((!bootId.isEmpty() && bootId != LocalProcess::bootId()) || !runs(pid))
        return true;
    // Another process that got the pid later.
    const qint64 startNow = startOf(pid);
    return start != 0 && startNow != 0 && startNow != start;
}

} // namespace platform::system
