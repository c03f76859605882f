#pragma once

#include "platform/mfc-core/wintypes.h"

class QEvent;
class QWidget;

// A keyboard message on its way to a window, offered to the windows above it first
// (PreTranslateMessage). wParam holds the virtual key; event is the Qt key event.
struct MSG {
    QWidget *hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    const QEvent *event = nullptr;
};
