/*
 * Keeps the look of a static text in members and applies it when the control is painted: CtlColor
 * puts font and text colour into the device context and returns the background brush. The setters
 * therefore only change members and, where they call Redraw, repaint at once.
 */
#include "ramvero/controls/clabel.h"

#include "platform/mfc-ui/shellexecute.h"
#include "platform/mfc-ui/syscolor.h"

namespace {

// Windows limits a face name to 31 characters and a terminator.
constexpr int maximumFaceName = 31;

QFont defaultGuiFont()
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setPointSize(8);
    return font;
}

} // namespace

CLabel::CLabel()
    : m_crText(GetSysColor(COLOR_WINDOWTEXT)), m_hBrush(ToQColor(GetSysColor(COLOR_BTNFACE))),
      m_hwndBrush(ToQColor(GetSysColor(COLOR_BTNFACE))), m_font(defaultGuiFont())
{
}

void CLabel::Redraw()
{
    Invalidate();
    UpdateWindow();
}

CLabel &CLabel::SetTextColor(COLORREF color)
{
    m_crText = color;
    Redraw();
    return *this;
}

CLabel &CLabel::SetBkColor(COLORREF color)
{
    // Does not repaint; the new background shows the next time the label is drawn.
    m_hBrush = QBrush(ToQColor(color));
    return *this;
}

CLabel &CLabel::SetFontBold(bool bold)
{
    m_font.setWeight(bold ? QFont::Bold : QFont::Normal);
    Redraw();
    return *this;
}

CLabel &CLabel::SetFontUnderline(bool underline)
{
    m_font.setUnderline(underline);
    Redraw();
    return *this;
}

CLabel &CLabel::SetFontSize(int size)
{
    // Qt accepts only positive pixel sizes, so other values leave the font as it is.
    if (size > 0)
        m_font.setPixelSize(size);
    Redraw();
    return *this;
}

CLabel &CLabel::SetFontName(const QString &faceName)
{
    m_font.setFamily(faceName.left(maximumFaceName));
    Redraw();
    return *this;
}

CLabel &CLabel::SetLink(bool link)
{
    m_bLink = link;
    // Windows sends mouse clicks to a static control only if it has this style.
    if (link)
        ModifyStyle(0, SS_NOTIFY);
    else
        ModifyStyle(SS_NOTIFY, 0);
    return *this;
}

CLabel &CLabel::SetLinkCursor(const QCursor &cursor)
{
    setCursor(cursor);
    return *this;
}

HBRUSH CLabel::CtlColor(CCtlColorDC *pDC, UINT nCtlColor)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return HBRUSH();
    pDC->SelectFont(m_font);
    pDC->SetTextColor(m_crText);
    // Lets the returned brush show behind the letters.
    pDC->SetBkMode(TRANSPARENT);
    return m_nBlinkMode == 2 && !m_bBlinkPhase ? m_hwndBrush : m_hBrush;
}

void CLabel::OnTimer(UINT)
{
    const bool wasOn = m_bBlinkPhase;
    m_bBlinkPhase = !m_bBlinkPhase;
    if (m_nBlinkMode == 1)
        SetWindowText(wasOn ? CString(m_strBlinkText) : CString());
    else if (m_nBlinkMode == 2)
        Invalidate(false);
}

void CLabel::OnLButtonDown(UINT flags, CPoint point)
{
    // The visible text is itself the target, so changing it changes what a click opens.
    ShellExecuteOpen(text());
    CStatic::OnLButtonDown(flags, point);
}
