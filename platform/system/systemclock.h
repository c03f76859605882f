#pragma once

#include <QtGlobal>

namespace platform::system {

// The tick count of the system: milliseconds since boot, never going backwards (GetTickCount64).
class SystemClock
{
public:
    static quint64 tickCount();
};

} // namespace platform::system
