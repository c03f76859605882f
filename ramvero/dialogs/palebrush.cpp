/*
 * Gives dialogs and their static texts black text on the caller's brush, and other controls an
 * empty brush.
 */
#include "ramvero/dialogs/palebrush.h"

#include "platform/mfc-ui/afxres.h"

HBRUSH PaleBrush::CtlColor(CCtlColorDC *pDC, UINT nCtlColor, const QBrush &brush)
{
    if (nCtlColor != CTLCOLOR_DLG && nCtlColor != CTLCOLOR_STATIC)
        return HBRUSH();
    if (nCtlColor == CTLCOLOR_STATIC)
        pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    return brush;
}
