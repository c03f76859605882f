/*
 * Draws into a bitmap the size of the target's clip box, with the origin shifted so that callers
 * keep using the target's coordinates.
 */
#include "baukosten/controls/cmemdc.h"

CMemDC::CMemDC(CDC *target) : m_pDC(target), m_bMemDC(!target->IsPrinting())
{
    if (!m_bMemDC) {
        Attach(target->GetSafeHdc());
        return;
    }
    target->GetClipBox(&m_rect);
    CreateCompatibleDC(target);
    m_bitmap.CreateCompatibleBitmap(target, m_rect.Width(), m_rect.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    SetWindowOrg(m_rect.left, m_rect.top);
}

CMemDC::~CMemDC()
{
    if (!m_bMemDC) {
        // The handle belongs to the target and must outlive this object.
        Detach();
        return;
    }
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    // The bitmap has to leave the context before it is destroyed.
    SelectObject(m_oldBitmap);
}
