/*
 * Runs a report list on top of QTreeWidget: rows are top-level items found by index through Row(),
 * with the owner's number, image and state bits held in roles of column 0. Selection and focus are
 * not stored there but read from and written to Qt's own selection. Column formats sit in the
 * header's model and reach a cell when its text is set. A label edit runs from edit() through
 * commitData() or closeEditor() to EndLabelEdit(), and these share m_nEditItem, which is -1 when
 * no edit is waiting to be reported.
 */
#include "platform/mfc-ui/clistctrl.h"

#include "platform/mfc-ui/cheaderctrl.h"
#include "platform/mfc-ui/msg.h"
#include "platform/mfc-ui/syscolor.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <cstring>

namespace {

// Has the same value as CHeaderCtrl::formatRole. The two do not clash, because this one is set on
// rows and the other on the header item.
constexpr int dataRole = Qt::UserRole;
constexpr int imageRole = Qt::UserRole + 1;
// The state bits the list only keeps for its owner: cut, drop-highlighted, overlay, state image.
constexpr int stateRole = Qt::UserRole + 2;
// LVIS_SELECTED and LVIS_FOCUSED are left out on purpose: GetItemState works them out from the
// live selection, so a stored copy could go stale.
constexpr UINT keptStates = LVIS_CUT | LVIS_DROPHILITED | LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK;

// Cuts the text to fit and ends it with a zero: "Hello" into a buffer of 4 gives "Hel" and the
// terminator. A null buffer or a size of 0 or less writes nothing.
void copyText(const CString &text, char *buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    const int length = qMin(text.GetLength(), size - 1);
    std::memcpy(buffer, text.GetString(), size_t(length));
    buffer[length] = '\0';
}

// The text must not be null, since strlen reads it at once; SetItem checks this before the call.
CString fromBuffer(const char *text)
{
    return CString::FromCp1252(text, int(std::strlen(text)));
}

} // namespace

CListCtrl::CListCtrl(QWidget *parent) : QTreeWidget(parent), CWnd(this)
{
    // InsertColumn and SetItemText use the result of GetHeaderCtrl without a null check, so the
    // header has to be a CHeaderCtrl from the start.
    setHeader(new CHeaderCtrl(this));
    // A QTreeWidget starts with one column; without this the first InsertColumn would not get
    // index 0 as an appended column.
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool CListCtrl::Create(quint32 style, const CRect &rect, CWnd *parent, UINT id)
{
    setParent(parent ? parent->GetControlParent() : nullptr);
    InitControl(id, style, WS_EX_CLIENTEDGE, QString(), rect.ToQRect(), false);
    return OnCreate() != -1;
}

// Replaces the whole set of extended styles, so to add one the caller passes the old value
// combined with the new bit. The repaint lets drawRow add or drop the grid lines.
quint32 CListCtrl::SetExtendedStyle(quint32 style)
{
    const quint32 previous = m_dwListExStyle;
    m_dwListExStyle = style;
    viewport()->update();
    return previous;
}

CHeaderCtrl *CListCtrl::GetHeaderCtrl() const
{
    return dynamic_cast<CHeaderCtrl *>(header());
}

int CListCtrl::InsertColumn(int column, const CString &heading, int format, int width)
{
    const int count = columnCount();
    // Out-of-range positions are clamped: with 3 columns, 10 becomes 3 and appends, while -1
    // becomes 0 and inserts in front.
    const int index = qBound(0, column, count);
    if (index == count)
        setColumnCount(count + 1);
    else
        InsertColumnBefore(index);
    // The item below points into this buffer, so it has to live until SetItem has returned.
    QByteArray text = heading.Bytes();
    HDITEM item;
    item.mask = HDI_TEXT | HDI_FORMAT;
    item.pszText = text.data();
    // The LVCFMT_ values equal the HDF_ alignment values (0, 1, 2), so the format passes through
    // unconverted.
    item.fmt = format;
    if (width >= 0) {
        item.mask |= HDI_WIDTH;
        item.cxy = width;
    }
    GetHeaderCtrl()->SetItem(index, &item);
    return index;
}

void CListCtrl::InsertColumnBefore(int index)
{
    // The column is added at the end; headings, cells and widths from `index` on move one
    // column to the right. A row's own values stay with its label.
    const int count = columnCount();
    // Kept as a copy because resizing section column + 1 below overwrites the width that the next
    // step needs. With widths 50, 60, 70 and index 1 the result is 50, default, 60, 70.
    QVector<int> widths;
    for (int column = 0; column < count; ++column)
        widths << header()->sectionSize(column);
    setColumnCount(count + 1);
    // Goes from right to left so that each value is copied before its place is overwritten: for
    // index 1 and count 3, column 2 moves to 3, then 1 to 2, and column 1 is emptied.
    const auto shift = [index, count](QTreeWidgetItem *item, std::initializer_list<int> roles) {
        for (int column = count; column > index; --column) {
            for (int role : roles)
                item->setData(column, role, item->data(column - 1, role));
        }
        for (int role : roles)
            item->setData(index, role, QVariant());
    };
    // The format moves with its heading. The rows' data, image and state roles are not in the
    // lists below, so they stay in column 0, where the getters look for them.
    shift(headerItem(), {Qt::DisplayRole, Qt::TextAlignmentRole, CHeaderCtrl::formatRole});
    for (int item = 0; item < topLevelItemCount(); ++item)
        shift(topLevelItem(item), {Qt::DisplayRole, Qt::TextAlignmentRole});
    for (int column = index; column < count; ++column)
        header()->resizeSection(column + 1, widths.at(column));
    header()->resizeSection(index, header()->defaultSectionSize());
}

int CListCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < columnCount() ? header()->sectionSize(column) : 0;
}

