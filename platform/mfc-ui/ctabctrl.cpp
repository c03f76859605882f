/*
 * Puts index-based tab control calls on top of a Qt tab bar and paints the frame of the page area
 * below the tabs. The methods that can move the selection raise m_bSettingSel meanwhile, and the
 * currentChanged handler notifies the parent only while it is down. AdjustRect and paintEvent both
 * start from RowHeight, so the page and its frame stay in step.
 */
#include "platform/mfc-ui/ctabctrl.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

#include <cstring>

namespace {

// The space between the frame of the display area and the page inside it.
constexpr int displayMargin = 4;

} // namespace

CTabCtrl::CTabCtrl(QWidget *parent) : QTabBar(parent), CWnd(this)
{
    // The bar's own base line is off because paintEvent draws the frame on which the tabs stand.
    setDrawBase(false);
    setExpanding(false);
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (!m_bSettingSel)
            NotifyParent(TCN_SELCHANGE);
    });
}

bool CTabCtrl::Create(quint32 style, const CRect &rect, CWnd *parent, UINT id)
{
    setParent(parent ? parent->GetControlParent() : nullptr);
    InitControl(id, style, 0, QString(), rect.ToQRect(), false);
    return true;
}

int CTabCtrl::InsertItem(int index, const CString &text)
{
    // Qt selects the first tab put into an empty bar and emits currentChanged; the flag keeps that
    // from the parent.
    m_bSettingSel = true;
    const int inserted = insertTab(index < 0 ? count() : index, text.ToQString());
    m_bSettingSel = false;
    return inserted;
}

bool CTabCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= count())
        return false;
    // Removing the selected tab makes Qt select another, which is no choice of the user's.
    m_bSettingSel = true;
    removeTab(index);
    m_bSettingSel = false;
    return true;
}

bool CTabCtrl::DeleteAllItems()
{
    m_bSettingSel = true;
    while (count() > 0)
        removeTab(count() - 1);
    m_bSettingSel = false;
    return true;
}

bool CTabCtrl::GetItem(int index, TCITEM *item) const
{
    if (index < 0 || index >= count() || !item)
        return false;
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        // One byte is kept for the terminating zero: with cchTextMax 5, "General" becomes "Gene".
        const QByteArray bytes = CString(tabText(index)).Bytes().left(item->cchTextMax - 1);
        std::memcpy(item->pszText, bytes.constData(), size_t(bytes.size()));
        item->pszText[bytes.size()] = '\0';
    }
    // A tab whose data was never set answers 0.
    if (item->mask & TCIF_PARAM)
        item->lParam = tabData(index).value<LPARAM>();
    return true;
}

bool CTabCtrl::SetItem(int index, const TCITEM *item)
{
    if (index < 0 || index >= count() || !item)
        return false;
    if ((item->mask & TCIF_TEXT) && item->pszText)
        setTabText(index, CString(item->pszText).ToQString());
    if (item->mask & TCIF_PARAM)
        setTabData(index, QVariant::fromValue(item->lParam));
    return true;
}

int CTabCtrl::SetCurSel(int index)
{
    if (index < 0 || index >= count())
        return -1;
    const int previous = currentIndex();
    m_bSettingSel = true;
    setCurrentIndex(index);
    m_bSettingSel = false;
    return previous;
}

bool CTabCtrl::GetItemRect(int index, CRect *rect) const
{
    if (index < 0 || index >= count() || !rect)
        return false;
    *rect = CRect(tabRect(index));
    return true;
}

int CTabCtrl::RowHeight() const
{
    int height = 0;
    for (int i = 0; i < count(); ++i)
        height = qMax(height, tabRect(i).height());
    // Without tabs the size hint stands in, so AdjustRect can be used before the first InsertItem.
    return height > 0 ? height : sizeHint().height();
}

void CTabCtrl::AdjustRect(bool larger, CRect *rect) const
{
    // With a row 20 high, a control of (0, 0, 200, 100) has the display area (4, 24, 196, 96);
    // `larger` reverses this exactly.
    const int top = RowHeight() + displayMargin;
    if (larger) {
        rect->left -= displayMargin;
        rect->top -= top;
        rect->right += displayMargin;
        rect->bottom += displayMargin;
    } else {
        rect->left += displayMargin;
        rect->top += top;
        rect->right -= displayMargin;
        rect->bottom -= displayMargin;
    }
}

void CTabCtrl::TakeContentOf(CWnd *replaced)
{
    auto *tabs = dynamic_cast<CTabCtrl *>(replaced);
    if (!tabs)
        return;
    DeleteAllItems();
    for (int i = 0; i < tabs->count(); ++i) {
        InsertItem(i, CString(tabs->tabText(i)));
        setTabData(i, tabs->tabData(i));
    }
    // When the other control has no selection its index is -1, which SetCurSel turns down without
    // a change.
    SetCurSel(tabs->currentIndex());
}

void CTabCtrl::paintEvent(QPaintEvent *event)
{
    // The frame of the display area below the tabs, which the tabs then join.
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // Begins one pixel above the bottom of the row so that tabs and frame overlap: with a row of
    // 20 in a height of 100 it starts at 19 and is 81 high.
    frame.rect = QRect(0, RowHeight() - 1, width(), height() - RowHeight() + 1);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarRect = count() > 0 ? tabRect(0).united(tabRect(count() - 1)) : QRect();
    frame.selectedTabRect = currentIndex() >= 0 ? tabRect(currentIndex()) : QRect();
    {
        // The block ends this painter before QTabBar::paintEvent opens its own; Qt allows only one
        // active painter on a widget.
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }
    QTabBar::paintEvent(event);
}
