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
};

} // namespace tests