bool CListCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= columnCount())
        return false;
    header()->resizeSection(column, qMax(0, width));
    return true;
}

// The common range check: a negative index or one past the last row gives null, which the callers
// turn into their failure value.
QTreeWidgetItem *CListCtrl::Row(int item) const
{
    return item >= 0 ? topLevelItem(item) : nullptr;
}

int CListCtrl::InsertItem(int item, const CString &text)
{
    if (item < 0)
        return -1;
    // With 3 rows, an item of 10 becomes position 3 and appends.
    const int position = qMin(item, topLevelItemCount());
    auto *row = new QTreeWidgetItem;
    // Without ItemIsEditable Qt would refuse to open an editor on the label; whether the user can
    // start one is decided by the edit triggers in ApplyStyle.
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
    row->setData(0, dataRole, QVariant::fromValue<quintptr>(0));
    row->setData(0, imageRole, 0);
    row->setData(0, stateRole, 0U);
    insertTopLevelItem(position, row);
    // Comes after the insertion because SetItemText finds the row by its index.
    SetItemText(position, 0, text);
    return position;
}

bool CListCtrl::DeleteItem(int item)
{
    QTreeWidgetItem *row = Row(item);
    if (!row)
        return false;
    // takeTopLevelItem only detaches the row, so it has to be deleted here. The rows below move up
    // by one index, so a caller deleting several should go from the last to the first.
    delete takeTopLevelItem(item);
    return true;
}

bool CListCtrl::DeleteAllItems()
{
    clear();
    return true;
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    const QTreeWidgetItem *row = Row(item);
    // Subitem 0 is let through even when the list has no columns, so a label can be stored and
    // read before the first InsertColumn.
    if (!row || subItem < 0 || (subItem > 0 && subItem >= columnCount()))
        return CString();
    return CString(row->text(subItem));
}

