/*
 * A pen wrapper that can start empty or create its handle on construction.
 */
#pragma once

#include "platform/gdi/cgdiobject.h"

class CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);

    bool CreatePen(int style, int width, COLORREF color);

    static CPen *FromHandle(HPEN pen);
};
