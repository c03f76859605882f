/*
 * Adds solid colour creation and a typed handle lookup to CGdiObject.
 */
#pragma once

#include "platform/gdi/cgdiobject.h"

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);

    bool CreateSolidBrush(COLORREF color);

    static CBrush *FromHandle(HGDIOBJ brush);
};
