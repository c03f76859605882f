#pragma once

#include <functional>

namespace platform::ui {

// Work on files that a slow disk or network share may make long, done in a thread of its own while the event loop
// goes on: the windows are painted and timers run, while what the user types or clicks, and a window's close,
// waits until the work has ended and reaches the windows then.
class HeldInputWork
{
public:
    // Runs work in a thread of its own and returns once it has ended.
    static void run(const std::function<void()> &work);
};

} // namespace platform::ui
