#pragma once

#include "platform/gdi/cgdiobject.h"

class CDC;

class CBitmap : public CGdiObject
{
public:
    // A black bitmap of that many device pixels, to draw into through a memory device context.
    bool CreateCompatibleBitmap(CDC *dc, int width, int height);

    static CBitmap *FromHandle(HBITMAP bitmap);
};
