/*
 * Builds solid brushes from a colour and hands them to the base class, which keeps the handle.
 */
#include "platform/gdi/cbrush.h"

#include "platform/gdi/gdiobjectdata.h"

CBrush::CBrush(COLORREF color)
{
    CreateSolidBrush(color);
}

bool CBrush::CreateSolidBrush(COLORREF color)
{
    return TakeNew(GdiObjectData::createBrush(BrushSpec{BS_SOLID, color}));
}

CBrush *CBrush::FromHandle(HGDIOBJ brush)
{
    return static_cast<CBrush *>(CGdiObject::FromHandle(brush));
}
