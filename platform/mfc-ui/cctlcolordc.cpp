/*
 * Holds the painting values a control starts with until a handler replaces them.
 */
#include "platform/mfc-ui/cctlcolordc.h"

#include "platform/mfc-ui/afxres.h"

CCtlColorDC::CCtlColorDC(const QFont &font, const QColor &textColor, const QColor &backgroundColor)
    : m_font(font), m_textColor(textColor), m_bkColor(backgroundColor), m_bkMode(OPAQUE)
{
}

COLORREF CCtlColorDC::SetTextColor(COLORREF color)
{
    // Read before the change, so a handler gets the old colour and can restore it later.
    const COLORREF previous = GetTextColor();
    m_textColor = ToQColor(color);
    return previous;
}

int CCtlColorDC::SetBkMode(int mode)
{
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

COLORREF CCtlColorDC::SetBkColor(COLORREF color)
{
    const COLORREF previous = FromQColor(m_bkColor);
    m_bkColor = ToQColor(color);
    return previous;
}
