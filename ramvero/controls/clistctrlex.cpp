/*
 * Sorts a report list in place, with the control's own cells as the only store of the data. A left
 * click on a heading reaches OnNotify, which settles column and direction; SortColumn picks text
 * or whole-number keys by the column's kind, and QuickSort reads these keys from the cells and
 * exchanges rows through SwapRows. Creation and subclassing both lead to SetUp, which attaches the
 * header object that later shows the sort mark.
 */
#include "ramvero/controls/clistctrlex.h"

#include "platform/mfc-core/numbertext.h"

#include <QVector>

namespace {

// The states that travel with a row when rows change places.
constexpr UINT rowStates =
    LVIS_CUT | LVIS_DROPHILITED | LVIS_FOCUSED | LVIS_SELECTED | LVIS_OVERLAYMASK | LVIS_STATEIMAGEMASK;

} // namespace

int CListCtrlEx::OnCreate()
{
    SetUp();
    return 0;
}

void CListCtrlEx::PreSubclassWindow()
{
    SetUp();
}

void CListCtrlEx::SetUp()
{
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE);
    m_ctlHeader.SubclassWindow(GetHeaderCtrl());
}

bool CListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult)
{
    const auto *header = reinterpret_cast<const NMHEADER *>(lParam);
    // iItem and iButton are read only after this test, since other notifications carry other
    // structures behind the same lParam.
    if (header->hdr.code != HDN_ITEMCLICKA && header->hdr.code != HDN_ITEMCLICKW)
        return CListCtrl::OnNotify(wParam, lParam, pResult);
    *pResult = 0;
    if (header->iButton != 0)
        return true;
    // The column starts at -1, so a first click sorts ascending. Clicks on columns 2, 2 and 0 give
    // ascending, descending, ascending.
    m_bSortAscending = header->iItem == m_nSortColumn ? !m_bSortAscending : true;
    m_nSortColumn = header->iItem;
    SortColumn(m_nSortColumn, m_bSortAscending);
    return true;
}

bool CListCtrlEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult)
{
    const auto *info = reinterpret_cast<const NMLVDISPINFO *>(lParam);
    // The message is tested first, because lParam points to a notification only for WM_NOTIFY.
    if (message != WM_NOTIFY || (info->hdr.code != LVN_ENDLABELEDITA && info->hdr.code != LVN_ENDLABELEDITW))
        return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
    // A cancelled edit brings a null text, and the cell keeps its old one.
    if (info->item.pszText)
        SetItemText(info->item.iItem, info->item.iSubItem,
                    CString::FromCp1252(info->item.pszText, int(qstrlen(info->item.pszText))));
    *pResult = 0;
    return true;
}

bool CListCtrlEx::SortColumn(int column, bool ascending)
{
    // As text "10" comes before "9", as a number after it.
    if (m_arrColumnKinds.value(column, TextColumn) == NumericColumn)
        return SortNumericItems(column, ascending);
    return SortItems(column, ascending);
}

bool CListCtrlEx::SortItems(int column, bool ascending, int low, int high)
{
    return QuickSort(column, ascending, low, high, &CListCtrlEx::TextKey);
}

bool CListCtrlEx::SortNumericItems(int column, bool ascending, int low, int high)
{
    return QuickSort(column, ascending, low, high, &CListCtrlEx::NumericKey);
}

QByteArray CListCtrlEx::TextKey(int item, int column) const
{
    // Unsigned byte order, as the code page's multibyte comparison has it.
    return GetItemText(item, column).Bytes();
}

long CListCtrlEx::NumericKey(int item, int column) const
{
    return NumberText::Atol(GetItemText(item, column));
}

template <typename Key>
bool CListCtrlEx::QuickSort(int column, bool ascending, int low, int high, Key (CListCtrlEx::*keyOf)(int, int) const)
{
    if (column < 0 || column >= GetHeaderCtrl()->GetItemCount())
        return false;
    if (high == -1)
        high = GetItemCount() - 1;
    // An empty list ends here too: high has become -1.
    if (low >= high)
        return false;
    const auto key = [this, keyOf, column](int item) { return (this->*keyOf)(item, column); };
    // The key is held by value, so it outlasts the move of its row. With the keys 3, 1, 2
    // ascending it is 1: rows 0 and 1 change places, and 3, 2 remain for the second recursion.
    const Key pivot = key((low + high) / 2);
    int lo = low;
    int hi = high;
    while (lo <= hi) {
        if (ascending) {
            while (lo < high && key(lo) < pivot)
                ++lo;
            while (hi > low && key(hi) > pivot)
                --hi;
        } else {
            while (lo < high && key(lo) > pivot)
                ++lo;
            while (hi > low && key(hi) < pivot)
                --hi;
        }
        if (lo <= hi) {
            // Rows with equal keys stay where they are.
            if (key(lo) != key(hi))
                SwapRows(lo, hi);
            // Both ends step on even without an exchange; otherwise two keys equal to the pivot
            // would keep the loop running forever.
            ++lo;
            --hi;
        }
    }
    // The ends have crossed: ascending, no row up to hi lies above the pivot and none from lo on
    // below it. A row between the two is already in place.
    if (low < hi)
        QuickSort(column, ascending, low, hi, keyOf);
    if (lo < high)
        QuickSort(column, ascending, lo, high, keyOf);
    m_ctlHeader.SetSortImage(column, ascending);
    return true;
}

void CListCtrlEx::SwapRows(int first, int second)
{
    const int columns = GetHeaderCtrl()->GetItemCount();
    QVector<CString> firstTexts;
    for (int column = 0; column < columns; ++column)
        firstTexts << GetItemText(first, column);
    LVITEM firstItem;
    firstItem.mask = LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
    firstItem.stateMask = rowStates;
    firstItem.iItem = first;
    GetItem(&firstItem);
    LVITEM secondItem = firstItem;
    secondItem.iItem = second;
    GetItem(&secondItem);

    for (int column = 0; column < columns; ++column)
        SetItemText(first, column, GetItemText(second, column));
    // With iItem redirected, what was read from one row is written to the other.
    secondItem.iItem = first;
    SetItem(&secondItem);
    for (int column = 0; column < columns; ++column)
        SetItemText(second, column, firstTexts.at(column));
    firstItem.iItem = second;
    SetItem(&firstItem);
}
