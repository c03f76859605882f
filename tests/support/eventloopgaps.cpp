/*
 * Keeps the longest time between timeouts of a 5 ms timer.
 */
#include "tests/support/eventloopgaps.h"

namespace tests {

EventLoopGaps::EventLoopGaps()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
    m_timer.start(5);
    m_since.start();
}

qint64 EventLoopGaps::longest()
{
    // Counts the gap still running too.
    note();
    return m_longest;
}

void EventLoopGaps::note()
{
    m_longest = qMax(m_longest, m_since.restart());
}

} // namespace tests
