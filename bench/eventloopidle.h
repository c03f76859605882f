#pragma once

#include <QtGlobal>

#include <functional>

// When the event loop of the calling thread has nothing left to do: the moment a user's input would be taken
// up at once. It counts as idle from the first of a few passes in a row in which a timer of no interval fired
// without delay.
class EventLoopIdle
{
public:
    // Calls then with the clock (Benchmark::clockNanoseconds) at which the running event loop became idle.
    static void whenIdle(const std::function<void(qint64 idleSince)> &then);
    // Runs the event loop until it is idle and answers that clock.
    static qint64 waitUntilIdle();

private:
    static void whenIdle(const std::function<void(qint64)> &then, int quietPasses, qint64 idleSince);
};
