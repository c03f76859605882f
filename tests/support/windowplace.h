#pragma once

#include <QString>

class QWidget;

namespace tests {

// Where the window system shows a window against the window it belongs to.
class WindowPlace
{
public:
    // Empty when the window's frame is centred over the owner's, as far as the owner's screen allows, and lies on
    // that screen; otherwise what is wrong, with both places. Waits up to two seconds for the window to get there,
    // as the window manager may place it only after the window is shown.
    static QString fault(const QWidget *window, const QWidget *owner);
    // Shows the main window over a part of its screen, off its centre, as a person may have left it: centred over
    // it is not centred on the screen.
    static void placeOffCentre(QWidget *window);
};

} // namespace tests
