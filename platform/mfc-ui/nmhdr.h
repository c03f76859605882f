#pragma once

#include "platform/mfc-core/wintypes.h"

class CWnd;

// The head of every WM_NOTIFY message: the control that sends it, its id and the notification
// code. Controls with more to tell send a structure that begins with it.
struct NMHDR {
    CWnd *hwndFrom = nullptr;
    UINT idFrom = 0;
    int code = 0;
};
