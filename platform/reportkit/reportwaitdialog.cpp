/*
 * Runs a function in a worker thread while the calling thread turns event loops until it ends. A
 * short loop covers quick runs; after it a dialog lets the user stop the work, and waitFor sees
 * the thread out in either case. An application-wide event filter holds back input for the whole
 * run. Both threads share one atomic flag, set after the work but before the thread's finished
 * signal, and the checks around the loops rely on that order.
 */
#include "platform/reportkit/reportwaitdialog.h"

#include "platform/ui/modaldialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <atomic>
#include <memory>

namespace {

// Holds back the input to the program's windows, except to the box once it is shown.
class InputBlocker : public QObject
{
public:
    InputBlocker() { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

    void allow(QWidget *box) { m_box = box; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::Drop:
            return !inBox(watched);
        case QEvent::Close:
            // Held back, a close would go on as accepted.
            if (inBox(watched))
                return false;
            event->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    bool inBox(QObject *watched) const
    {
        if (!m_box)
            return false;
        if (auto *widget = qobject_cast<QWidget *>(watched))
            return widget == m_box || m_box->isAncestorOf(widget);
        // Native input reaches the QWindow first, which is no widget; were it held back there, the
        // box would get no clicks or keys.
        return watched == m_box->windowHandle();
    }

    QPointer<QWidget> m_box;
};

// Lets the event loop run until the thread's work is done, which it marks before it announces its end.
void waitFor(QThread *thread, const std::atomic<bool> &done)
{
    // Connected before done is checked, so a thread ending in between leaves its quit queued for
    // exec. With done set, finished may already have been delivered, and exec could wait forever.
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    // The flag is set while the thread is still winding down; it must have ended before its
    // QThread is destroyed.
    thread->wait();
}

} // namespace

ReportWaitDialog::ReportWaitDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Bericht erstellen"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Die Daten des Berichts werden gelesen …"), this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool ReportWaitDialog::run(const std::function<void()> &work, const std::function<void()> &stop)
{
    InputBlocker blocker;
    std::atomic<bool> done{false};
    const std::unique_ptr<QThread> thread(QThread::create([&work, &done] {
        work();
        done = true;
    }));
    QEventLoop shortRun;
    QObject::connect(thread.get(), &QThread::finished, &shortRun, &QEventLoop::quit);
    QTimer::singleShot(ShowDelayMs, &shortRun, &QEventLoop::quit);
    thread->start();
    shortRun.exec();

    bool stopped = false;
    if (!done) {
        ReportWaitDialog box(QApplication::activeWindow());
        // A thread that finished before this connection has already set done, so the check below
        // skips the box; a later end queues the accept until the box's loop runs.
        connect(thread.get(), &QThread::finished, &box, &QDialog::accept);
        blocker.allow(&box);
        if (!done && platform::ui::ModalDialog::execProgress(&box) != QDialog::Accepted) {
            stop();
            stopped = true;
        }
    }
    waitFor(thread.get(), done);
    // A cancel counts as stopped even if the work got to its end meanwhile.
    return !stopped;
}
