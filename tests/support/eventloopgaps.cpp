#include "tests/support/eventloopgaps.h"

#include <ctime>

namespace tests {

EventLoopGaps::EventLoopGaps()
    : m_workAtPass(threadWorkMs())
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { note(); });
    m_timer.start(5);
    m_since.start();
}

qint64 EventLoopGaps::longest()
{
    note();
    return m_longest;
}

qint64 EventLoopGaps::longestWork()
{
    note();
    return m_longestWork;
}

void EventLoopGaps::note()
{
    m_longest = qMax(m_longest, m_since.restart());
    const qint64 work = threadWorkMs();
    m_longestWork = qMax(m_longestWork, work - m_workAtPass);
    m_workAtPass = work;
}

qint64 EventLoopGaps::threadWorkMs()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000;
}

} // namespace tests
