#include "baukosten/pages/ccheckit.h"

#include "baukosten/resource.h"
#include "platform/mfc-ui/ddx.h"

CCheckit::CCheckit() : CDialog(IDD_CHECKIT)
{
}

bool CCheckit::OnInitDialog()
{
    return CDialog::OnInitDialog();
}

void CCheckit::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PRUEFUNG, m_strPruefung);
}
