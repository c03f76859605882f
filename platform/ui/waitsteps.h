#pragma once

#include "platform/ui/inputblocker.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

namespace platform::ui {

class WaitBox;

// Work done on the window's thread in steps, such as the pages of a printout that reads the open project while it
// paints them. Between two steps the events go through, while the input to the program's other windows waits;
// once the work has run WaitBox::ShowDelayMs the wait box shows, and "Abbrechen", Escape or closing it stops the
// work at its next step.
class WaitSteps
{
public:
    WaitSteps(const QString &title, const QString &text);
    ~WaitSteps();
    WaitSteps(const WaitSteps &) = delete;
    WaitSteps &operator=(const WaitSteps &) = delete;

    // Between two steps, which may be small; false once the work was stopped.
    bool next();
    bool stopped() const { return m_stopped; }

private:
    QString m_title;
    QString m_text;
    InputBlocker m_blocker;
    QElapsedTimer m_running;
    QElapsedTimer m_sinceEvents;
    std::unique_ptr<WaitBox> m_box;
    bool m_stopped = false;
};

} // namespace platform::ui
