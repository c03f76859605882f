/*
 * Polls every 20 ms for the active modal widget, since the code that opened the box is still
 * waiting in it. look() notes the first matching sight, lets afterMs pass from then on and clicks.
 * Processor time is counted from that click.
 */
#include "tests/support/waitboxhand.h"

#include "platform/ui/waitbox.h"
#include "tests/support/eventloopgaps.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace tests {

WaitBoxHand::WaitBoxHand(int afterMs, const QString &boxText)
{
    m_running.start();
    connect(&m_timer, &QTimer::timeout, this, [this, afterMs, boxText] { look(afterMs, boxText); });
    m_timer.start(20);
}

void WaitBoxHand::look(int afterMs, const QString &boxText)
{
    auto *box = qobject_cast<platform::ui::WaitBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || clickedAfterMs >= 0)
        return;
    const QLabel *label = box->findChild<QLabel *>();
    if (!boxText.isEmpty() && !(label && label->text().contains(boxText)))
        return;
    if (shownAfterMs < 0) {
        shownAfterMs = m_running.elapsed();
        title = box->windowTitle();
    }
    if (m_running.elapsed() < shownAfterMs + afterMs)
        return;
    for (QPushButton *button : box->findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("Abbrechen")) {
            // Both marks are taken before click(), so work that the click sets off counts as done
            // since the click.
            clickedAfterMs = m_running.elapsed();
            m_workAtClick = EventLoopGaps::threadWorkMs();
            button->click();
        }
    }
}

qint64 WaitBoxHand::workSinceClickMs() const
{
    return m_workAtClick < 0 ? -1 : EventLoopGaps::threadWorkMs() - m_workAtClick;
}

} // namespace tests
