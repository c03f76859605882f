#include "platform/ui/windowplacement.h"

#include "platform/ui/framemargins.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform::ui {

namespace {

// Marks a dock widget placed when it first floated into view.
const char PlacedDockProperty[] = "wlPlacedDock";
// The place given to a window until it is first exposed.
const char PlaceProperty[] = "wlPlace";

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
    const QMargins margins = FrameMargins::likely(window, FrameMargins::AnyShownWindow);
    const QRect available = (owner && owner->screen() ? owner->screen() : window->screen())->availableGeometry();
    QRect frame(QPoint(), window->size().grownBy(margins));
    const QRect over = owner ? owner->geometry().marginsAdded(FrameMargins::likely(owner, FrameMargins::AnyShownWindow))
                             : available;
    frame.moveCenter(over.center());
    // Where the frame is larger than the screen, its top left corner stays on it.
    frame.moveTo(qMax(available.left(), qMin(frame.left(), available.right() + 1 - frame.width())),
                 qMax(available.top(), qMin(frame.top(), available.bottom() + 1 - frame.height())));
    window->setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), window->size()));
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWindowType() || (event->type() != QEvent::Show && event->type() != QEvent::Expose))
        return false;
    QWidget *window = widgetOf(static_cast<QWindow *>(watched));
    if (window && event->type() == QEvent::Expose) {
        // The window manager may still put a tool window where it likes as it maps it: it goes back once.
        const QRect place = window->property(PlaceProperty).toRect();
        if (place.isValid() && static_cast<QWindow *>(watched)->isExposed()) {
            window->setProperty(PlaceProperty, QVariant());
            if (window->geometry().topLeft() != place.topLeft())
                window->move(window->pos() + place.topLeft() - window->geometry().topLeft());
        }
        return false;
    }
    // The native window's show comes after the widget's, in which a dialog takes its final size and Qt places it
    // over its parent, and before the window system maps it.
    if (!window || event->type() != QEvent::Show)
        return false;
    if (!isPlacedKind(window) || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return false;
    // A dock widget floated while hidden has the place its dock area would give it, wherever that is.
    const bool dock = qobject_cast<QDockWidget *>(window);
    if (dock ? window->property(PlacedDockProperty).toBool() : window->testAttribute(Qt::WA_Moved))
        return false;
    // A window of its parent belongs to that window; while a modal dialog is active, to the dialog, from which
    // alone it can have come (a box given the main window as its parent, as a program's own boxes are).
    const QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QWidget *active = ownerWindow(window);
    const bool parentShown = parent && parent->isVisible() && !parent->isMinimized();
    // Before any window of the program shows (behind a splash screen at the start), in the screen's centre.
    const QWidget *owner = parentShown && !(active && active->isModal()) ? parent : active;
    centre(window, owner);
    window->setProperty(PlaceProperty, window->geometry());
    // A dialog is placed again each time it opens, as Qt does; a floating tool window stays where it was left.
    if (dock)
        window->setProperty(PlacedDockProperty, true);
    else if (window->windowType() == Qt::Dialog)
        window->setAttribute(Qt::WA_Moved, false);
    return false;
}

} // namespace platform::ui
