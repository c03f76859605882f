/*
 * Shows one page at a time below a row of self-drawn tabs. Mouse, page keys and arrow keys all
 * lead to SelectPage, which saves and destroys the old page window before it creates, loads and
 * shows the new one. A page that refuses to save keeps its place, so callers must check m_nCurrent
 * afterwards. m_nFirstVisible is the scroll position of the row; measuring, hit testing and
 * drawing all start from it and share GetTabSize, so they agree on where a tab lies. Pages are
 * held by pointer and not owned.
 */
#include "baukosten/controls/cmytabctrl.h"

#include "baukosten/controls/cmemdc.h"
#include "baukosten/controls/cmytabpage.h"
#include "platform/gdi/cfont.h"
#include "platform/gdi/cpen.h"
#include "platform/mfc-ui/helphook.h"
#include "platform/mfc-ui/msg.h"
#include "platform/mfc-ui/pagekeys.h"
#include "platform/mfc-ui/shellexecute.h"
#include "platform/mfc-ui/syscolor.h"
#include "platform/system/systemclock.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace MyTabCtrl {

namespace {

constexpr UINT flashTimer = 1;
// The right end of the row, with room for two arrows of arrowWidth each.
constexpr int arrowArea = 32;
constexpr int arrowWidth = 16;

// Serves measuring and drawing alike; with different fonts the captions would not fit their tabs.
void createCaptionFont(CFont *font, const TabInfo &info)
{
    font->CreateFont(info.nFontHeight, 0, 0, 0, info.bBold ? FW_BOLD : FW_NORMAL, info.bItalic, info.bUnderline, 0,
                     ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_CHARACTER_PRECIS, PROOF_QUALITY, FF_ROMAN,
                     info.strFaceName.GetString());
}

// A line in one colour.
void drawLine(CDC *dc, COLORREF color, int x1, int y1, int x2, int y2)
{
    CPen pen(PS_SOLID, 1, color);
    CPen *old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(old);
}

} // namespace

