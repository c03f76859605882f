/*
 * Paints a static text in its own colours and font by answering the control's colour request, and
 * opens a target on a click. The setters change stored state; CtlColor reads that state at the
 * next paint. Font changes go through m_lf, from which MakeFont derives the font that is drawn. A
 * timer flips m_bFlashState, which picks between the two text colours.
 */
#include "baukosten/controls/clabel.h"

#include "platform/gdi/cfont.h"
#include "platform/gdi/fontresolver.h"
#include "platform/mfc-ui/helphook.h"
#include "platform/mfc-ui/shellexecute.h"
#include "platform/mfc-ui/syscolor.h"

namespace {

constexpr UINT flashTimer = 1;
constexpr double screenDpi = 96;

} // namespace

CLabel::CLabel()
    : m_crText(GetSysColor(COLOR_WINDOWTEXT)), m_crFlash(GetSysColor(COLOR_WINDOWTEXT)),
      m_hBackBrush(ToQColor(GetSysColor(COLOR_BTNFACE)))
{
    CFont::FromHandle(GetStockObject(DEFAULT_GUI_FONT))->GetLogFont(&m_lf);
    MakeFont();
}

void CLabel::MakeFont()
{
    // A logical unit is a pixel on the screen.
    m_font = FontResolver::toQFont(m_lf, 1.0, screenDpi);
}

void CLabel::Redraw()
{
    Invalidate(true);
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
    // Unlike the text colour and font setters this one does not repaint; the brush shows from the
    // next paint on.
    m_hBackBrush = QBrush(ToQColor(color));
    return *this;
}

CLabel &CLabel::SetFontBold(bool bold)
{
    m_lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    MakeFont();
    Redraw();
    return *this;
}

CLabel &CLabel::SetFontSize(int size)
{
    // A negative height asks for the character height, a positive one would mean the cell height
    // with its leading.
    m_lf.lfHeight = -size;
    MakeFont();
    Redraw();
    return *this;
}

CLabel &CLabel::SetSunken(bool sunken)
{
    if (sunken)
        ModifyStyleEx(0, WS_EX_STATICEDGE);
    else
        ModifyStyleEx(WS_EX_STATICEDGE, 0);
    return *this;
}

CLabel &CLabel::SetLink(bool link)
{
    // A static control reports mouse clicks only with SS_NOTIFY.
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

CLabel &CLabel::SetHelpTopic(const CString &topic)
{
    m_strHelpTopic = topic;
    return *this;
}

CLabel &CLabel::FlashText(bool on, COLORREF color, int tenths)
{
    // A running timer goes first, so that a second call starts afresh with the new interval.
    if (m_bTimer) {
        KillTimer(flashTimer);
        m_bTimer = false;
    }
    m_bFlashState = false;
    if (on) {
        m_bTimer = true;
        // The timer counts in milliseconds: 5 tenths give 500.
        SetTimer(flashTimer, UINT(tenths) * 100);
        m_nFlashType = 1;
        m_crFlash = color;
    }
    return *this;
}

void CLabel::OnTimer(UINT)
{
    m_bFlashState = !m_bFlashState;
    if (m_nFlashType == 1) {
        Invalidate(false);
        UpdateWindow();
    }
}

HBRUSH CLabel::CtlColor(CCtlColorDC *pDC, UINT nCtlColor)
{
    // Other kinds of request get an empty brush and leave the context untouched.
    if (nCtlColor != CTLCOLOR_STATIC)
        return HBRUSH();
    pDC->SelectFont(m_font);
    pDC->SetTextColor(m_bFlashState ? m_crFlash : m_crText);
    pDC->SetBkMode(TRANSPARENT);
    return m_hBackBrush;
}

void CLabel::OnLButtonDown(UINT flags, CPoint point)
{
    CStatic::OnLButtonDown(flags, point);
    OpenLink();
}

void CLabel::OpenLink()
{
    // A help topic takes precedence, and the label's text is then not used as a target.
    if (!m_strHelpTopic.IsEmpty()) {
        HelpHook::HtmlHelp(m_strHelpTopic.ToQString());
        return;
    }
    const QString target = text();
    if (!target.isEmpty())
        ShellExecuteOpen(target);
}
