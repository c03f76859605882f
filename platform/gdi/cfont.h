#pragma once

#include "platform/gdi/cgdiobject.h"

class CFont : public CGdiObject
{
public:
    // The height is in logical units of the device context the font is selected into: negative
    // for the character height, positive for the cell height (character plus internal leading).
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char *faceName);
    bool CreateFontIndirect(const LOGFONT *font);
    bool GetLogFont(LOGFONT *font) const;

    static CFont *FromHandle(HFONT font);
};
