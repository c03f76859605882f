/*
 * Lists the currencies, lets the user choose the active one, change a factor or restore the
 * defaults. The array and the list rows mirror each other: LoadRows rebuilds the rows from the
 * array and SaveRows rebuilds the array from the rows. The handlers therefore call SaveRows first,
 * look up the selected currency by its id, change the array or the active id and call LoadRows. A
 * pointer into the array is good only until the next SaveRows.
 */
#include "ramvero/dialogs/cwaehrungdlg.h"

#include "platform/mfc-core/numbertext.h"
#include "platform/mfc-ui/cdataexchange.h"
#include "platform/mfc-ui/ddx.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/currencydefaults.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/dialogs/cwaehrungaddeditdlg.h"
#include "ramvero/dialogs/palebrush.h"
#include "ramvero/dialogs/stringtodouble.h"
#include "ramvero/resource.h"

namespace {

void showMessage(UINT id)
{
    ShowMessageDlgExId(id, MB_OK, MB_ICONEXCLAMATION, 0);
}

} // namespace

CWaehrungDlg::CWaehrungDlg(CWnd *parent) : CDialog(IDD_WAEHRUNG, parent), m_brush(PaleBrush::Colour())
{
    MapCommand(IDC_ALS_AKTUELLE_WAEHRUNG, &CWaehrungDlg::OnAktuelleWaehrung);
    MapCommand(IDC_WERT_AENDERN, &CWaehrungDlg::OnWertAendern);
    MapCommand(IDC_WAEHRUNG_ZURUECKSETZEN, &CWaehrungDlg::OnReset);
}

void CWaehrungDlg::DoDataExchange(CDataExchange *pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WAEHRUNG_LISTE, m_lstWaehrungen);
    // Columns and buttons are set up once, after DDX_Control has attached the list and before
    // LoadRows needs its columns.
    if (m_bFirstExchange) {
        m_bFirstExchange = false;
        m_btnOK.SubclassDlgItem(IDOK, this);
        m_btnCancel.SubclassDlgItem(IDCANCEL, this);
        m_btnReset.SubclassDlgItem(IDC_WAEHRUNG_ZURUECKSETZEN, this);
        m_btnWertAendern.SubclassDlgItem(IDC_WERT_AENDERN, this);
        m_btnAktuell.SubclassDlgItem(IDC_ALS_AKTUELLE_WAEHRUNG, this);
        CRect client;
        m_lstWaehrungen.GetClientRect(&client);
        // The visible columns take two, three and one sixth: a width of 600 gives 200, 300 and
        // 100.
        const int sixth = client.Width() / 6;
        m_lstWaehrungen.InsertColumn(NameColumn, "Währung", LVCFMT_LEFT, sixth * 2);
        m_lstWaehrungen.InsertColumn(TitleColumn, "Titel", LVCFMT_LEFT, sixth * 3);
        m_lstWaehrungen.InsertColumn(FactorColumn, "1 EUR =", LVCFMT_LEFT, sixth);
        // The ids stay readable for the handlers without being shown.
        m_lstWaehrungen.InsertColumn(IdColumn, "ID", LVCFMT_LEFT, 0);
        // One kind for each column, in the order in which the columns were inserted.
        m_lstWaehrungen.m_arrColumnKinds << CListCtrlEx::TextColumn << CListCtrlEx::TextColumn
                                         << CListCtrlEx::NumericColumn << CListCtrlEx::NumericColumn;
        // Remembers the currency that was active when the dialog opened. Later choices do not move
        // it, and OnWertAendern refuses to change its factor.
        m_nInUseId = m_nAktuelleWaehrung;
    }
    if (pDX->m_bSaveAndValidate)
        SaveRows();
    else
        LoadRows();
}

void CWaehrungDlg::LoadRows()
{
    // Without this, each reload would add the currencies to the rows already there.
    m_lstWaehrungen.DeleteAllItems();
    for (int i = 0; i < m_arrWaehrungen.size(); ++i) {
        const SWaehrungInf &currency = m_arrWaehrungen.at(i);
        const int row = m_lstWaehrungen.InsertItem(i, currency.m_strName);
        m_lstWaehrungen.SetItemText(row, TitleColumn, currency.m_strTitle);
        m_lstWaehrungen.SetItemText(row, FactorColumn, DoubleToString(currency.m_dFaktor, true));
        m_lstWaehrungen.SetItemText(row, IdColumn, DoubleToString(currency.m_nID, true));
        // The item data carries the flag for a fixed currency, which has no column, so that
        // SaveRows can restore it.
        m_lstWaehrungen.SetItemData(row, currency.m_bStatik ? 1 : 0);
        if (currency.m_nID == m_nAktuelleWaehrung)
            SetDlgItemText(IDC_AKTUELLE_WAEHRUNG, currency.m_strTitle + " (" + currency.m_strName + ")");
    }
}

