#include "tests/support/serverpointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace tests {

namespace {

constexpr int GlideSteps = 4;
constexpr int ArrivalTimeout = 2000;
// Milliseconds between the clicks of a double click, well within the interval that makes them one.
constexpr int DoubleClickGap = 100;
constexpr int SteadySteps = 12;
constexpr int SteadyStepInterval = 40;
constexpr int FlickSteps = 2;
constexpr int FlickStepInterval = 5;

xcb_connection_t *connection()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return static_cast<xcb_connection_t *>(native->nativeResourceForIntegration("connection"));
}

xcb_window_t rootWindow(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Sends one faked event and waits for the server to have taken it, so that what follows sees
// its effects in order.
void fake(uint8_t type, uint8_t detail, const QPoint &global = QPoint())
{
    xcb_connection_t *c = connection();
    if (!c)
        return;
    xcb_test_fake_input(c, type, detail, XCB_CURRENT_TIME, rootWindow(c), int16_t(global.x()), int16_t(global.y()),
                        0);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

uint8_t buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return 1;
    }
}

} // namespace

bool ServerPointer::available()
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(c, &xcb_test_id);
    return xtest && xtest->present;
}

bool ServerPointer::moveTo(QWidget *widget, QPoint point)
{
    const QPoint target = widget->mapToGlobal(point.isNull() ? widget->rect().center() : point);
    const QPoint start = QCursor::pos();
    for (int step = 1; step <= GlideSteps; ++step)
        fake(XCB_MOTION_NOTIFY, 0, start + (target - start) * step / GlideSteps);
    return QTest::qWaitFor([widget] { return widget->underMouse(); }, ArrivalTimeout);
}

bool ServerPointer::click(QWidget *widget, Qt::MouseButton button, QPoint point)
{
    const bool arrived = moveTo(widget, point);
    fake(XCB_BUTTON_PRESS, buttonNumber(button));
    fake(XCB_BUTTON_RELEASE, buttonNumber(button));
    return arrived;
}

bool ServerPointer::doubleClick(QWidget *widget, QPoint point)
{
    const bool arrived = moveTo(widget, point);
    for (int click = 0; click < 2; ++click) {
        // A hand lifts its finger between the clicks; a window manager may lose a press that follows its release
        // at once. The program does not run meanwhile: a first click it takes long to handle under load must not
        // part the clicks by more than a double click's time.
        if (click > 0)
            QThread::msleep(DoubleClickGap);
        fake(XCB_BUTTON_PRESS, buttonNumber(Qt::LeftButton));
        fake(XCB_BUTTON_RELEASE, buttonNumber(Qt::LeftButton));
    }
    return arrived;
}

bool ServerPointer::wheel(QWidget *widget, int notches)
{
    const bool arrived = moveTo(widget);
    // Buttons 4 and 5 are the wheel turned away from and towards the user.
    const uint8_t wheelButton = notches > 0 ? 4 : 5;
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        fake(XCB_BUTTON_PRESS, wheelButton);
        fake(XCB_BUTTON_RELEASE, wheelButton);
    }
    return arrived;
}

bool ServerPointer::drag(QWidget *from, QPoint fromPoint, QWidget *to, QPoint toPoint, Hand hand)
{
    if (!moveTo(from, fromPoint))
        return false;
    const QPoint start = from->mapToGlobal(fromPoint);
    const QPoint target = to->mapToGlobal(toPoint);
    const int steps = hand == Hand::Steady ? SteadySteps : FlickSteps;
    fake(XCB_BUTTON_PRESS, 1);
    int step = 0;
    bool released = false;
    QTimer timer;
    timer.setInterval(hand == Hand::Steady ? SteadyStepInterval : FlickStepInterval);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (step < steps) {
            ++step;
            fake(XCB_MOTION_NOTIFY, 0, start + (target - start) * step / steps);
            return;
        }
        fake(XCB_BUTTON_RELEASE, 1);
        released = true;
        timer.stop();
    });
    timer.start();
    return QTest::qWaitFor([&released] { return released; }, ArrivalTimeout + steps * timer.interval());
}

} // namespace tests
