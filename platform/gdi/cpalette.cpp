/*
 * Makes palettes through the GDI functions and gives the handle to the base class, which frees it
 * again if this object already holds one.
 */
#include "platform/gdi/cpalette.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdiobjectdata.h"

bool CPalette::CreatePalette(const LOGPALETTE *palette)
{
    HPALETTE made = ::CreatePalette(palette);
    return made && TakeNew(made);
}

bool CPalette::CreateHalftonePalette(CDC *dc)
{
    HPALETTE made = ::CreateHalftonePalette(dc ? dc->GetSafeHdc() : nullptr);
    return made && TakeNew(made);
}

int CPalette::GetEntryCount() const
{
    // A handle of another kind counts as no entries.
    if (!m_hObject || m_hObject->kind() != GdiObjectKind::Palette)
        return 0;
    return m_hObject->palette().size();
}

CPalette *CPalette::FromHandle(HPALETTE palette)
{
    return static_cast<CPalette *>(CGdiObject::FromHandle(palette));
}
