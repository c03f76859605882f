#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

namespace tests {

// The X server's own pointer, moved and pressed through the XTEST extension. Its events reach the
// windows as a person's do: through the server, its pointer grabs and the window manager, which
// QTest's mouse functions go around by handing events straight to a widget.
class ServerPointer
{
public:
    // Whether the program runs on an X server that offers XTEST.
    static bool available();

    // Glides onto `point` of `widget` (its centre when null) in a few steps, as a hand moves, and
    // waits until the widget has seen it arrive; false when the events went elsewhere.
    static bool moveTo(QWidget *widget, QPoint point = QPoint());
    // Moves onto the widget, then presses and releases the button there.
    static bool click(QWidget *widget, Qt::MouseButton button = Qt::LeftButton, QPoint point = QPoint());
    // Moves onto the widget, then clicks the left button twice there, well within the double-click interval.
    static bool doubleClick(QWidget *widget, QPoint point = QPoint());
    // Turns the wheel over the widget by `notches` (positive: away from the user, scrolling up).
    static bool wheel(QWidget *widget, int notches);
    // How a hand drags: steadily in small steps, or in a flick of two steps within a few milliseconds.
    enum class Hand { Steady, Flick };
    // Presses the left button on `fromPoint` of `from`, moves onto `toPoint` of `to` and releases the button
    // there. A drag that starts on the way runs an event loop of its own until the release, so the steps come
    // from a timer. False when the pointer did not reach `from` or the hand did not finish in time.
    static bool drag(QWidget *from, QPoint fromPoint, QWidget *to, QPoint toPoint, Hand hand = Hand::Steady);
};

} // namespace tests
