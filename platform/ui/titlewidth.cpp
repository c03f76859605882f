#include "platform/ui/titlewidth.h"

#include "platform/ui/framemargins.h"

#include <QFontMetrics>
#include <QWidget>

namespace platform::ui {

namespace {

// The icon and the three buttons of a title bar, with the gaps around them, each about as wide as the bar is high.
constexpr int TitleBarButtonRoom = 6;

} // namespace

int TitleWidth::of(const QWidget *window)
{
    QFont font = window->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The bar is as high as the frame's top, once known; before, about two lines of the title's font.
    const int barHeight = qMax(FrameMargins::likely(window, FrameMargins::AnyShownWindow).top(), 2 * metrics.height());
    return metrics.horizontalAdvance(window->windowTitle()) + TitleBarButtonRoom * barHeight;
}

} // namespace platform::ui
