/*
 * Edits one currency's factor, name and title as texts. The factor is held with a decimal point
 * and shown with a comma, so the exchange converts it in both directions. The caller sets the
 * texts and the two flags before opening the dialog, because the flags are applied once, in the
 * first exchange.
 */
#include "ramvero/dialogs/cwaehrungaddeditdlg.h"

#include "platform/mfc-ui/cdataexchange.h"
#include "platform/mfc-ui/ddx.h"
#include "ramvero/dialogs/fieldcheck.h"
#include "ramvero/dialogs/palebrush.h"
#include "ramvero/resource.h"

#include <limits>

CWaehrungAddEditDlg::CWaehrungAddEditDlg(CWnd *parent)
    : CDialog(IDD_WAEHRUNG_WERT, parent), m_brush(PaleBrush::Colour())
{
}

CString CWaehrungAddEditDlg::ShownFactor(const CString &stored)
{
    const int point = stored.Find('.');
    // Whole numbers without a point return here, so the zeros of "100" are not taken for decimals.
    if (point < 0)
        return stored;
    CString shown = stored;
    shown.SetAt(point, ',');
    while (shown.GetLength() > 0 && shown[shown.GetLength() - 1] == '0')
        shown.Delete(shown.GetLength() - 1);
    if (shown.GetLength() > 0 && shown[shown.GetLength() - 1] == ',')
        shown.Delete(shown.GetLength() - 1);
    return shown;
}

void CWaehrungAddEditDlg::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        // The member holds the typed text with its comma until the end of this method.
        DDX_Text(pDX, IDC_WAEHRUNG_FAKTOR, m_strFaktor);
    } else {
        CString shown = ShownFactor(m_strFaktor);
        DDX_Text(pDX, IDC_WAEHRUNG_FAKTOR, shown);
    }
    DDX_Text(pDX, IDC_WAEHRUNG_NAME, m_strName);
    DDX_Text(pDX, IDC_WAEHRUNG_TITEL, m_strTitel);
    // The buttons may be subclassed just once, while the exchange runs again at every save.
    if (!m_bControlsTaken) {
        m_bControlsTaken = true;
        m_btnOK.SubclassDlgItem(IDOK, this);
        m_btnCancel.SubclassDlgItem(IDCANCEL, this);
        m_btnCancel.EnableWindow(!m_bNoCancel);
        GetDlgItem(IDC_WAEHRUNG_NAME)->EnableWindow(!m_bLocked);
        GetDlgItem(IDC_WAEHRUNG_TITEL)->EnableWindow(!m_bLocked);
    }
    if (!pDX->m_bSaveAndValidate)
        return;
    // A currency without a name or title would leave the unit labels and hints blank.
    if (!m_bLocked) {
        FieldCheck::Text(pDX, IDC_WAEHRUNG_NAME, "Name");
        FieldCheck::Text(pDX, IDC_WAEHRUNG_TITEL, "Titel");
    }
    FieldCheck::Positive(pDX, IDC_WAEHRUNG_FAKTOR, std::numeric_limits<double>::max(),
                         "Bitte geben Sie einen Wert größer als 0 ein.");
    // Back to the stored form for the caller: "1,95" becomes "1.95".
    const int comma = m_strFaktor.Find(',');
    if (comma >= 0)
        m_strFaktor.SetAt(comma, '.');
}

HBRUSH CWaehrungAddEditDlg::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    // Static texts are drawn transparently in black, so that the dialog's colour shows behind
    // them.
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(RGB(0, 0, 0));
        return m_brush;
    }
    if (nCtlColor == CTLCOLOR_DLG)
        return m_brush;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
