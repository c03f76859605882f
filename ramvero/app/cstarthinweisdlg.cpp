/*
 * Exchanges the hint's check box flag with its control and colours the dialog. The greeting label
 * keeps its own colours, while other controls are offered the pale brush first.
 */
#include "ramvero/app/cstarthinweisdlg.h"

#include "platform/mfc-ui/ddx.h"
#include "ramvero/dialogs/palebrush.h"
#include "ramvero/resource.h"

#include <QMouseEvent>

CStartHinweisDlg::CStartHinweisDlg(CWnd *parent) : CDialog(IDD_STARTHINWEIS, parent), m_brush(PaleBrush::Colour())
{
}

void CStartHinweisDlg::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_NICHT_MEHR_ANZEIGEN, m_nNichtMehrAnzeigen);
    DDX_Control(pDX, IDC_BEGRUESSUNG, m_lblBegruessung);
    // Appearance is set only when data goes to the controls, and after DDX_Control has attached
    // the label.
    if (!pDX->m_bSaveAndValidate) {
        m_lblBegruessung.SetBkColor(RGB(254, 254, 220));
        m_lblBegruessung.SetTextColor(RGB(0, 0, 0)).SetFontBold(true).SetFontSize(10);
        m_btnOK.SubclassDlgItem(IDOK, this);
    }
}

HBRUSH CStartHinweisDlg::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    // The greeting paints itself.
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_BEGRUESSUNG)
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const HBRUSH brush = PaleBrush::CtlColor(pDC, nCtlColor, m_brush);
    // NoBrush means the pale scheme does not apply to this control, so the base class decides.
    return brush.style() != Qt::NoBrush ? brush : CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CStartHinweisDlg::mouseReleaseEvent(QMouseEvent *event)
{
    CDialog::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        setFocus();
}
