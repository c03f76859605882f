#pragma once

#include "platform/mfc-core/carray.h"
#include "platform/mfc-ui/ccombobox.h"

// A combo box whose list opens 200 pixels high and 15 pixels wider than the box, with helpers that
// select the entry matching a value of the owner's parallel arrays (entry i is array index i).
class CComboBoxEx2 : public CComboBox
{
    Q_OBJECT

public:
    CComboBoxEx2();

    // Selects the (last) entry whose item data is 1; none leaves the selection.
    void SelectDefault();
    // Select the first index whose value matches (doubles by their whole parts, texts exactly);
    // an index the box refuses selects entry 0; no match leaves the selection.
    void SelectByInt(int value, const CArray<int> &values);
    void SelectByDouble(double value, const CArray<double> &values);
    void SelectByText(const CString &text, const CStringArray &texts);

private:
    void OnDropdown();
    void SelectIndex(int index);
};
