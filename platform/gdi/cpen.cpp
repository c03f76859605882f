/*
 * Builds a pen from style, width and colour and leaves its ownership to the base class.
 */
#include "platform/gdi/cpen.h"

#include "platform/gdi/gdiobjectdata.h"

CPen::CPen(int style, int width, COLORREF color)
{
    // The result is dropped here; a failed creation shows as a null handle.
    CreatePen(style, width, color);
}

bool CPen::CreatePen(int style, int width, COLORREF color)
{
    return TakeNew(GdiObjectData::createPen(PenSpec{style, width, color}));
}

CPen *CPen::FromHandle(HPEN pen)
{
    return static_cast<CPen *>(CGdiObject::FromHandle(pen));
}
