#pragma once

#include "platform/mfc-ui/cheaderctrl.h"

// The header of the program's sortable lists: it marks the sorted column with an arrow, pointing
// up for ascending and down for descending, drawn in the 3-D highlight and shadow colours.
class CHeaderCtrlEx : public CHeaderCtrl
{
    Q_OBJECT

public:
    CHeaderCtrlEx() = default;

    // Marks `column` as sorted (the column is owner-drawn from then on, as are those marked
    // before); returns the previously marked column, -1 for none.
    int SetSortImage(int column, bool ascending);
    int GetSortColumn() const { return m_nSortCol; }
    bool IsSortAscending() const { return m_bSortAsc; }

protected:
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    int m_nSortCol = -1;
    bool m_bSortAsc = true;
};
