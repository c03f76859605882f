/*
 * Gets a window's margins by setting its frame rectangle against its client rectangle, and borrows
 * those of another shown window while its own are null.
 */
#include "platform/ui/framemargins.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

namespace platform::ui {

QMargins FrameMargins::of(const QWidget *window)
{
    const QRect client = window->geometry();
    // A frame that does not hold the client area is not known yet.
    const QRect frame = window->frameGeometry().contains(client) ? window->frameGeometry() : client;
    // A client from x 108 to 507 in a frame from 100 to 515 gives 8 left and 8 right.
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

QMargins FrameMargins::likely(const QWidget *window, Model model)
{
    const QMargins own = of(window);
    if (!own.isNull())
        return own;
    for (const QWidget *shown : QApplication::topLevelWidgets()) {
        if (!shown->isVisible() || (model == MainWindow && !qobject_cast<const QMainWindow *>(shown)))
            continue;
        const QMargins margins = of(shown);
        // The window itself, if shown but unframed, is passed over here too.
        if (!margins.isNull())
            return margins;
    }
    return own;
}

} // namespace platform::ui
