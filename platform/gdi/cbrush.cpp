#include "platform/gdi/cbrush.h"

#include "platform/gdi/gdiobjectdata.h"

CBrush::CBrush(COLORREF color)
{
    CreateSolidBrush(color);
}

bool CBrush::CreateSolidBrush(COLORREF color)
{
    return TakeNew(::CreateSolidBrush(color));
}

CBrush *CBrush::FromHandle(HBRUSH brush)
{
    return static_cast<CBrush *>(CGdiObject::FromHandle(brush));
}
