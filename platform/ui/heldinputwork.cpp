#include "platform/ui/heldinputwork.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <memory>

namespace platform::ui {

void HeldInputWork::run(const std::function<void()> &work)
{
    std::atomic<bool> done{false};
    const std::unique_ptr<QThread> thread(QThread::create([&work, &done] {
        work();
        done = true;
    }));
    // The thread's end, announced after the work marked it, wakes the wait below.
    QObject waiting;
    QObject::connect(thread.get(), &QThread::finished, &waiting, [] {});
    thread->start();
    // Events let through without a loop of its own: one started before the program's loop runs would take for
    // itself what asks that loop to end.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    thread->wait();
}

} // namespace platform::ui
