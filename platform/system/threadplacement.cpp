#include "platform/system/threadplacement.h"

#include <algorithm>
#include <cerrno>

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::system {

int ThreadPlacement::processor()
{
    return ::sched_getcpu();
}

void ThreadPlacement::leaveStartingProcessor(int starterProcessor)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int current = ::sched_getcpu();
    if (current < 0 || current >= CPU_SETSIZE || (starterProcessor >= 0 && current != starterProcessor)
        || ::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    cpu_set_t others = allowed;
    CPU_CLR(current, &others);
    // With no other processor to go to, the thread stays.
    if (CPU_COUNT(&others) == 0 || ::sched_setaffinity(0, sizeof others, &others) != 0)
        return;
    ::sched_setaffinity(0, sizeof allowed, &allowed);
}

void ThreadPlacement::runBehindOthers()
{
    // On Linux a thread id names the thread alone, whose nice value is its own. Ten steps give about a tenth of the
    // share of the threads it started beside: never starved, so that a save waiting for its work is not held up
    // for long.
    const int Steps = 10;
    const int Highest = 19;
    const id_t thread = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, thread, std::min(nice + Steps, Highest));
}

} // namespace platform::system
