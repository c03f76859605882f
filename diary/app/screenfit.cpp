#include "diary/app/screenfit.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

ScreenFit::ScreenFit(QWidget *window) : QObject(window), m_window(window) {}

void ScreenFit::apply(QWidget *window)
{
    fit(window);
    // The native window, so that its first exposure can be watched.
    window->winId();
    window->windowHandle()->installEventFilter(new ScreenFit(window));
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()
        && !(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        fit(m_window);
        deleteLater();
    }
    return false;
}

void ScreenFit::fit(QWidget *window)
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    if (available.contains(frame))
        return;
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    const QSize size = client.size().boundedTo(available.size().shrunkBy(margins)).expandedTo(window->minimumSize());
    const QSize frameSize = size.grownBy(margins);
    // Where even the minimum is wider or taller, the top left corner stays on the screen.
    const QPoint place(qMax(available.left(), qMin(frame.left(), available.right() + 1 - frameSize.width())),
                       qMax(available.top(), qMin(frame.top(), available.bottom() + 1 - frameSize.height())));
    window->resize(size);
    // The frame's position, for a top-level window.
    window->move(place);
}
