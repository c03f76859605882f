/*
 * Fills the about dialog's name label, attaches its OK button and paints it with the pale brush.
 */
#include "ramvero/app/caboutdlg.h"

#include "platform/mfc-ui/ddx.h"
#include "ramvero/dialogs/palebrush.h"
#include "ramvero/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX), m_brush(PaleBrush::Colour())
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
    const HBRUSH brush = PaleBrush::CtlColor(pDC, nCtlColor, m_brush);
    // A brush without a style means that PaleBrush left the control alone, so the base class
    // chooses.
    return brush.style() != Qt::NoBrush ? brush : CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
