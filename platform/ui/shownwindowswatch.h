#pragma once

#include <QObject>

#include <functional>

class QEvent;

namespace platform::ui {

// Calls `then` once, when every visible top-level window is exposed and its expose has been handled (which
// paints it), or after a longest wait, for a window the window manager keeps hidden is never exposed. Deletes
// itself afterwards; a child of the application.
class ShownWindowsWatch : public QObject
{
public:
    explicit ShownWindowsWatch(std::function<void()> then);

    // Returns once the shown windows are on the screen and painted (or after the longest wait); input waits until
    // then. A modal box opened while the window manager is still placing them could be placed and left unpainted
    // where they were asked for.
    static void waitUntilShown();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();
    void finish();

    std::function<void()> m_then;
};

} // namespace platform::ui
