#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace tests {

// Clicks "Abbrechen" in the wait box (platform::ui::WaitBox) a while after it has come up, once; only in a box
// whose text holds boxText, when one is given. Times are counted from the hand's making.
class WaitBoxHand : public QObject
{
public:
    explicit WaitBoxHand(int afterMs, const QString &boxText = QString());

    // The processor time the window's thread has used since the click, which a busy machine does not stretch.
    qint64 workSinceClickMs() const;

    qint64 shownAfterMs = -1;
    qint64 clickedAfterMs = -1;
    QString title;

private:
    void look(int afterMs, const QString &boxText);

    QTimer m_timer;
    QElapsedTimer m_running;
    qint64 m_workAtClick = -1;
};

} // namespace tests
