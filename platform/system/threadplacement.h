#pragma once

namespace platform::system {

// Where a thread started beside the window's thread runs, and how it shares the processors.
class ThreadPlacement
{
public:
    // A new thread may start queued on the processor of the thread that started it, and the scheduler lets it
    // take a full turn there while other processors are idle. Called first thing in the new thread, this moves it
    // to another processor at once, so that the thread that started it gets its processor back; from there it
    // may run anywhere it could before.
    static void leaveStartingProcessor();
    // Gives the calling thread, and it alone, a small share of a busy processor (a higher nice value), so that
    // work nobody waits for yet takes little of what the window's thread needs. It cannot be raised again.
    static void runBehindOthers();
};

} // namespace platform::system
