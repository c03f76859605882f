/*
 * Watches the application's events and queues a check on each expose; the check that finds no
 * visible window unexposed, or the time limit, ends the watch through finish().
 */
#include "platform/ui/shownwindowswatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace platform::ui {

namespace {

// Longest wait for shown windows to reach the screen.
const int ShownWaitMilliseconds = 2000;

} // namespace

ShownWindowsWatch::ShownWindowsWatch(std::function<void()> then)
    : QObject(QCoreApplication::instance())
    , m_then(std::move(then))
{
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(ShownWaitMilliseconds, this, &ShownWindowsWatch::finish);
    QTimer::singleShot(0, this, &ShownWindowsWatch::check);
}

void ShownWindowsWatch::waitUntilShown()
{
    bool shown = false;
    // The captured reference stays valid because the loop below cannot end before the callback has
    // run.
    new ShownWindowsWatch([&shown] { shown = true; });
    while (!shown)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
}

bool ShownWindowsWatch::eventFilter(QObject *, QEvent *event)
{
    // Queued, since this filter sees the expose before the window has handled it.
    if (event->type() == QEvent::Expose)
        QTimer::singleShot(0, this, &ShownWindowsWatch::check);
    return false;
}

void ShownWindowsWatch::check()
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // Hidden windows do not hold up the wait.
    const auto onScreen = [](QWindow *window) { return !window->isVisible() || window->isExposed(); };
    if (std::all_of(windows.begin(), windows.end(), onScreen))
        finish();
}

void ShownWindowsWatch::finish()
{
    if (!m_then)
        return;
    // Emptied before the call, so checks still queued return early.
    std::exchange(m_then, nullptr)();
    deleteLater();
}

} // namespace platform::ui
