#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace tests {

// The longest time the event loop of this thread left between two of its passes while the object lives, in ms.
class EventLoopGaps
{
public:
    EventLoopGaps();

    qint64 longest();
    // The same in the processor time of this thread: what the thread itself did, whatever else the machine runs.
    qint64 longestWork();

    // The processor time this thread has used so far, in ms.
    static qint64 threadWorkMs();

private:
    void note();

    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    qint64 m_workAtPass;
    qint64 m_longestWork = 0;
};

} // namespace tests
