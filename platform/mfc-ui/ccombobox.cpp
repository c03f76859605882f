/*
 * Gives a Qt combo box the calls, results and notifications of a Windows one. Much of the code
 * undoes what Qt does unasked: selecting the first entry added, completing typed text, scrolling
 * the edit to its end. The style decides in ApplyStyle whether there is an edit, and several
 * methods branch on that later. DoMoveWindow splits the given height into box and list, and
 * showPopup applies the list's share when it opens.
 */
#include "platform/mfc-ui/ccombobox.h"

#include "platform/mfc-ui/ctlcolorpalette.h"
#include "platform/mfc-ui/pagekeys.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Lower case as Windows folds code page 1252: ASCII letters, the accented capitals À to Þ
// (except ×), Š, Œ, Ž and Ÿ.
QByteArray folded(const CString &text)
{
    QByteArray bytes = text.Bytes();
    for (char &ch : bytes) {
        // Where char is signed, bytes from 0x80 up would be negative and miss the range tests.
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
            ch = static_cast<char>(byte + 0x20);
        else if (byte == 0x8A || byte == 0x8C || byte == 0x8E)
            ch = static_cast<char>(byte + 0x10);
        else if (byte == 0x9F)
            ch = static_cast<char>(0xFF);
    }
    return bytes;
}

} // namespace

CComboBox::CComboBox(QWidget *parent) : QComboBox(parent), CWnd(this)
{
    // Otherwise Enter in the edit would add the typed text as a new entry.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(30);
    // Qt emits activated only for a choice by the user, so SetCurSel and SelectString do not send
    // CBN_SELCHANGE.
    connect(this, QOverload<int>::of(&QComboBox::activated), this, [this] { NotifyParent(CBN_SELCHANGE); });
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CComboBox::ShowTextFromStart);
}

bool CComboBox::Create(quint32 style, const CRect &rect, CWnd *parent, UINT id)
{
    setParent(parent ? parent->GetControlParent() : nullptr);
    InitControl(id, style, 0, QString(), rect.ToQRect(), false);
    return true;
}

int CComboBox::AddString(const CString &text)
{
    return InsertString(-1, text);
}

int CComboBox::InsertString(int index, const CString &text)
{
    // Both a negative index and one beyond the end append: with 3 entries, -1 and 7 each give
    // position 3.
    const int position = index < 0 || index > count() ? count() : index;
    // Must be read before the insertion, since Qt selects the first entry put into an empty box
    // and copies its text to the edit.
    const bool selected = currentIndex() >= 0;
    const QString editText = currentText();
    // The explicit 0 is what GetItemData answers until the owner sets a number.
    insertItem(position, text.ToQString(), QVariant::fromValue<quintptr>(0));
    // As in Windows, filling a list selects nothing and leaves the edit's text.
    if (!selected) {
        setCurrentIndex(-1);
        if (isEditable()) {
            setEditText(editText);
            ShowTextFromStart();
        }
    }
    return position;
}

int CComboBox::DeleteString(int index)
{
    if (index < 0 || index >= count())
        return CB_ERR;
    removeItem(index);
    // The answer is the number of entries left, not the index removed.
    return count();
}

void CComboBox::ResetContent()
{
    clear();
}

int CComboBox::SetCurSel(int index)
{
    if (index < 0 || index >= count()) {
        setCurrentIndex(-1);
        return CB_ERR;
    }
    setCurrentIndex(index);
    return index;
}

int CComboBox::GetLBText(int index, CString &text) const
{
    // On failure the caller's text stays as it was.
    if (index < 0 || index >= count())
        return CB_ERR;
    text = CString(itemText(index));
    return text.GetLength();
}

int CComboBox::GetLBTextLen(int index) const
{
    CString text;
    return GetLBText(index, text);
}

int CComboBox::SetItemData(int index, quintptr data)
{
    if (index < 0 || index >= count())
        return CB_ERR;
    setItemData(index, QVariant::fromValue(data));
    return 0;
}

quintptr CComboBox::GetItemData(int index) const
{
    if (index < 0 || index >= count())
        return quintptr(CB_ERR);
    // An entry whose number equals CB_ERR cast to quintptr looks the same as the failure above.
    return itemData(index).value<quintptr>();
}

int CComboBox::Find(int startAfter, const CString &text, bool prefix) const
{
    const int total = count();
    const QByteArray wanted = folded(text);
    // With 4 entries and startAfter 1 the order is 2, 3, 0, 1, so the starting entry is tried
    // last. With startAfter 3, start is 4 and the remainder brings it to 0. An empty list never
    // enters the loop, so no division by zero arises.
    const int start = startAfter < 0 || startAfter >= total ? 0 : startAfter + 1;
    for (int step = 0; step < total; ++step) {
        const int index = (start + step) % total;
        const QByteArray entry = folded(CString(itemText(index)));
        if (prefix ? entry.startsWith(wanted) : entry == wanted)
            return index;
    }
    return CB_ERR;
}

