#pragma once

#include <QMargins>

class QWidget;

namespace platform::ui {

// The frame the window manager puts around a top-level window, which Qt knows only once the window is framed.
class FrameMargins
{
public:
    // The windows whose frame stands in for that of a window not framed yet.
    enum Model { AnyShownWindow, MainWindow };

    // The window's own frame; null while it is not known.
    static QMargins of(const QWidget *window);
    // The window's own frame; before it is framed, that of the first shown window of the model that is.
    static QMargins likely(const QWidget *window, Model model);
};

} // namespace platform::ui
