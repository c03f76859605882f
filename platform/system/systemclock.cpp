#include "platform/system/systemclock.h"

#include <time.h>

namespace platform::system {

quint64 SystemClock::tickCount()
{
    // CLOCK_BOOTTIME keeps counting through suspend, as the Windows tick count does.
    timespec now{};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        ::clock_gettime(CLOCK_MONOTONIC, &now);
    return quint64(now.tv_sec) * 1000u + quint64(now.tv_nsec) / 1000000u;
}

} // namespace platform::system
