/*
 * Moves text between a combo box and a string in the direction the exchange object gives; a
 * control that is no combo box leaves the string as it is.
 */
#include "baukosten/app/ddx_combotext.h"

#include "platform/mfc-ui/ccombobox.h"

namespace {

// Where a sorted list puts a new entry: before the first entry that sorts after it.
int sortedPosition(const CComboBox *combo, const CString &text)
{
    const QString added = text.ToQString();
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString entry;
        combo->GetLBText(i, entry);
        if (QString::compare(entry.ToQString(), added, Qt::CaseInsensitive) > 0)
            return i;
    }
    return combo->GetCount();
}

} // namespace

void DDX_ComboText(CDataExchange *pDX, UINT id, CString &value)
{
    auto *combo = dynamic_cast<CComboBox *>(pDX->PrepareCtrl(id));
    if (!combo)
        return;
    if (pDX->m_bSaveAndValidate) {
        const int selected = combo->GetCurSel();
        if (selected != CB_ERR)
            combo->GetLBText(selected, value);
        else
            combo->GetWindowText(value);
        return;
    }
    if (value.IsEmpty()) {
        combo->SetCurSel(-1);
        return;
    }
    // The search matches beginnings, so "3,0" picks an entry "3,0 %" and nothing is added.
    if (combo->SelectString(-1, value) != CB_ERR)
        return;
    // InsertString does not sort by itself, so the place in a sorted list is worked out here; -1
    // appends at the end.
    const int position = combo->GetStyle() & CBS_SORT ? sortedPosition(combo, value) : -1;
    combo->SetCurSel(combo->InsertString(position, value));
}
