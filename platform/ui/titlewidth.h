#pragma once

class QWidget;

namespace platform::ui {

// The width a top-level window needs for the window manager to show its whole title: the title in a bold variant
// of the window's font, and room for the icon and the buttons beside it.
class TitleWidth
{
public:
    static int of(const QWidget *window);
};

} // namespace platform::ui