bool CListCtrl::SetItemText(int item, int subItem, const CString &text)
{
    QTreeWidgetItem *row = Row(item);
    if (!row || subItem < 0 || (subItem > 0 && subItem >= columnCount()))
        return false;
    row->setText(subItem, text.ToQString());
    if (subItem < columnCount()) {
        HDITEM column;
        column.mask = HDI_FORMAT;
        GetHeaderCtrl()->GetItem(subItem, &column);
        // The label is left-aligned whatever its column says. Other cells follow the format
        // without its flag bits: 0x4001 (HDF_STRING with HDF_RIGHT) masked with 3 gives 1,
        // right-aligned.
        const int justify = subItem == 0 ? HDF_LEFT : column.fmt & HDF_JUSTIFYMASK;
        row->setTextAlignment(subItem, int(Qt::AlignVCenter | (justify == HDF_RIGHT    ? Qt::AlignRight
                                                               : justify == HDF_CENTER ? Qt::AlignHCenter
                                                                                       : Qt::AlignLeft)));
    }
    return true;
}

quintptr CListCtrl::GetItemData(int item) const
{
    const QTreeWidgetItem *row = Row(item);
    // A missing row and a row whose number is 0 both give 0.
    return row ? row->data(0, dataRole).value<quintptr>() : 0;
}

bool CListCtrl::SetItemData(int item, quintptr data)
{
    QTreeWidgetItem *row = Row(item);
    if (!row)
        return false;
    row->setData(0, dataRole, QVariant::fromValue(data));
    return true;
}

// Fills just the fields named in the mask. The subitem matters for the text alone; image, number
// and state belong to the row.
bool CListCtrl::GetItem(LVITEM *item) const
{
    const QTreeWidgetItem *row = item ? Row(item->iItem) : nullptr;
    if (!row)
        return false;
    if (item->mask & LVIF_TEXT)
        copyText(GetItemText(item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
    if (item->mask & LVIF_IMAGE)
        item->iImage = row->data(0, imageRole).toInt();
    if (item->mask & LVIF_PARAM)
        item->lParam = LPARAM(GetItemData(item->iItem));
    if (item->mask & LVIF_STATE)
        item->state = GetItemState(item->iItem, item->stateMask);
    return true;
}

bool CListCtrl::SetItem(const LVITEM *item)
{
    QTreeWidgetItem *row = item ? Row(item->iItem) : nullptr;
    if (!row)
        return false;
    // The text goes first, so a bad subitem returns before any other field is changed. A null
    // pszText is skipped and the remaining fields are still set.
    if ((item->mask & LVIF_TEXT) && item->pszText && !SetItemText(item->iItem, item->iSubItem, fromBuffer(item->pszText)))
        return false;
    if (item->mask & LVIF_IMAGE)
        row->setData(0, imageRole, item->iImage);
    if (item->mask & LVIF_PARAM)
        SetItemData(item->iItem, quintptr(item->lParam));
    if (item->mask & LVIF_STATE)
        SetItemState(item->iItem, item->state, item->stateMask);
    return true;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const
{
    QTreeWidgetItem *row = Row(item);
    if (!row)
        return 0;
    UINT state = row->data(0, stateRole).toUInt() & keptStates;
    if (row->isSelected())
        state |= LVIS_SELECTED;
    if (currentItem() == row)
        state |= LVIS_FOCUSED;
    return state & mask;
}

bool CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    QTreeWidgetItem *row = Row(item);
    if (!row)
        return false;
    if (mask & keptStates) {
        const UINT kept = row->data(0, stateRole).toUInt();
        // Replaces the bits under the mask and keeps the others: 0x1004 stored, mask 0xF000 and
        // state 0x2000 give 0x2004.
        row->setData(0, stateRole, (kept & ~(mask & keptStates)) | (state & mask & keptStates));
    }
    if (mask & LVIS_SELECTED) {
        const bool select = state & LVIS_SELECTED;
        // A single-selection list keeps one selected row.
        if (select && selectionMode() == QAbstractItemView::SingleSelection && !row->isSelected())
            clearSelection();
        row->setSelected(select);
    }
    // NoUpdate moves the focus without touching the selection, which has its own bit. Taking the
    // focus from a row that does not have it changes nothing.
    if (mask & LVIS_FOCUSED) {
        if (state & LVIS_FOCUSED)
            selectionModel()->setCurrentIndex(indexFromItem(row), QItemSelectionModel::NoUpdate);
        else if (currentItem() == row)
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    return true;
}

UINT CListCtrl::GetSelectedCount() const
{
    return UINT(selectedItems().size());
}

// The start row itself is skipped, so passing each result back in walks through the matches. With
// both flags set a row must be selected and focused; with LVNI_ALL the next row matches.
int CListCtrl::GetNextItem(int start, UINT flags) const
{
    for (int item = qMax(start + 1, 0); item < topLevelItemCount(); ++item) {
        const UINT state = GetItemState(item, LVIS_SELECTED | LVIS_FOCUSED);
        if (((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) || ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)))
            continue;
        return item;
    }
    return -1;
}

bool CListCtrl::EditLabel(int item)
{
    QTreeWidgetItem *row = Row(item);
    if (!row || !(GetStyle() & LVS_EDITLABELS))
        return false;
    // The list takes the focus before the editor opens. Afterwards it would take it away from the
    // editor, and losing the focus ends an edit.
    setFocus(Qt::OtherFocusReason);
    editItem(row, 0);
    // editItem returns nothing, but it goes through edit(), which records the row when the edit
    // was accepted.
    return m_nEditItem == item;
}

bool CListCtrl::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Only the label (the first column) is edited, wherever the row was clicked.
    const QModelIndex label = index.sibling(index.row(), 0);
    if (!QTreeWidget::edit(label, trigger, event))
        return false;
    m_nEditItem = label.row();
    return true;
}

void CListCtrl::commitData(QWidget *editor)
{
    // The model is not written: the text is offered to the list and its parent first.
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (line && m_nEditItem >= 0) {
        const QString text = line->text();
        const int item = m_nEditItem;
        // Cleared before the notification, so that a handler that takes the focus from the editor
        // cannot have the same edit reported twice, and closeEditor does not report it as
        // cancelled.
        m_nEditItem = -1;
        EndLabelEdit(item, &text);
    }
}

void CListCtrl::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // A row still recorded here means that commitData did not run for it, so the edit counts as
    // cancelled and is reported without a text.
    if (m_nEditItem >= 0) {
        const int item = m_nEditItem;
        m_nEditItem = -1;
        EndLabelEdit(item, nullptr);
    }
    QTreeWidget::closeEditor(editor, hint);
}

