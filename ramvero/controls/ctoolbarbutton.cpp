/*
 * Draws a button entirely from one bitmap, loaded once in the constructor and painted by DrawItem.
 */
#include "ramvero/controls/ctoolbarbutton.h"

#include "platform/mfc-ui/resources.h"
#include "platform/mfc-ui/syscolor.h"

#include <QPainter>

CToolbarButton::CToolbarButton(UINT bitmapId) : m_nBitmapId(bitmapId), m_bitmap(Resources::Bitmap(bitmapId))
{
}

int CToolbarButton::OnCreate()
{
    ModifyStyle(0, BS_OWNERDRAW);
    return 0;
}

void CToolbarButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    QPainter &painter = *lpDrawItemStruct->hDC;
    const CRect item = lpDrawItemStruct->rcItem;
    // Filled first, because the shifted picture of a pressed button leaves the top row and left
    // column uncovered.
    painter.fillRect(item.ToQRect(), ToQColor(GetSysColor(COLOR_BTNFACE)));
    const QPoint origin = lpDrawItemStruct->itemState & ODS_SELECTED ? QPoint(1, 1) : QPoint(0, 0);
    painter.drawPixmap(origin, m_bitmap, QRect(0, 0, item.right, item.bottom));
}
