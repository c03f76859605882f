/*
 * Shows the text that the caller puts into m_strPruefung before DoModal; the data exchange moves
 * it into the label, whose look is set when the dialog opens.
 */
#include "baukosten/pages/ccheckit.h"

#include "baukosten/resource.h"
#include "platform/mfc-ui/ddx.h"

CCheckit::CCheckit() : CDialog(IDD_CHECKIT)
{
}

bool CCheckit::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Styled like the tip line of the detail calculator.
    m_lblPruefung.SetFontBold(true).SetFontSize(10).SetTextColor(RGB(255, 255, 128)).SetSunken(true);
    m_lblPruefung.SetBkColor(RGB(130, 130, 130));
    return true;
}

void CCheckit::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PRUEFUNG, m_strPruefung);
    DDX_Control(pDX, IDC_PRUEFUNG, m_lblPruefung);
}
