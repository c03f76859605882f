#pragma once

#include <QDialog>

#include <functional>

namespace platform::ui {

// The box with "Abbrechen" over work that may take a while, such as reading a report's data or painting its
// pages. It shows once the work has run ShowDelayMs; the event loop goes on meanwhile, so the windows are drawn
// and the box answers, while the input to the program's other windows waits.
class WaitBox : public QDialog
{
    Q_OBJECT

public:
    // Work that ends sooner shows no box.
    static constexpr int ShowDelayMs = 300;

    // A child of the window it belongs to (WindowPlacement::ownerWindow), over which it opens.
    WaitBox(const QString &title, const QString &text);

    // Runs work in a thread of its own and returns once it has ended. Input made before the box comes up waits
    // for the work's end. "Abbrechen", Escape or closing the box calls stop in this thread, and the run then waits
    // for work to end. False when it was stopped.
    static bool runInThread(const QString &title, const QString &text, const std::function<void()> &work,
                            const std::function<void()> &stop);
};

} // namespace platform::ui