CMyTabCtrl::CMyTabCtrl()
    : QWidget(nullptr), CWnd(this), crFace(GetSysColor(COLOR_BTNFACE)), crHighlight(GetSysColor(COLOR_BTNHIGHLIGHT)),
      crShadow(GetSysColor(COLOR_BTNSHADOW)), crDarkShadow(GetSysColor(COLOR_3DDKSHADOW))
{
    // Without tracking, move events come only while a button is down and the hover cursor would
    // not follow.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CMyTabCtrl::~CMyTabCtrl()
{
    // The pages belong to others: a page window still inside goes, the page stays.
    const QObjectList children = QObject::children();
    // Runs over a copy of the child list, since destroying page windows may change the list
    // itself.
    for (QObject *child : children) {
        if (auto *page = dynamic_cast<CMyTabPage *>(child))
            page->DestroyWindow();
    }
}

bool CMyTabCtrl::Create(quint32 style, const CRect &rect, CWnd *parent, UINT id)
{
    setParent(parent ? parent->GetControlParent() : nullptr);
    InitControl(id, style, 0, QStringLiteral("MyTabCtrl"), rect.ToQRect(), false);
    // With no current page, selecting page 0 is not taken for a repeat and skipped. Without pages
    // SelectPage returns at once.
    m_nCurrent = -1;
    SetHoverCursor(std::nullopt);
    SelectPage(0, false);
    SetTimer(flashTimer, 100);
    return true;
}

void CMyTabCtrl::AddPage(CMyTabPage *page, const CString &title)
{
    // The title is set before FillTabInfo, so the page finds it there when it fills in the rest.
    // No window is made until the page is selected.
    page->GetTabInfo().strTitle = title;
    m_arPages.append(page);
    page->FillTabInfo(&page->GetTabInfo());
    RedrawTabRow();
}

CMyTabPage *CMyTabCtrl::GetCurrentPage() const
{
    // An index of -1 gives null, so "no page selected" needs no test of its own.
    return m_arPages.value(m_nCurrent, nullptr);
}

// An index out of range is ignored, and so is the current page unless force is set, which saves it
// and builds it anew.
void CMyTabCtrl::SelectPage(int index, bool force)
{
    if (index < 0 || index > m_arPages.size() - 1 || (!force && index == m_nCurrent))
        return;
    if (CMyTabPage *shown = GetCurrentPage(); shown && shown->GetOwner() == this) {
        // Invalid input stops the change before anything is altered: old page, index and tab row
        // stay as they are.
        if (!shown->UpdateData(true))
            return;
        shown->ShowWindow(SW_HIDE);
        shown->DestroyWindow();
    }
    m_nCurrent = index;
    CMyTabPage *page = m_arPages.at(index);
    page->CreatePage(this);
    // The hover cursor belongs to the tabs, not to the page below them.
    page->setCursor(Qt::ArrowCursor);
    // The values are loaded and the page placed before it is shown.
    page->UpdateData(false);
    page->MoveWindow(PageRect());
    page->ShowWindow(SW_SHOW);
    RedrawTabRow();
    // The parent hears of it last, when the new page is already in place, and can query it from
    // its handler.
    if (CWnd *parent = GetParent())
        parent->SendMessage(WM_TABPAGECHANGED, GetDlgCtrlID(), reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

bool CMyTabCtrl::UpdateCurrent(bool save)
{
    CMyTabPage *page = GetCurrentPage();
    // Without a page window in this strip there is nothing to refuse, so the answer is true.
    return page && page->GetOwner() == this ? page->UpdateData(save) : true;
}

CSize CMyTabCtrl::GetTabSize(int index) const
{
    const TabInfo &info = m_arPages.at(index)->GetTabInfo();
    // A memory context of its own allows measuring outside a paint.
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont font;
    createCaptionFont(&font, info);
    CFont *old = dc.SelectObject(&font);
    const CSize text = dc.GetTextExtent(info.strTitle);
    dc.SelectObject(old);
    return CSize(text.cx + nPadLeft + nPadRight, text.cy + nPadTop + nPadBottom);
}

// The tallest tab decides, as fonts can differ from page to page; 0 without pages.
int CMyTabCtrl::GetRowHeight() const
{
    int height = 0;
    for (int i = 0; i < m_arPages.size(); ++i)
        height = qMax(height, int(GetTabSize(i).cy));
    return height;
}

// The last tab that fits whole before the arrows. In a strip 200 wide the limit is 168: tabs of 60
// sum to 60, 120 and 180, so the second is the last. The first visible tab is returned even when
// it is too wide itself.
int CMyTabCtrl::GetLastVisible() const
{
    int last = m_nFirstVisible;
    int sum = 0;
    for (int i = m_nFirstVisible; i < m_arPages.size(); ++i) {
        sum += GetTabSize(i).cx;
        if (sum >= width() - arrowArea)
            break;
        last = i;
    }
    return last;
}

CRect CMyTabCtrl::PageRect() const
{
    return CRect(nMarginLeft, GetRowHeight() + nMarginTop, width() - nMarginRight, height() - nMarginBottom);
}

// The size at which the current page fits exactly, margins and tab row included; PageRect does the
// reverse and cuts the page out of the present size.
CRect CMyTabCtrl::GetIdealRect() const
{
    const CMyTabPage *page = GetCurrentPage();
    const CRect shown = page ? page->GetPageRect() : CRect();
    const int row = GetRowHeight();
    return CRect(0, 0, shown.Width() + nMarginLeft + nMarginRight, shown.Height() + row + nMarginTop + nMarginBottom);
}

void CMyTabCtrl::Refresh()
{
    if (!GetParent())
        return;
    Invalidate(true);
    UpdateWindow();
}

void CMyTabCtrl::RedrawTabRow()
{
    // One pixel more than the row, to take in the frame's top line, which the current tab
    // interrupts.
    update(0, 0, width(), GetRowHeight() + 1);
}

// Gives the index of a tab, or -1 for nothing, -2 for the right arrow, -3 for the left arrow and
// -4 for the space between the last whole tab and the arrows. In a strip 200 wide, x from 168 to
// 184 is the left arrow and 185 to 200 the right one.
int CMyTabCtrl::HitTest(int x, int y) const
{
    const int row = GetRowHeight();
    if (y > row || y < 0)
        return -1;
    const int w = width();
    if (x >= w - arrowArea && x <= w - arrowWidth)
        return -3;
    if (x >= w - arrowWidth && x <= w)
        return -2;
    if (m_arPages.isEmpty())
        return -1;
    const int last = GetLastVisible();
    int left = 0;
    for (int i = m_nFirstVisible; i <= last; ++i) {
        const int right = left + GetTabSize(i).cx;
        // Both bounds are exclusive, so the pixel where two tabs meet belongs to neither.
        if (left < x && x < right)
            return i;
        left = right;
    }
    // The cut tab lies here, if there is one; otherwise the space is blank and
    // ScrollRightAndSelect does nothing.
    return left < x && x < w - arrowArea ? -4 : -1;
}

// Moves the position only; the caller redraws the row. The same holds for ScrollRight.
void CMyTabCtrl::ScrollLeft()
{
    if (m_nFirstVisible > 0)
        --m_nFirstVisible;
}

void CMyTabCtrl::ScrollRight()
{
    if (GetLastVisible() < m_arPages.size() - 1)
        ++m_nFirstVisible;
}

void CMyTabCtrl::ScrollRightAndSelect()
{
    if (GetLastVisible() >= m_arPages.size() - 1)
        return;
    ++m_nFirstVisible;
    // After the step this is the last tab that now fits, normally the one that was cut before.
    SelectPage(GetLastVisible());
}

void CMyTabCtrl::OnTabRightClick(int index)
{
    const TabInfo &info = m_arPages.at(index)->GetTabInfo();
    if (info.bOpenUrl)
        ShellExecuteOpen(info.strUrl.ToQString());
    HelpHook::HtmlHelp(info.strHelpTopic.ToQString());
}

void CMyTabCtrl::OnTabHover(int index)
{
    SetHoverCursor(m_arPages.at(index)->GetTabInfo().hCursor);
}

void CMyTabCtrl::SetHoverCursor(const std::optional<QCursor> &cursor)
{
    m_hHoverCursor = cursor;
    if (m_hHoverCursor)
        setCursor(*m_hHoverCursor);
    else
        unsetCursor();
}

void CMyTabCtrl::OnTimer(UINT id)
{
    if (id != flashTimer)
        return;
    // Time in tenths of a second, the unit of the flash intervals.
    const qint64 now = qint64(platform::system::SystemClock::tickCount() / 100u);
    bool toggled = false;
    for (CMyTabPage *page : qAsConst(m_arPages)) {
        TabInfo &info = page->GetTabInfo();
        // The change comes on the first tick past the stored time: set at 1000 with an interval of
        // 5, the next time is 1005 and the colour changes at 1006. Text and background keep
        // separate times and states.
        if (info.bFlashText && info.nNextTextFlash < now) {
            info.nNextTextFlash = int(now + info.nFlashTextInterval);
            info.bTextFlashState = !info.bTextFlashState;
            toggled = true;
        }
        if (info.bFlashBack && info.nNextBackFlash < now) {
            info.nNextBackFlash = int(now + info.nFlashBackInterval);
            info.bBackFlashState = !info.bBackFlashState;
            toggled = true;
        }
    }
    if (toggled)
        RedrawTabRow();
}

bool CMyTabCtrl::PreTranslateMessage(MSG *pMsg)
{
    // A step of 0 means the message is no page key and goes on to normal handling; otherwise true
    // ends it here.
    const int step = PageKeys::Step(*pMsg);
    if (step == 0 || m_arPages.isEmpty())
        return false;
    SelectPageByKey(PageKeys::Neighbour(m_nCurrent, step, m_arPages.size()));
    return true;
}

void CMyTabCtrl::SelectPageByKey(int index)
{
    // Read before the change, because creating the page moves the focus.
    const bool onStrip = hasFocus();
    SelectPage(index);
    // The old page refused to save, so neither the row nor the focus moves.
    if (m_nCurrent != index)
        return;
    // Brings the current tab into view from either side. Each pass moves the row by one tab, so
    // the loops end at the latest when the current tab is the first visible one.
    while (m_nCurrent < m_nFirstVisible)
        ScrollLeft();
    while (m_nCurrent > GetLastVisible() && GetLastVisible() < m_arPages.size() - 1)
        ScrollRight();
    RedrawTabRow();
    // The new page took the focus as it was made; the strip keeps it when it had it.
    if (onStrip)
        setFocus(Qt::TabFocusReason);
    else if (CWnd *first = m_arPages.at(index)->FirstTabStop())
        first->SetFocus();
}

void CMyTabCtrl::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    // Only the plain arrow keys change the page; with a modifier they go to the base class.
    if (step == 0 || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // No wrapping: at either end the key does nothing.
    if (m_nCurrent + step >= 0 && m_nCurrent + step < m_arPages.size())
        SelectPageByKey(m_nCurrent + step);
}

void CMyTabCtrl::OnDestroy()
{
    if (CMyTabPage *shown = GetCurrentPage(); shown && shown->GetOwner() == this)
        shown->DestroyWindow();
    // A later Create then starts with no page selected.
    m_nCurrent = -1;
}

void CMyTabCtrl::mousePressEvent(QMouseEvent *event)
{
    const int hit = HitTest(event->pos().x(), event->pos().y());
    if (event->button() == Qt::RightButton) {
        // The right button acts on tabs alone, not on the arrows or the cut tab.
        if (hit >= 0)
            OnTabRightClick(hit);
        return;
    }
    if (event->button() != Qt::LeftButton || hit == -1)
        return;
    switch (hit) {
    case -3:
        ScrollLeft();
        break;
    case -2:
        ScrollRight();
        break;
    case -4:
        ScrollRightAndSelect();
        break;
    default:
        SelectPage(hit);
        break;
    }
    // The scroll methods do not redraw, so it is done here for all cases.
    RedrawTabRow();
}

void CMyTabCtrl::mouseMoveEvent(QMouseEvent *event)
{
    const int hit = HitTest(event->pos().x(), event->pos().y());
    if (hit >= 0)
        OnTabHover(hit);
    else
        SetHoverCursor(std::nullopt);
}

void CMyTabCtrl::leaveEvent(QEvent *)
{
    SetHoverCursor(std::nullopt);
}

void CMyTabCtrl::resizeEvent(QResizeEvent *)
{
    // A page window exists here only while this strip owns it; its size follows the strip's.
    if (CMyTabPage *shown = GetCurrentPage(); shown && shown->GetOwner() == this)
        shown->MoveWindow(PageRect());
}

void CMyTabCtrl::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    CDC paintDC;
    if (!paintDC.CreateDisplayDC(&painter, event->region()))
        return;
    // The picture reaches the screen when dc is destroyed at the end of the function, before
    // paintDC and the painter, which it needs for the copy.
    CMemDC dc(&paintDC);
    Draw(&dc);
}

// The order matters: the frame comes before the tabs, so that the current tab can open its top
// line, and the arrows come last, over whatever the cut tab left in their area.
void CMyTabCtrl::Draw(CDC *dc) const
{
    const int w = width();
    const int row = GetRowHeight();
    dc->FillSolidRect(CRect(0, 0, w, height()), crFace);
    dc->Draw3dRect(CRect(0, row, w, height()), crHighlight, crShadow);
    if (!m_arPages.isEmpty()) {
        const int lastVisible = GetLastVisible();
        const bool cut = lastVisible + 1 < m_arPages.size();
        int x = 0;
        // When tabs are left over, one more than fits is drawn, and its end is covered below.
        for (int i = m_nFirstVisible; i <= (cut ? lastVisible + 1 : lastVisible); ++i) {
            const CSize size = GetTabSize(i);
            DrawTab(dc, i, x, size, row);
            x += size.cx;
        }
        // The tab after the last visible one ends in a zig-zag before the arrows.
        if (cut) {
            dc->FillSolidRect(CRect(w - 34, 0, w, row), crFace);
            // Each tooth is 4 pixels high and 2 wide; in a strip 200 wide it runs between x 166
            // and 168, just left of the arrows.
            for (int y = 0; y < row; y += 4) {
                drawLine(dc, crShadow, w - 34, y, w - 32, y + 2);
                drawLine(dc, crShadow, w - 32, y + 2, w - 34, y + 4);
            }
        }
    }
    DrawArrows(dc, row, !m_arPages.isEmpty() && GetLastVisible() < m_arPages.size() - 1);
}

void CMyTabCtrl::DrawTab(CDC *dc, int index, int x, const CSize &size, int row) const
{
    const TabInfo &info = m_arPages.at(index)->GetTabInfo();
    const int right = x + size.cx;
    const bool current = index == m_nCurrent;
    // The current tab stands one pixel higher than the others.
    const int top = current ? 0 : 1;
    // The top left corner is rounded off by one pixel.
    drawLine(dc, crHighlight, x, row, x, top);
    drawLine(dc, crHighlight, x + 1, top, right - 2, top);
    // The tab just before the current one has no right edge, since the current tab's own left edge
    // follows there.
    if (index + 1 != m_nCurrent) {
        drawLine(dc, crShadow, right - 2, top + 1, right - 2, row);
        drawLine(dc, crDarkShadow, right - 1, top + 1, right - 1, row);
    }
    // Paints over the frame's top line in the face colour, so that the tab and its page run into
    // one another.
    if (current)
        drawLine(dc, crFace, x + 1, row, right - 2, row);

    CRect caption(x + nPadLeft, top + nPadTop, right - nPadRight, row - nPadBottom);
    // The current caption moves one pixel left and the others one down, which sets the current tab
    // apart further.
    caption.OffsetRect(current ? -1 : 0, current ? 0 : 1);
    CFont font;
    createCaptionFont(&font, info);
    CFont *old = dc->SelectObject(&font);
    dc->SetTextColor(info.bFlashText && info.bTextFlashState ? info.crFlashText : info.crText);
    dc->SetBkColor(info.bFlashBack && info.bBackFlashState ? info.crFlashBack : info.crBack);
    dc->SetBkMode(OPAQUE);
    dc->DrawText(info.strTitle, caption, DT_CENTER | DT_SINGLELINE);
    dc->SelectObject(old);
    // The focus in the dark shadow's colour, which shows whatever colour the caption has.
    if (current && hasFocus()) {
        CRect focus = caption;
        focus.InflateRect(2, 2);
        dc->SetTextColor(crDarkShadow);
        dc->DrawFocusRect(focus);
    }
}

void CMyTabCtrl::DrawArrows(CDC *dc, int row, bool more) const
{
    const int w = width();
    // Clears the area first, even when no arrow is drawn, because a cut tab may reach into it.
    dc->FillSolidRect(CRect(w - arrowArea, 0, w, row), crFace);
    const int top = nPadTop;
    const int bottom = row - nPadBottom;
    const int middle = top + (bottom - top) / 2;
    // An arrow appears only when there are tabs to scroll to on its side. The left one lies in the
    // left half of the area with its tip to the left.
    if (m_nFirstVisible > 0) {
        const int tip = w - arrowArea + nPadLeft;
        const int back = w - arrowWidth - nPadRight;
        drawLine(dc, crHighlight, tip, middle, back, top);
        drawLine(dc, crDarkShadow, back, top, back, bottom);
        drawLine(dc, crDarkShadow, back, bottom, tip, middle);
    }
    if (more) {
        const int back = w - arrowWidth + nPadLeft;
        const int tip = w - nPadRight;
        drawLine(dc, crHighlight, back, bottom, back, top);
        drawLine(dc, crHighlight, back, top, tip, middle);
        drawLine(dc, crDarkShadow, tip, middle, back, bottom);
    }
}

} // namespace MyTabCtrl
