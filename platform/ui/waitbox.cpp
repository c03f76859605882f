#include "platform/ui/waitbox.h"

#include "platform/ui/inputblocker.h"
#include "platform/ui/modaldialog.h"
#include "platform/ui/windowplacement.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace platform::ui {

namespace {

// Lets the event loop run until the thread's work is done, which it marks before it announces its end.
void waitFor(QThread *thread, const std::atomic<bool> &done)
{
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    thread->wait();
}

} // namespace

WaitBox::WaitBox(const QString &title, const QString &text)
    : QDialog(WindowPlacement::ownerWindow())
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(text, this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool WaitBox::runInThread(const QString &title, const QString &text, const std::function<void()> &work,
                          const std::function<void()> &stop)
{
    InputBlocker blocker;
    std::atomic<bool> done{false};
    const std::unique_ptr<QThread> thread(QThread::create([&work, &done] {
        work();
        done = true;
    }));
    // The thread's end, announced after the work marked it, and the timer wake the wait below.
    QObject waking;
    QObject::connect(thread.get(), &QThread::finished, &waking, [] {});
    QTimer due;
    due.start(ShowDelayMs);
    QElapsedTimer running;
    running.start();
    thread->start();
    // Events go through without a loop of its own, which would take for itself a request to end the program's
    // loop made before that loop runs. Input before the box comes up waits for the work's end, as it would for
    // work too short for a box.
    while (!done && running.elapsed() < ShowDelayMs)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);

    bool stopped = false;
    if (!done) {
        WaitBox box(title, text);
        connect(thread.get(), &QThread::finished, &box, &QDialog::accept);
        blocker.allow(&box);
        if (!done && ModalDialog::execProgress(&box) != QDialog::Accepted) {
            stop();
            stopped = true;
        }
    }
    waitFor(thread.get(), done);
    return !stopped;
}

} // namespace platform::ui
