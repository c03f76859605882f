#include "platform/files/deferredsidefiles.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

namespace platform::files {

namespace {

// The writes run once the event loop has gone round again, beside the input that waited for the command: they take
// milliseconds, and a pause before them would only keep them from the disk longer.
const int DelayMilliseconds = 0;

QList<std::function<void()>> &waiting()
{
    static QList<std::function<void()>> writes;
    return writes;
}

QTimer *&timer()
{
    static QTimer *delay = nullptr;
    return delay;
}

} // namespace

void DeferredSideFiles::add(const std::function<void()> &write)
{
    waiting().append(write);
    if (!timer()) {
        timer() = new QTimer(QCoreApplication::instance());
        timer()->setSingleShot(true);
        timer()->setInterval(DelayMilliseconds);
        QObject::connect(timer(), &QTimer::timeout, [] { settle(); });
        // Also when the program ends without closing its document; the timer goes with the application.
        qAddPostRoutine([] {
            settle();
            timer() = nullptr;
        });
    }
    timer()->start();
}

void DeferredSideFiles::settle()
{
    if (timer())
        timer()->stop();
    // A write may hand over another, which comes after it.
    while (!waiting().isEmpty())
        waiting().takeFirst()();
}

} // namespace platform::files
