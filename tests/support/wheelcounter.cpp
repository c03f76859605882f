/*
 * An event filter on the widget counts and returns false, so the widget still gets each event.
 */
#include "tests/support/wheelcounter.h"

#include <QEvent>
#include <QWidget>

namespace tests {

WheelCounter::WheelCounter(QWidget *watched)
{
    watched->installEventFilter(this);
}

bool WheelCounter::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        ++m_count;
    return false;
}

} // namespace tests
