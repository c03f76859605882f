#pragma once

#include "platform/mfc-core/carray.h"
#include "platform/mfc-ui/clistctrl.h"
#include "ramvero/controls/cheaderctrlex.h"

#include <QByteArray>

// The program's report list: grid lines and full-row selection, a label edit takes the new
// text, and a left click on a heading sorts the rows by that column, ascending, or descending
// when the column is clicked again. A column sorts as text (byte order, case-sensitive) or as
// whole numbers (the leading number of its texts, so "1,91" counts as 1).
class CListCtrlEx : public CListCtrl
{
    Q_OBJECT

public:
    enum ColumnKind { TextColumn = 0, NumericColumn = 1 };

    CListCtrlEx() = default;

    // Sorts all rows by the column, by its kind.
    bool SortColumn(int column, bool ascending);
    // Sort rows low to high (-1: the last) by the column's texts or whole numbers; false when
    // there is no such column or fewer than two rows, which leaves the sort mark as it was.
    bool SortItems(int column, bool ascending, int low = 0, int high = -1);
    bool SortNumericItems(int column, bool ascending, int low = 0, int high = -1);

    int GetSortColumn() const { return m_nSortColumn; }
    bool IsSortAscending() const { return m_bSortAscending; }

    // The kind of each column, appended by the owner after it inserted the columns; a column
    // without an entry sorts as text.
    CArray<int> m_arrColumnKinds;

protected:
    int OnCreate() override;
    void PreSubclassWindow() override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT *pResult) override;

private:
    void SetUp();
    QByteArray TextKey(int item, int column) const;
    long NumericKey(int item, int column) const;
    template <typename Key>
    bool QuickSort(int column, bool ascending, int low, int high, Key (CListCtrlEx::*keyOf)(int, int) const);
    // Exchanges two rows with their texts, image, item data and state.
    void SwapRows(int first, int second);

    CHeaderCtrlEx m_ctlHeader;
    int m_nSortColumn = -1;
    bool m_bSortAscending = true;
};
