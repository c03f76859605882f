/*
 * Shows and edits a price list held by the caller as two parallel lists, names and prices. Each
 * name is matched either to the edit of a fixed use type or, by its prefix, to the one free type;
 * other names are passed over. Loading runs through ShowPrices, saving through CheckPrices and
 * then StorePrices, which writes straight into the caller's lists.
 */
#include "ramvero/dialogs/cpreisedlg.h"

#include "platform/mfc-ui/ddx.h"
#include "ramvero/app/csettings.h"
#include "ramvero/dialogs/fieldcheck.h"
#include "ramvero/dialogs/usetypenames.h"
#include "ramvero/resource.h"

namespace {

const CString jokerPrefix("Joker{}");

bool isJoker(const CString &name)
{
    return name.Left(jokerPrefix.GetLength()) == jokerPrefix;
}

// The edit of a use type, -1 for a name that has none.
int useTypeEdit(const CString &name)
{
    // The position found here also serves as index into m_edtPreise and as offset from the first
    // control ID, so all three must keep the same order.
    for (int i = 0; i < UseTypeNames::count; ++i) {
        if (name == CString(UseTypeNames::names[i]))
            return i;
    }
    return -1;
}

} // namespace

// The page keeps references, so both lists and the name must outlive it.
CPreiseDlg::CPreiseDlg(CStringArray &names, CArray<double> &prices, CString &jokerName)
    : CVoreinstellungenPage(IDD_PREISE), m_arrNamen(names), m_arrPreise(prices), m_strJoker(jokerName)
{
}

bool CPreiseDlg::OnInitDialog()
{
    CVoreinstellungenPage::OnInitDialog();
    ShowActiveCurrencyInUnits();
    return true;
}

void CPreiseDlg::DoDataExchange(CDataExchange *pDX)
{
    CVoreinstellungenPage::DoDataExchange(pDX);
    for (UINT i = 0; i < m_edtPreise.size(); ++i)
        DDX_Control(pDX, IDC_NUTZTYP_PREIS_ERSTER + i, m_edtPreise[i]);
    DDX_Control(pDX, IDC_JOKER_PREIS, m_edtJokerPreis);
    TakeResetButton();
    if (pDX->m_bSaveAndValidate) {
        // Has to come first: a failed check ends the exchange before anything in the caller's
        // lists has changed.
        CheckPrices(pDX);
        StorePrices();
    } else
        ShowPrices(m_arrNamen, m_arrPreise);
}

void CPreiseDlg::ShowPrices(const CStringArray &names, const CArray<double> &prices)
{
    for (int i = 0; i < names.size(); ++i) {
        const CString &name = names.at(i);
        const double shown = PriceShown(prices.value(i));
        const int edit = useTypeEdit(name);
        if (edit >= 0) {
            m_edtPreise[size_t(edit)].SetValue(shown);
        } else if (isJoker(name)) {
            m_edtJokerPreis.SetValue(shown);
            SetDlgItemText(IDC_JOKER_NAME, name.Mid(jokerPrefix.GetLength()));
        }
    }
}

void CPreiseDlg::CheckPrices(CDataExchange *pDX)
{
    // The edit of a use type the presets lack stores nothing and may stay empty.
    for (UINT i = 0; i < m_edtPreise.size(); ++i) {
        const UINT id = IDC_NUTZTYP_PREIS_ERSTER + i;
        if (m_arrNamen.contains(CString(UseTypeNames::names[i])) || !FieldCheck::IsEmpty(pDX, id))
            FieldCheck::Amount(pDX, id, UseTypeNames::names[i]);
    }
    CString jokerName;
    GetDlgItemText(IDC_JOKER_NAME, jokerName);
    // The substitute name serves the message only and is not stored.
    FieldCheck::Amount(pDX, IDC_JOKER_PREIS, jokerName.IsEmpty() ? CString("freier Nutzungstyp") : jokerName);
}

void CPreiseDlg::StorePrices()
{
    CString jokerName;
    GetDlgItemText(IDC_JOKER_NAME, jokerName);
    const double jokerPrice = PriceStored(m_edtJokerPreis.GetValue());
    // Both lists stay parallel.
    m_arrPreise.resize(m_arrNamen.size());
    // Only the first free entry takes the name and price; with none in the list, one is appended
    // below.
    bool jokerStored = false;
    for (int i = 0; i < m_arrNamen.size(); ++i) {
        const int edit = useTypeEdit(m_arrNamen.at(i));
        if (edit >= 0) {
            m_arrPreise[i] = PriceStored(m_edtPreise[size_t(edit)].GetValue());
        } else if (!jokerStored && isJoker(m_arrNamen.at(i))) {
            m_arrPreise[i] = jokerPrice;
            // The prefix is put back so that isJoker knows the entry again: "Halle" is stored as
            // "Joker{}Halle" and shown as "Halle".
            m_arrNamen[i] = jokerPrefix + jokerName;
            jokerStored = true;
        }
    }
    if (!jokerStored) {
        m_arrNamen.append(jokerPrefix + jokerName);
        m_arrPreise.append(jokerPrice);
    }
    m_strJoker = jokerName;
}

void CPreiseDlg::OnReset()
{
    if (!ConfirmReset())
        return;
    // Local lists take the defaults, so a reset fills the edits but leaves the caller's prices
    // alone until the page is saved.
    CStringArray names;
    CArray<double> prices;
    // Defaults that cannot be read change nothing.
    if (g_pSettings && g_pSettings->LoadNutzTypDefaults(names, prices))
        ShowPrices(names, prices);
}