// Each currency is rebuilt from its row alone, so a new field of SWaehrungInf would need a place
// in the row as well, or it would be lost here. The array takes the order of the rows.
void CWaehrungDlg::SaveRows()
{
    m_arrWaehrungen.clear();
    for (int row = 0; row < m_lstWaehrungen.GetItemCount(); ++row) {
        m_arrWaehrungen.append(SWaehrungInf(m_lstWaehrungen.GetItemText(row, NameColumn),
                                            m_lstWaehrungen.GetItemText(row, TitleColumn),
                                            StringToDouble(m_lstWaehrungen.GetItemText(row, FactorColumn), true),
                                            int(NumberText::Atol(m_lstWaehrungen.GetItemText(row, IdColumn))),
                                            m_lstWaehrungen.GetItemData(row) != 0));
    }
}

// Returns a pointer into m_arrWaehrungen, or null after a message when no row is selected. An id
// that the array does not hold gives null without a message.
SWaehrungInf *CWaehrungDlg::SelectedCurrency()
{
    const int row = m_lstWaehrungen.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        showMessage(IDS_KEINE_WAEHRUNG);
        return nullptr;
    }
    const int id = int(NumberText::Atol(m_lstWaehrungen.GetItemText(row, IdColumn)));
    for (SWaehrungInf &currency : m_arrWaehrungen) {
        if (currency.m_nID == id)
            return &currency;
    }
    return nullptr;
}

void CWaehrungDlg::OnAktuelleWaehrung()
{
    SaveRows();
    const SWaehrungInf *currency = SelectedCurrency();
    // Choosing the currency that is already active changes nothing and needs no reload.
    if (!currency || currency->m_nID == m_nAktuelleWaehrung)
        return;
    m_nAktuelleWaehrung = currency->m_nID;
    LoadRows();
}

// Fixed currencies and the one active at opening are refused with a message each. A currency that
// was made active since then can still be changed, because the test uses m_nInUseId and not
// m_nAktuelleWaehrung.
void CWaehrungDlg::OnWertAendern()
{
    SaveRows();
    SWaehrungInf *currency = SelectedCurrency();
    if (!currency)
        return;
    if (currency->m_bStatik) {
        showMessage(IDS_WAEHRUNG_FEST);
        return;
    }
    if (currency->m_nID == m_nInUseId) {
        showMessage(IDS_WAEHRUNG_IN_BENUTZUNG);
        return;
    }
    CWaehrungAddEditDlg value(this);
    // The false here and in StringToDouble below selects the same text form, with a decimal point,
    // which the value dialog takes and returns; the list columns use true.
    value.m_strFaktor = DoubleToString(currency->m_dFaktor, false);
    value.m_strName = currency->m_strName;
    value.m_strTitel = currency->m_strTitle;
    value.m_bLocked = true;
    if (value.DoModal() == IDOK) {
        currency->m_dFaktor = StringToDouble(value.m_strFaktor, false);
        currency->m_strName = value.m_strName;
        currency->m_strTitle = value.m_strTitel;
    }
    LoadRows();
}

void CWaehrungDlg::OnReset()
{
    SaveRows();
    if (ShowMessageDlgExId(IDS_VORGABE_ZURUECKSETZEN, MB_YESNO, MB_ICONEXCLAMATION, 0) != IDYES)
        return;
    CurrencyDefaults defaults;
    // Read into a separate object, so the list and the active currency stay as they are if the
    // defaults cannot be read.
    if (!g_pSettings || !defaults.Read(*g_pSettings)) {
        showMessage(IDS_RMVINI_LESEFEHLER);
        return;
    }
    m_arrWaehrungen = defaults.m_arrWaehrungen;
    m_nAktuelleWaehrung = defaults.m_nAktuell;
    LoadRows();
}

// Enter arrives here whichever control has the focus, so the focus decides what it means. In the
// list the selection is tested beforehand, so that SelectedCurrency does not show its message
// while the dialog is closing.
void CWaehrungDlg::OnOK()
{
    // Enter while Cancel has the focus cancels.
    if (GetFocus() == &m_btnCancel) {
        OnCancel();
        return;
    }
    // Enter in the list takes its highlighted row as the active currency.
    if (GetFocus() == &m_lstWaehrungen && m_lstWaehrungen.GetNextItem(-1, LVNI_SELECTED) >= 0) {
        // The array must match the rows before the id is looked up in it.
        SaveRows();
        if (const SWaehrungInf *currency = SelectedCurrency())
            m_nAktuelleWaehrung = currency->m_nID;
    }
    // As in MFC, the base class runs the saving exchange before it closes the dialog, which brings
    // the rows into m_arrWaehrungen for the caller.
    CDialog::OnOK();
}

HBRUSH CWaehrungDlg::OnCtlColor(CCtlColorDC *pDC, CWnd *pWnd, UINT nCtlColor)
{
    // The pale brush comes first; the base class is asked when PaleBrush returns none.
    const HBRUSH brush = PaleBrush::CtlColor(pDC, nCtlColor, m_brush);
    return brush.style() != Qt::NoBrush ? brush : CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
