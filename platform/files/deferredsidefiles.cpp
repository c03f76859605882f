#include "platform/files/deferredsidefiles.h"

#include <QCoreApplication>
#include <QList>
#include <QThreadPool>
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

// A write may hand over another, which comes after it.
void writeWaiting()
{
    if (timer())
        timer()->stop();
    while (!waiting().isEmpty())
        waiting().takeFirst()();
}

int &holds()
{
    static int count = 0;
    return count;
}

// One thread, so that the writes come in the order handed over.
Q_GLOBAL_STATIC(QThreadPool, worker)

} // namespace

void DeferredSideFiles::add(const std::function<void()> &write)
{
    waiting().append(write);
    if (!timer()) {
        timer() = new QTimer(QCoreApplication::instance());
        timer()->setSingleShot(true);
        timer()->setInterval(DelayMilliseconds);
        QObject::connect(timer(), &QTimer::timeout, writeWaiting);
        // Also when the program ends without closing its document; the timer goes with the application.
        qAddPostRoutine([] {
            settle();
            timer() = nullptr;
        });
    }
    if (holds() == 0)
        timer()->start();
}

void DeferredSideFiles::addOnWorker(const std::function<void()> &write)
{
    if (!worker.exists()) {
        worker()->setMaxThreadCount(1);
        // Also when the program ends without closing its document.
        qAddPostRoutine([] { worker()->waitForDone(); });
    }
    worker()->start(write);
}

void DeferredSideFiles::settle()
{
    writeWaiting();
    if (worker.exists())
        worker()->waitForDone();
}

DeferredSideFiles::Hold::Hold()
{
    ++holds();
}

DeferredSideFiles::Hold::~Hold()
{
    if (--holds() == 0 && timer() && !waiting().isEmpty())
        timer()->start();
}

} // namespace platform::files
