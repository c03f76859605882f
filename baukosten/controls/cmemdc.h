#pragma once

#include "platform/gdi/cbitmap.h"
#include "platform/gdi/cdc.h"

// Draws off-screen and copies the result onto the target in one go when it goes, so that a
// control repainting itself does not flicker. On paper it draws straight onto the target.
class CMemDC : public CDC
{
public:
    explicit CMemDC(CDC *target);
    ~CMemDC() override;

private:
    CBitmap m_bitmap;
    CBitmap *m_oldBitmap = nullptr;
    CDC *m_pDC;
    CRect m_rect;
    bool m_bMemDC;
};
