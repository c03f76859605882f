#include "ramvero/app/caboutdlg.h"

#include "platform/mfc-ui/ddx.h"
#include "ramvero/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX), m_brush(QColor(254, 254, 220))
{
}

void CAboutDlg::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRAMMNAME, m_lblName);
    if (!pDX->m_bSaveAndValidate) {
        m_lblName.SetWindowText("Kalkuvo");
        m_btnOK.SubclassDlgItem(IDOK, this);
    }
}

HBRUSH CAboutDlg::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 0));
        return m_brush;
    }
    if (nCtlColor == CTLCOLOR_DLG) {
        pDC->SetTextColor(RGB(0, 0, 0));
        return m_brush;
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
