#pragma once

namespace platform::system {

// Where a thread started beside the window's thread runs.
class ThreadPlacement
{
public:
    // A new thread may start queued on the processor of the thread that started it, and the scheduler lets it
    // take a full turn there while other processors are idle. Called first thing in the new thread, this moves it
    // to another processor at once, so that the thread that started it gets its processor back; from there it
    // may run anywhere it could before.
    static void leaveStartingProcessor();
};

} // namespace platform::system
