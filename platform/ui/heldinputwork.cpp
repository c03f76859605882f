#include "platform/ui/heldinputwork.h"

#include <QEventLoop>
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
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // The work marks its end before the thread announces it.
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    thread->wait();
}

} // namespace platform::ui
