#pragma once

#include "platform/gdi/cgdiobject.h"

class CDC;

// Palettes are kept for the code that makes and selects them; drawing is in true colour, where a
// palette changes nothing.
class CPalette : public CGdiObject
{
public:
    bool CreatePalette(const LOGPALETTE *palette);
    bool CreateHalftonePalette(CDC *dc);
    int GetEntryCount() const;

    static CPalette *FromHandle(HPALETTE palette);
};
