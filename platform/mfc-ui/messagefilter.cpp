/*
 * Watches the events of the whole application and turns a key press into a WM_KEYDOWN message. The
 * message goes to the CWnd of the target widget first, then to those of its parents, up to the
 * window. The first PreTranslateMessage() that returns true consumes the key; otherwise Qt
 * delivers it as usual.
 */
#include "platform/mfc-ui/messagefilter.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cwnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

void MessageFilter::Install()
{
    // The application owns the filter and deletes it; the QPointer then turns null, so a later
    // application in the same process gets a filter of its own.
    static QPointer<MessageFilter> filter;
    if (filter || !qApp)
        return;
    filter = new MessageFilter(qApp);
    qApp->installEventFilter(filter);
}

unsigned MessageFilter::VirtualKey(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return unsigned('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return unsigned('0' + (qtKey - Qt::Key_0));
    // The function keys are consecutive, so the distance from F1 carries over: Key_F5 gives VK_F1
    // + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + unsigned(qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Delete:
        return VK_DELETE;
    // Such a key is still offered to the windows, with a wParam of 0; they can read it from the Qt
    // event.
    default:
        return 0;
    }
}

bool MessageFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // A key event travels up to the parents when the target ignores it; only its first
    // delivery counts.
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget, the window itself counts as the first receiver.
    if (focus ? target != focus : !target->isWindow())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    MSG message;
    message.hwnd = target;
    message.message = WM_KEYDOWN;
    message.wParam = VirtualKey(key->key());
    message.event = event;
    // After a true result the widget is not touched again, so that handler may destroy it. After
    // false the loop reads it, so it must still exist.
    for (QWidget *widget = target; widget; widget = widget->parentWidget()) {
        if (CWnd *window = CWnd::FromHandle(widget); window && window->PreTranslateMessage(&message))
            return true;
        // A dialog's parentWidget() is its owner, which would see the dialog's keys if the loop
        // went on.
        if (widget->isWindow())
            break;
    }
    return false;
}
