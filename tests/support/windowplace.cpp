#include "tests/support/windowplace.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace tests {

namespace {

// How far a frame may lie from its place: the window manager's frames differ a little between a dialog and a
// main window, a dialog's frame is not always known to Qt on a scaled screen, and that screen rounds.
const int Tolerance = 12;

QString describe(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QString currentFault(const QWidget *window, const QWidget *owner)
{
    const QRect available = owner->screen()->availableGeometry();
    const QRect ownerClient = owner->geometry();
    const QRect ownerFrame = owner->frameGeometry().contains(ownerClient) ? owner->frameGeometry() : ownerClient;
    // The same window manager frames both; a dialog's own frame is not always known to Qt.
    const QMargins margins(ownerClient.left() - ownerFrame.left(), ownerClient.top() - ownerFrame.top(),
                           ownerFrame.right() - ownerClient.right(), ownerFrame.bottom() - ownerClient.bottom());
    const QRect frame = window->geometry().marginsAdded(margins);
    QRect expected(QPoint(), frame.size());
    expected.moveCenter(ownerFrame.center());
    expected.moveTo(qMax(available.left(), qMin(expected.left(), available.right() + 1 - expected.width())),
                    qMax(available.top(), qMin(expected.top(), available.bottom() + 1 - expected.height())));
    // The expected place lies on the screen, or starts at its corner where the frame is larger.
    const QPoint off = frame.topLeft() - expected.topLeft();
    if (qAbs(off.x()) <= Tolerance && qAbs(off.y()) <= Tolerance)
        return QString();
    return QStringLiteral("\"%1\" at %2, expected at %3 over \"%4\" at %5 on the screen's %6")
        .arg(window->windowTitle(), describe(frame), describe(expected), owner->windowTitle(), describe(ownerFrame),
             describe(available));
}

} // namespace

QString WindowPlace::fault(const QWidget *window, const QWidget *owner)
{
    QElapsedTimer waited;
    waited.start();
    QString fault = currentFault(window, owner);
    while (!fault.isEmpty() && waited.elapsed() < 2000) {
        QTest::qWait(50);
        fault = currentFault(window, owner);
    }
    return fault;
}

void WindowPlace::placeOffCentre(QWidget *window)
{
    const QRect screen = window->screen()->availableGeometry();
    window->showNormal();
    window->setGeometry(QRect(screen.topLeft() + QPoint(20, 40), screen.size() * 0.75));
    QTest::qWait(300);
}

} // namespace tests
