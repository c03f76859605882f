#include "platform/ui/heldwindowpaints.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace platform::ui {

HeldWindowPaints::HeldWindowPaints(QWidget *window)
    : m_window(window)
{
    if (m_window)
        m_window->installEventFilter(this);
}

HeldWindowPaints::~HeldWindowPaints()
{
    if (!m_window)
        return;
    m_window->removeEventFilter(this);
    // The window asks no more while one request is under way: the one held back is asked again.
    if (m_held)
        QCoreApplication::postEvent(m_window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

bool HeldWindowPaints::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::UpdateRequest)
        return false;
    m_held = true;
    return true;
}

} // namespace platform::ui
