#pragma once

#include <functional>

namespace platform::files {

// Files a command writes that the user need not wait for, such as the automatic settings backup of a save or
// settings: handed over while the command runs, written on the thread that handed them over once its event loop has
// gone round again, in the order handed over, and all of them before the program ends. A crash before costs only
// these files.
class DeferredSideFiles
{
public:
    static void add(const std::function<void()> &write);

    // Writes every file handed over now.
    static void settle();
};

} // namespace platform::files
