#include "baukosten/pages/ddx_wholenumber.h"

#include "platform/mfc-ui/cwnd.h"
#include "platform/mfc-ui/ddx.h"

void DDX_WholeNumber(CDataExchange *pDX, UINT id, int &value)
{
    CString text;
    pDX->PrepareEditCtrl(id)->GetWindowText(text);
    text.Trim();
    if (text.IsEmpty() && (pDX->m_bSaveAndValidate || value == 0)) {
        value = 0;
        return;
    }
    DDX_Text(pDX, id, value);
}