int CComboBox::FindString(int startAfter, const CString &prefix) const
{
    return Find(startAfter, prefix, true);
}

int CComboBox::FindStringExact(int startAfter, const CString &text) const
{
    return Find(startAfter, text, false);
}

int CComboBox::SelectString(int startAfter, const CString &prefix)
{
    const int index = FindString(startAfter, prefix);
    if (index != CB_ERR)
        setCurrentIndex(index);
    return index;
}

int CComboBox::SetDroppedWidth(int width)
{
    m_nDroppedWidth = width;
    return width;
}

int CComboBox::GetDroppedWidth() const
{
    // The list is never narrower than the box: a set width of 100 on a box 150 wide gives 150.
    return qMax(m_nDroppedWidth, width());
}

void CComboBox::ShowDropDown(bool show)
{
    if (show)
        showPopup();
    else
        hidePopup();
}

void CComboBox::showPopup()
{
    // Sent before the list opens, so that the parent can still fill it.
    NotifyParent(CBN_DROPDOWN);
    QComboBox::showPopup();
    m_bDropped = true;
    // Qt works out its own geometry when it opens the popup, so the size can be set only
    // afterwards. A list height of 0 leaves Qt's height.
    QWidget *popup = view()->window();
    QRect geometry = popup->geometry();
    geometry.setWidth(GetDroppedWidth());
    if (m_nListHeight > 0)
        geometry.setHeight(m_nListHeight);
    popup->setGeometry(geometry);
}

void CComboBox::hidePopup()
{
    QComboBox::hidePopup();
    m_bDropped = false;
}

void CComboBox::ApplyStyle()
{
    const quint32 type = GetStyle() & 0x3;
    // Compared as whole values, because CBS_DROPDOWNLIST (3) contains the bits of both other
    // types.
    setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    if (QLineEdit *edit = lineEdit()) {
        // Windows completes nothing that is typed.
        setCompleter(nullptr);
        // The style may be applied again to the same edit; a second connection would send
        // CBN_EDITCHANGE twice for each change.
        connect(edit, &QLineEdit::textEdited, this, &CComboBox::OnEditTextEdited, Qt::UniqueConnection);
    }
    setFocusPolicy(GetStyle() & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
}

void CComboBox::OnEditTextEdited()
{
    // As in Windows, text typed into the edit leaves no entry of the closed list selected.
    if (currentIndex() >= 0 && !m_bDropped) {
        QLineEdit *edit = lineEdit();
        // Clearing the selection empties the edit and moves its cursor, so both are saved and put
        // back. textEdited reports only the user's typing, so setText does not call this slot
        // again.
        const QString text = edit->text();
        const int cursor = edit->cursorPosition();
        setCurrentIndex(-1);
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
    NotifyParent(CBN_EDITCHANGE);
}

void CComboBox::DoSetWindowText(const QString &text)
{
    if (isEditable()) {
        setEditText(text);
        ShowTextFromStart();
    } else {
        // A text that matches no entry gives -1, which clears the selection.
        setCurrentIndex(findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
}

void CComboBox::ShowTextFromStart()
{
    // A line edit given a text puts its cursor behind it and scrolls a text wider than itself to its end.
    if (QLineEdit *edit = lineEdit())
        edit->setCursorPosition(0);
}

void CComboBox::DoMoveWindow(const QRect &geometry)
{
    // The closed box keeps the height of one line; the rest opens as the list.
    const int closedHeight = qMin(geometry.height(), sizeHint().height());
    // With a line height of 24, a given height of 120 leaves 96 for the list; a given height of 20
    // leaves 0.
    m_nListHeight = geometry.height() - closedHeight;
    setGeometry(geometry.x(), geometry.y(), geometry.width(), closedHeight);
}

void CComboBox::paintEvent(QPaintEvent *event)
{
    CtlColorPalette::Apply(this, CTLCOLOR_EDIT);
    QComboBox::paintEvent(event);
}

void CComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    NotifyParent(CBN_SETFOCUS);
}

void CComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    // Not while its own list takes the focus.
    if (event->reason() != Qt::PopupFocusReason)
        ShowTextFromStart();
    // Sent for every loss of focus, also when the box's own list takes it.
    NotifyParent(CBN_KILLFOCUS);
}

void CComboBox::keyPressEvent(QKeyEvent *event)
{
    if (PageKeys::Step(*event) != 0) {
        // An ignored key event travels on to the parent widget; the base class would use it to
        // change the entry.
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}
