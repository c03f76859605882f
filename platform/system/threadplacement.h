#pragma once

namespace platform::system {

// Where a thread started beside the window's thread runs, and how it shares the processors.
class ThreadPlacement
{
public:
    // The processor the calling thread runs on, -1 where unknown: taken by a thread before it starts another.
    static int processor();
    // A new thread may start queued on the processor of the thread that started it, and the scheduler lets it
    // take a full turn there while other processors are idle. Called first thing in the new thread with the
    // processor its starter ran on, this moves it to another processor at once where it runs on that one, so
    // that the thread that started it gets its processor back; from there it may run anywhere it could before.
    // A thread the scheduler started elsewhere stays where it is: moving it would only wait for another.
    static void leaveStartingProcessor(int starterProcessor);
    // Gives the calling thread, and it alone, a small share of a busy processor (a higher nice value), so that
    // work nobody waits for yet takes little of what the window's thread needs. It cannot be raised again.
    static void runBehindOthers();
};

} // namespace platform::system
