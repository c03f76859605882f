#pragma once

#include "platform/mfc-core/crect.h"
#include "platform/mfc-core/wintypes.h"

class QPainter;

// What an owner-drawn control gets to paint itself: the painter on the control, the control's
// rectangle and its state (ODS_SELECTED while pressed, ODS_DISABLED, ODS_FOCUS).
struct DRAWITEMSTRUCT {
    UINT CtlID = 0;
    UINT itemID = 0;  // the item of a control with several, such as a header's column
    UINT itemState = 0;
    QPainter *hDC = nullptr;
    CRect rcItem;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT *;
