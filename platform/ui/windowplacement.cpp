#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform::ui {

namespace {

// The window's frame, or its client area where the frame is not known (yet).
QRect frameOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    return frame.contains(window->geometry()) ? frame : window->geometry();
}

QMargins frameMargins(const QWidget *window)
{
    const QRect frame = frameOf(window);
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

bool isPlacedKind(const QWidget *window)
{
    return window->windowType() == Qt::Dialog || window->windowType() == Qt::Tool;
}

// The widget whose native window it is.
QWidget *widgetOf(const QWindow *window)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            return widget;
    }
    return nullptr;
}

} // namespace

void WindowPlacement::install()
{
    static QPointer<WindowPlacement> placement;
    if (placement)
        return;
    placement = new WindowPlacement(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(placement);
}

QWidget *WindowPlacement::ownerWindow(const QWidget *except)
{
    const auto shownWindow = [except](const QWidget *window) {
        return window && window != except && window->isVisible() && !window->isMinimized()
               && (window->windowType() == Qt::Window || isPlacedKind(window));
    };
    QWidget *active = QApplication::activeWindow();
    if (shownWindow(active))
        return active;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (shownWindow(window) && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

void WindowPlacement::centre(QWidget *window, const QWidget *owner)
{
    // Before the window is first mapped its frame is not known: the owner's stands in for it.
    QMargins margins = frameMargins(window);
    if (margins.isNull())
        margins = frameMargins(owner);
    const QRect available = (owner->screen() ? owner->screen() : window->screen())->availableGeometry();
    QRect frame(QPoint(), window->size().grownBy(margins));
    frame.moveCenter(frameOf(owner).center());
    // Where the frame is larger than the screen, its top left corner stays on it.
    frame.moveTo(qMax(available.left(), qMin(frame.left(), available.right() + 1 - frame.width())),
                 qMax(available.top(), qMin(frame.top(), available.bottom() + 1 - frame.height())));
    window->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), window->size()));
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // The native window's show comes after the widget's, in which a dialog takes its final size and Qt places it
    // over its parent, and before the window system maps it.
    if (event->type() != QEvent::Show || !watched->isWindowType())
        return false;
    QWidget *window = widgetOf(static_cast<QWindow *>(watched));
    if (!window || !isPlacedKind(window) || window->testAttribute(Qt::WA_Moved)
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    const QWidget *owner = ownerWindow(window);
    if (!owner)
        return false;
    centre(window, owner);
    // A dialog is placed again each time it opens, as Qt does; a floating tool window stays where it was left.
    if (window->windowType() == Qt::Dialog)
        window->setAttribute(Qt::WA_Moved, false);
    return false;
}

} // namespace platform::ui
