/*
 * Finds the moment the event loop runs out of work by chaining timers of no interval: one that
 * fires late, behind other work, starts the count again, and enough prompt ones in a row report
 * the clock at which the first of them was set.
 */
#include "bench/eventloopidle.h"

#include "bench/benchmark.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace {

const int QuietPasses = 3;
// A pass is quiet when its timer fired within this time of being set.
const qint64 QuietPassNanoseconds = 2000000;

} // namespace

void EventLoopIdle::whenIdle(const std::function<void(qint64)> &then)
{
    whenIdle(then, 0, 0);
}

void EventLoopIdle::whenIdle(const std::function<void(qint64)> &then, int quietPasses, qint64 idleSince)
{
    const qint64 scheduled = Benchmark::clockNanoseconds();
    QTimer::singleShot(0, [then, quietPasses, idleSince, scheduled] {
        // A timer can also fire while events are processed outside a running loop, as during
        // start-up; such a pass does not count.
        const bool running = QThread::currentThread()->loopLevel() > 0;
        const bool quiet = running && Benchmark::clockNanoseconds() - scheduled < QuietPassNanoseconds;
        // With three passes wanted, the counts 0 and 1 set another timer and the count 2 calls
        // then. The clock of pass 0 is handed along, so the passes spent on confirming do not add
        // to the measured time.
        if (!quiet)
            whenIdle(then, 0, 0);
        else if (quietPasses + 1 < QuietPasses)
            whenIdle(then, quietPasses + 1, quietPasses == 0 ? scheduled : idleSince);
        else
            then(quietPasses == 0 ? scheduled : idleSince);
    });
}

qint64 EventLoopIdle::waitUntilIdle()
{
    QEventLoop loop;
    qint64 idle = 0;
    whenIdle([&](qint64 idleSince) {
        idle = idleSince;
        loop.quit();
    });
    loop.exec();
    return idle;
}