// Asks the list first and its parent only if the list did not handle it. Without a parent the
// result stays 0 and the label keeps its old text. A null text reports a cancelled edit, for which
// the answer is not used.
void CListCtrl::EndLabelEdit(int item, const QString *text)
{
    // Declared outside the block below because pszText points into it until the notification has
    // been answered.
    QByteArray bytes;
    NMLVDISPINFO info;
    info.hdr.hwndFrom = this;
    info.hdr.idFrom = GetDlgCtrlID();
    info.hdr.code = LVN_ENDLABELEDITA;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = item;
    if (text) {
        bytes = CString(*text).Bytes();
        info.item.pszText = bytes.data();
        // Counts the terminating zero: "abc" gives 4.
        info.item.cchTextMax = bytes.size() + 1;
    }
    const LPARAM lParam = reinterpret_cast<LPARAM>(&info);
    LRESULT result = 0;
    if (!OnChildNotify(WM_NOTIFY, GetDlgCtrlID(), lParam, &result)) {
        if (CWnd *parent = GetParent())
            result = parent->SendMessage(WM_NOTIFY, GetDlgCtrlID(), lParam);
    }
    if (text && result != 0)
        SetItemText(item, 0, CString(*text));
}

void CListCtrl::keyPressEvent(QKeyEvent *event)
{
    // Runs first, so that the current index read below is the row the key has reached.
    QTreeWidget::keyPressEvent(event);
    // The cursor keys select the row they reach, also where the cursor stays, as Home on the first row: the
    // system's list never leaves the row under its cursor unselected after a move. Shift and Ctrl keep their ways.
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        break;
    default:
        return;
    }
    // Arrow keys can carry the keypad modifier, which is no reason to leave the selection alone.
    if ((event->modifiers() & ~Qt::KeypadModifier) || selectionMode() == QAbstractItemView::NoSelection)
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && !selectionModel()->isRowSelected(current.row(), current.parent()))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool CListCtrl::PreTranslateMessage(MSG *pMsg)
{
    // Enter and Escape end a label edit instead of the dialog.
    if (m_nEditItem < 0 || pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE))
        return false;
    QWidget *editor = indexWidget(model()->index(m_nEditItem, 0));
    if (!editor)
        return false;
    // commitData clears m_nEditItem, so the closeEditor after it reports nothing more. Escape
    // skips the commit, and closeEditor then reports the cancellation.
    if (pMsg->wParam == VK_RETURN) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    } else {
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    return true;
}

