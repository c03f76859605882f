#include "baukosten/pages/ddx_wholenumber.h"

#include "platform/mfc-ui/cedit.h"
#include "platform/mfc-ui/ddx.h"

void DDX_WholeNumber(CDataExchange *pDX, UINT id, int &value)
{
    CWnd *field = pDX->PrepareEditCtrl(id);
    if (auto *edit = dynamic_cast<CEdit *>(field))
        edit->SetShowsWholeText(true);
    CString text;
    field->GetWindowText(text);
    text.Trim();
    if (text.IsEmpty() && (pDX->m_bSaveAndValidate || value == 0)) {
        value = 0;
        return;
    }
    DDX_Text(pDX, id, value);
}
