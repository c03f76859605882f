/*
 * Takes the costs m_dKG300 and m_dKG400 of a saved estimate into the two fields of the cost
 * calculation. Until the file is read and the application is there, a return leaves the document
 * unchanged. The numbers go only into the form; OnNewDocument collects them into the record
 * afterwards.
 */
#include "ramvero/documents/chonorardoc.h"

#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cfiledialog.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/calc/ccalcdatabaukosten.h"
#include "ramvero/documents/sbaukostendatei.h"
#include "ramvero/resource.h"

void CHonorarDoc::TakeOverCostEstimate()
{
    CFileDialog dialog(true, ".rbk", QString(), OFN_HIDEREADONLY,
                       "Baukosten-Dokument (*.rbk)|*.rbk|Alle Programm-Dateien (*.r*)|*.r*|Alle Dateien (*.*)|*.*||");
    if (dialog.DoModal() != IDOK)
        return;
    const QString path = dialog.GetPathName();
    SBaukostenDatei estimate;
    if (!estimate.Read(path))
        return;

    CRamveroApp *app = App();
    if (!app || !g_pSettings)
        return;
    SWaehrungInf &fileCurrency = estimate.m_waehrung;
    app->ReconcileDocCurrency(fileCurrency);
    CCalcDataBaukosten costs;
    // Calculated in the currency of the file; the two results are converted afterwards if the user
    // agrees.
    costs.Calc(estimate.m_record, fileCurrency.m_nID, *app, *g_pSettings);
    double building = costs.m_dKG300;
    double installations = costs.m_dKG400;
    if (!fileCurrency.IsEqual(m_waehrung)) {
        if (ShowMessageDlgExId(IDS_WAEHRUNG_UMRECHNEN_BAUKOSTEN, MB_YESNO, MB_ICONQUESTION, 0) == IDYES) {
            building = app->ConvertCurrency(building, fileCurrency.m_nID, m_waehrung.m_nID);
            installations = app->ConvertCurrency(installations, fileCurrency.m_nID, m_waehrung.m_nID);
        } else {
            // The amounts stay as they are and the document takes over the file's currency, even
            // if it is neither mark nor euro.
            m_waehrung = fileCurrency;
        }
    }
    // The currency is settled only now, so the hints are renewed here.
    SetCurrencyHints();
    m_projekt = estimate.m_projekt;
    FillProjekt();
    SetNumber(IDC_KB_BAUWERK, building);
    SetNumber(IDC_KB_TECHNIK, installations);
    ShowMessageDlgEx("Die Daten wurden aus \"" + CString(path) + "\" übernommen.", MB_OK, MB_ICONINFORMATION, 0);
}