void CListCtrl::GetClientRect(CRect *rect) const
{
    // Before the list is shown its viewport is not laid out yet, so the size comes from the frame.
    const int frame = frameWidth();
    const QScrollBar *vertical = verticalScrollBar();
    // isVisibleTo also answers for a list that is not shown yet, where isVisible would be false. A
    // width of 200 with a frame of 2 and a bar of 16 leaves 180.
    const int scrollBar = vertical->isVisibleTo(this) ? vertical->sizeHint().width() : 0;
    *rect = CRect(0, 0, qMax(0, width() - 2 * frame - scrollBar), qMax(0, height() - 2 * frame));
}

LRESULT CListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Notifications end here and do not reach CWnd::WindowProc; if OnNotify leaves the result
    // alone, the sender gets 0.
    if (message == WM_NOTIFY) {
        LRESULT result = 0;
        OnNotify(wParam, lParam, &result);
        return result;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

bool CListCtrl::OnNotify(WPARAM, LPARAM, LRESULT *)
{
    return false;
}

// Returning false makes EndLabelEdit pass the notification on to the parent.
bool CListCtrl::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT *)
{
    return false;
}

void CListCtrl::ApplyStyle()
{
    const quint32 style = GetStyle();
    setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection
                                           : QAbstractItemView::ExtendedSelection);
    setEditTriggers(style & LVS_EDITLABELS ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
    setFocusPolicy(style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    setFrameShape((style & WS_BORDER) || (GetExStyle() & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel : QFrame::NoFrame);
    SetUpHeader();
}

// Kept apart from ApplyStyle because TakeHeader has to repeat it for a header that has just been
// put in.
void CListCtrl::SetUpHeader()
{
    header()->setSectionsClickable(!(GetStyle() & LVS_NOSORTHEADER));
}

// Widths and hidden state are read before setHeader, which deletes the previous header, and are
// put on the new one once it is attached and has its sections.
void CListCtrl::TakeHeader(CHeaderCtrl *taking)
{
    QHeaderView *previous = header();
    QVector<int> widths;
    for (int column = 0; column < previous->count(); ++column)
        widths << previous->sectionSize(column);
    const bool hidden = previous->isHidden();
    // The previous header, the list's own child, goes.
    setHeader(taking);
    SetUpHeader();
    for (int column = 0; column < widths.size(); ++column)
        taking->resizeSection(column, widths.at(column));
    taking->setHidden(hidden);
}

void CListCtrl::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The row is painted first so that the grid lines lie on top of its cells and selection.
    QTreeWidget::drawRow(painter, option, index);
    if (!(m_dwListExStyle & LVS_EX_GRIDLINES))
        return;
    painter->save();
    painter->setPen(ToQColor(GetSysColor(COLOR_BTNFACE)));
    const QRect row = option.rect;
    painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    for (int column = 0; column < header()->count(); ++column) {
        // The last pixel of the column, with horizontal scrolling included: a section at 100 with
        // a width of 50 gets its line at 149.
        const int right = header()->sectionViewportPosition(column) + header()->sectionSize(column) - 1;
        painter->drawLine(right, row.top(), right, row.bottom());
    }
    painter->restore();
}
