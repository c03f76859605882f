#include "baukosten/pages/ddx_wholenumber.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cedit.h"
#include "platform/mfc-ui/cwinapp.h"
#include "platform/mfc-ui/ddx.h"

void DDX_WholeNumber(CDataExchange *pDX, UINT id, int &value, int largest)
{
    CWnd *field = pDX->PrepareEditCtrl(id);
    if (auto *edit = dynamic_cast<CEdit *>(field))
        edit->SetLimitText(QString::number(largest).size());
    CString text;
    field->GetWindowText(text);
    text.Trim();
    if (text.IsEmpty() && (pDX->m_bSaveAndValidate || value == 0)) {
        value = 0;
        return;
    }
    int number = value;
    DDX_Text(pDX, id, number);
    if (number < 0) {
        AfxMessageBox(AFX_IDP_PARSE_UINT);
        pDX->Fail();
    }
    value = number;
}
