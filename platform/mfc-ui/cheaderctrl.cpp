/*
 * Lets a Qt header view act as the Windows header control of a list. Item data is read from and
 * written to the model, with the Windows format flags kept under a role of their own. Left clicks
 * arrive through Qt's signals and other buttons through the mouse handlers; both end in
 * NotifyItemClick, which tells the parent. The pressed heading is shared between the mouse
 * handling and the drawing of owner-drawn sections. SubclassWindow puts an object of a derived
 * class in place of a list's header, and the destructor gives the list a new one.
 */
#include "platform/mfc-ui/cheaderctrl.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/clistctrl.h"

#include <QMouseEvent>
#include <QPainter>

#include <cstring>

namespace {

Qt::Alignment alignmentOf(int format)
{
    // The format can carry other flags such as HDF_OWNERDRAW, so only the alignment bits are
    // compared; whatever is neither right nor centred counts as left.
    switch (format & HDF_JUSTIFYMASK) {
    case HDF_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case HDF_CENTER:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

int buttonNumber(Qt::MouseButton button)
{
    // The numbers a header notification uses: 0 for left, 1 for right, 2 for the middle button,
    // here also for any other.
    return button == Qt::LeftButton ? 0 : button == Qt::RightButton ? 1 : 2;
}

} // namespace

CHeaderCtrl::CHeaderCtrl(QWidget *parent) : QHeaderView(Qt::Horizontal, parent), CWnd(this)
{
    setStretchLastSection(false);
    setMinimumSectionSize(0);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Qt reports only left presses here; the heading is remembered so that an owner-drawn section
    // can show itself pressed.
    connect(this, &QHeaderView::sectionPressed, this, [this](int index) {
        m_nPressed = index;
        m_pressedButton = Qt::LeftButton;
    });
    connect(this, &QHeaderView::sectionClicked, this, [this](int index) { NotifyItemClick(index, 0); });
}

CHeaderCtrl::~CHeaderCtrl()
{
    // A member header goes before the list it was put into.
    auto *list = dynamic_cast<CListCtrl *>(CWnd::FromHandle(parentWidget()));
    if (list && list->header() == this) {
        // setHeader deletes the old header if it is still the view's child. Letting go of the
        // parent first keeps this object, already being destroyed, from being deleted again.
        setParent(nullptr);
        list->setHeader(new CHeaderCtrl(list));
        // The new header starts with the constructor's settings only, so the list has to set it up
        // again.
        list->SetUpHeader();
    }
}

int CHeaderCtrl::Format(int index) const
{
    return model() ? model()->headerData(index, Qt::Horizontal, formatRole).toInt() : HDF_LEFT;
}

bool CHeaderCtrl::GetItem(int index, HDITEM *item) const
{
    if (index < 0 || index >= count() || !item)
        return false;
    if (item->mask & HDI_WIDTH)
        item->cxy = sectionSize(index);
    if (item->mask & HDI_FORMAT)
        item->fmt = Format(index);
    if ((item->mask & HDI_TEXT) && item->pszText && item->cchTextMax > 0) {
        const QByteArray text = CString(model()->headerData(index, Qt::Horizontal).toString()).Bytes();
        // cchTextMax includes the closing zero: with room for 5, "Column" is cut to "Colu" plus
        // the zero.
        const int length = qMin(text.size(), item->cchTextMax - 1);
        std::memcpy(item->pszText, text.constData(), size_t(length));
        item->pszText[length] = '\0';
    }
    return true;
}

bool CHeaderCtrl::SetItem(int index, const HDITEM *item)
{
    if (index < 0 || index >= count() || !item)
        return false;
    if (item->mask & HDI_WIDTH)
        resizeSection(index, qMax(0, item->cxy));
    if (item->mask & HDI_FORMAT) {
        // Stored twice: the raw flags for Format and the owner-draw test, and the alignment in the
        // role Qt reads when it paints the heading itself.
        model()->setHeaderData(index, Qt::Horizontal, item->fmt, formatRole);
        model()->setHeaderData(index, Qt::Horizontal, int(alignmentOf(item->fmt)), Qt::TextAlignmentRole);
    }
    if ((item->mask & HDI_TEXT) && item->pszText) {
        const QString text = CString::FromCp1252(item->pszText, int(std::strlen(item->pszText))).ToQString();
        model()->setHeaderData(index, Qt::Horizontal, text);
    }
    viewport()->update();
    return true;
}

bool CHeaderCtrl::SubclassWindow(QWidget *header)
{
    auto *replaced = dynamic_cast<CHeaderCtrl *>(CWnd::FromHandle(header));
    auto *list = header ? dynamic_cast<CListCtrl *>(CWnd::FromHandle(header->parentWidget())) : nullptr;
    // Only the header a list is using now can be replaced. A null pointer, another kind of window
    // or this header itself is refused, with nothing changed.
    if (!replaced || replaced == this || !list || list->GetHeaderCtrl() != replaced)
        return false;
    list->TakeHeader(this);
    // Called once the list has this header, so an override can already work on it in its place.
    PreSubclassWindow();
    return true;
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
}

void CHeaderCtrl::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!(Format(logicalIndex) & HDF_OWNERDRAW)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    DRAWITEMSTRUCT item;
    item.CtlID = GetDlgCtrlID();
    item.itemID = UINT(logicalIndex);
    item.itemState = logicalIndex == m_nPressed ? UINT(ODS_SELECTED) : 0U;
    item.hDC = painter;
    item.rcItem = CRect(rect);
    // Saved and restored around DrawItem, so that a pen, font or clipping set there does not carry
    // over to the next section.
    painter->save();
    // Qt paints through a const method, while DrawItem is not const.
    const_cast<CHeaderCtrl *>(this)->DrawItem(&item);
    painter->restore();
}

void CHeaderCtrl::mousePressEvent(QMouseEvent *event)
{
    // Qt presses and clicks headings with the left button only; the others are followed here.
    if (event->button() != Qt::LeftButton) {
        // With headings that cannot be clicked, or a press beside them, this is -1, and the
        // release then sends nothing.
        m_nPressed = sectionsClickable() ? logicalIndexAt(event->pos()) : -1;
        m_pressedButton = event->button();
        viewport()->update();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void CHeaderCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is copied and cleared before anything is notified, so a handler that repaints the
    // header no longer finds the heading pressed.
    const int pressed = m_nPressed;
    const Qt::MouseButton button = m_pressedButton;
    m_nPressed = -1;
    m_pressedButton = Qt::NoButton;
    viewport()->update();
    if (event->button() == Qt::LeftButton) {
        // Qt decides whether this was a click and, if so, emits sectionClicked, which sends the
        // notification.
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    // A click needs the same button released over the same heading: pressed on 2 and released on
    // 3, it is dropped.
    if (button == event->button() && pressed >= 0 && pressed == logicalIndexAt(event->pos()))
        NotifyItemClick(pressed, buttonNumber(button));
}

void CHeaderCtrl::NotifyItemClick(int index, int button)
{
    NMHEADER notify;
    notify.hdr.hwndFrom = this;
    notify.hdr.idFrom = GetDlgCtrlID();
    notify.hdr.code = HDN_ITEMCLICKW;
    notify.iItem = index;
    notify.iButton = button;
    // The structure lives on the stack and is valid only during this call, so the parent must copy
    // what it wants to keep.
    if (CWnd *parent = GetParent())
        parent->SendMessage(WM_NOTIFY, GetDlgCtrlID(), reinterpret_cast<LPARAM>(&notify));
}
