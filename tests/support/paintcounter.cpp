/*
 * Counts a widget's paint events through an event filter that is the widget's own child and dies
 * with it.
 */
#include "tests/support/paintcounter.h"

#include <QEvent>
#include <QWidget>

namespace tests {

PaintCounter::PaintCounter(QWidget *watched)
    : QObject(watched)
{
    watched->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Paint)
        ++m_count;
    return false;
}

} // namespace tests
