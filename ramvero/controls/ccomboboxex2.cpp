/*
 * Selects combo box entries by value: each helper looks the value up in an array that runs
 * parallel to the list and passes the index to SelectIndex.
 */
#include "ramvero/controls/ccomboboxex2.h"

#include <cmath>

namespace {

constexpr int listHeight = 200;
constexpr int extraListWidth = 15;

} // namespace

CComboBoxEx2::CComboBoxEx2()
{
    // The box handles its own drop-down notification, so dialogs need no handler.
    MapReflect(CBN_DROPDOWN, [this] { OnDropdown(); });
}

void CComboBoxEx2::SelectDefault()
{
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItemData(i) == 1)
            SetCurSel(i);
    }
}

void CComboBoxEx2::SelectIndex(int index)
{
    // In an empty box entry 0 is refused as well, and nothing is selected.
    if (SetCurSel(index) == CB_ERR)
        SetCurSel(0);
}

void CComboBoxEx2::SelectByInt(int value, const CArray<int> &values)
{
    const int index = values.indexOf(value);
    if (index >= 0)
        SelectIndex(index);
}

void CComboBoxEx2::SelectByDouble(double value, const CArray<double> &values)
{
    // Cuts towards zero, so 12.9 matches 12.1.
    const double whole = std::trunc(value);
    for (int i = 0; i < values.size(); ++i) {
        if (std::trunc(values.at(i)) == whole) {
            SelectIndex(i);
            return;
        }
    }
}

void CComboBoxEx2::SelectByText(const CString &text, const CStringArray &texts)
{
    const int index = texts.indexOf(text);
    if (index >= 0)
        SelectIndex(index);
}

void CComboBoxEx2::OnDropdown()
{
    CRect rect(geometry());
    // For a drop-down box, the window height determines how far the list opens.
    MoveWindow(rect.left, rect.top, rect.Width(), listHeight, false);
    SetDroppedWidth(rect.Width() + extraListWidth);
}
