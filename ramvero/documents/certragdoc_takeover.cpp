/*
 * Fills the form from a saved cost estimate. The chosen file is read and calculated in its own
 * currency; then either the total is converted or the document changes to the currency of the
 * file. The numbers go into the controls, not the record, which gets them with the next
 * CollectInputs. The result is false only when the lists cannot be loaded again; a cancelled
 * dialog or a file that cannot be read gives true and changes nothing.
 */
#include "ramvero/documents/certragdoc.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cfiledialog.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/calc/ccalcdatabaukosten.h"
#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/documents/sbaukostendatei.h"
#include "ramvero/resource.h"

bool CErtragDoc::TakeOverCostEstimate()
{
    CRamveroApp *app = App();
    if (!app || !g_pSettings)
        return true;
    CFileDialog dialog(true, ".rbk", QString(), OFN_HIDEREADONLY, m_art.takeOverFilter);
    if (dialog.DoModal() != IDOK)
        return true;
    const QString path = dialog.GetPathName();
    SBaukostenDatei estimate;
    if (!estimate.Read(path))
        return true;

    m_projekt = estimate.m_projekt;
    SWaehrungInf &fileCurrency = estimate.m_waehrung;
    // Done before the calculation, the comparison and the conversion, since all three use this
    // currency.
    app->ReconcileDocCurrency(fileCurrency);
    CCalcDataBaukosten cost;
    cost.Calc(estimate.m_record, fileCurrency.m_nID, *app, *g_pSettings);
    double totalCost = cost.m_dGesamt;
    if (!fileCurrency.IsEqual(m_waehrung)) {
        if (ShowMessageDlgExId(IDS_WAEHRUNG_UMRECHNEN_BAUKOSTEN, MB_YESNO, MB_ICONQUESTION, 0) == IDYES) {
            totalCost = app->ConvertCurrency(totalCost, fileCurrency.m_nID, m_waehrung.m_nID);
        } else {
            // LoadIniSection appends to the lists, so the old entries have to go first.
            ClearLists();
            m_waehrung = fileCurrency;
            if (!LoadIniSection())
                return false;
        }
    }
    FillFromCostEstimate(estimate.m_record, totalCost);
    ShowMessageDlgEx("Die Daten wurden aus \"" + CString(path) + "\" übernommen.", MB_OK, MB_ICONINFORMATION, 0);
    return true;
}

// Equity, the rates and the prices are not part of a cost estimate and keep their defaults.
void CErtragDoc::FillFromCostEstimate(const CDataBaukosten &record, double totalCost)
{
    FillProjekt();
    SetNumber(IDC_GESAMTKOSTEN, totalCost);
    SetNumber(IDC_ERTRAG_HAUPTNUTZFLAECHE, record.m_dHauptnutzflaeche);
    for (UINT row = 0; row < 4; ++row) {
        const CString &name = record.m_strNutzTyp[row];
        if (CComboBoxEx2 *useTypes = List(IDC_NUTZTYP_A + row)) {
            // The list shows the free use type under the joker name, so a search for the record's
            // own name is no use here.
            if (IsFreeUseType(name))
                useTypes->SelectDefault();
            else
                useTypes->SelectString(-1, name);
        }
        if (CComboBoxEx2 *shares = List(IDC_ANTEIL_A + row))
            shares->SelectByInt(record.m_nutzung[row].m_nAnteil, m_arrAnteilWerte);
    }
    SetNumber(IDC_STELLPLAETZE, record.m_dNeueStellplaetze);
}
