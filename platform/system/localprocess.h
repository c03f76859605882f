#pragma once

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
};

} // namespace platform::system
