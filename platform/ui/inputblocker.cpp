/*
 * Filters the whole application's events from construction to destruction: input is swallowed
 * unless it goes to the allowed box, closes of other windows are ignored, and the rest passes.
 */
#include "platform/ui/inputblocker.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform::ui {

InputBlocker::InputBlocker()
{
    qApp->installEventFilter(this);
}

InputBlocker::~InputBlocker()
{
    qApp->removeEventFilter(this);
}

bool InputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::Drop:
        return !inBox(watched);
    case QEvent::Close:
        // Held back, a close would go on as accepted.
        if (inBox(watched))
            return false;
        event->ignore();
        return true;
    default:
        return false;
    }
}

bool InputBlocker::inBox(QObject *watched) const
{
    // With no box allowed yet, or once it is deleted and the pointer cleared, all input is held
    // back.
    if (!m_box)
        return false;
    if (auto *widget = qobject_cast<QWidget *>(watched))
        return widget == m_box || m_box->isAncestorOf(widget);
    // Input reaches the box's native window before Qt hands it to a widget, so that window must
    // pass too.
    return watched == m_box->windowHandle();
}

} // namespace platform::ui
