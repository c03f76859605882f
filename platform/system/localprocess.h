#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

namespace platform::system {

// A process of this computer, by its id, as /proc shows it.
class LocalProcess
{
public:
    // Whether the process still runs. One that has ended but is not yet reaped by its parent (a zombie) no
    // longer runs; one this process may not signal, as in another pid namespace, is taken to run.
    static bool runs(qint64 pid);
    // Its start in clock ticks since the boot; 0 where unknown.
    static qint64 startOf(qint64 pid);
    // Its start as a time; invalid where unknown.
    static QDateTime startTimeOf(qint64 pid);
    // The id of the running boot of this computer; empty where unknown.
    static QByteArray bootId();
    // Whether the process named by pid, and where they were noted with it by the boot it ran in and its start
    // (empty, 0: not noted), has ended: the pid no longer runs, or it belongs to a later process.
    static bool hasEnded(qint64 pid, const QByteArray &bootId = QByteArray(), qint64 start = 0);
};

} // namespace platform::system
