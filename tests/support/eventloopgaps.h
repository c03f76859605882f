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

private:
    void note();

    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

} // namespace tests
