#include "platform/files/deferredsidefiles.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

namespace platform::files {

namespace {

// Long enough for the window to have taken up the input that waited for the save.
const int DelayMilliseconds = 250;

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
