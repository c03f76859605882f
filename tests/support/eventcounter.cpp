/*
 * Counts events of one type through an event filter.
 */
#include "tests/support/eventcounter.h"

namespace tests {

EventCounter::EventCounter(QObject *watched, QEvent::Type type)
    : m_type(type)
{
    watched->installEventFilter(this);
}

bool EventCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == m_type)
        ++m_count;
    // False lets the event reach the object.
    return false;
}

} // namespace tests
