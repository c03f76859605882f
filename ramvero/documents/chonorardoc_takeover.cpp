#include "ramvero/documents/chonorardoc.h"

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/cexception.h"
#include "platform/mfc-core/cfile.h"
#include "platform/mfc-ui/afxres.h"
#include "platform/mfc-ui/cfiledialog.h"
#include "platform/mfc-ui/cwaitcursor.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/calc/ccalcdatabaukosten.h"
#include "ramvero/documents/cdatabaukosten.h"
#include "ramvero/resource.h"

#include <memory>

void CHonorarDoc::TakeOverCostEstimate()
{
    CFileDialog dialog(true, ".rbk", QString(), OFN_HIDEREADONLY,
                       "Baukosten-Dokument (*.rbk)|*.rbk|Alle Programm-Dateien (*.r*)|*.r*|Alle Dateien (*.*)|*.*||");
    if (dialog.DoModal() != IDOK)
        return;
    const QString path = dialog.GetPathName();
    const CString shownPath(path);

    // What the cost estimate's file holds before its four row prices, which play no part here.
    std::unique_ptr<CDataBaukosten> record;
    SWaehrungInf fileCurrency;
    SProjektAngaben projekt;
    try {
        CFile file(path, CFile::modeRead);
        if (file.GetLength() == 0) {
            ShowMessageDlgEx("Die Datei \"" + shownPath + "\" ist fehlerhaft!", MB_OK, MB_ICONEXCLAMATION, 0);
            return;
        }
        CWaitCursor wait;
        CArchive archive(&file, CArchive::load);
        record = archive.ReadObject<CDataBaukosten>();
        fileCurrency.Read(archive);
        projekt.Read(archive);
    } catch (const CException &) {
        ShowMessageDlgEx("Fehler beim übernehmen der Daten aus: " + shownPath, MB_OK, MB_ICONEXCLAMATION, 0);
        return;
    }

    CRamveroApp *app = App();
    if (!app || !g_pSettings)
        return;
    app->ReconcileDocCurrency(fileCurrency);
    CCalcDataBaukosten costs;
    costs.Calc(*record, fileCurrency.m_nID, *app, *g_pSettings);
    double building = costs.m_dKG300;
    double installations = costs.m_dKG400;
    if (!fileCurrency.IsEqual(m_waehrung)) {
        if (ShowMessageDlgExId(IDS_WAEHRUNG_UMRECHNEN_BAUKOSTEN, MB_YESNO, MB_ICONQUESTION, 0) == IDYES) {
            building = app->ConvertCurrency(building, fileCurrency.m_nID, m_waehrung.m_nID);
            installations = app->ConvertCurrency(installations, fileCurrency.m_nID, m_waehrung.m_nID);
        } else {
            m_waehrung = fileCurrency;
        }
    }
    SetCurrencyHints();
    m_projekt = projekt;
    FillProjekt();
    SetNumber(IDC_KB_BAUWERK, building);
    SetNumber(IDC_KB_TECHNIK, installations);
    ShowMessageDlgEx("Die Daten wurden aus \"" + shownPath + "\" übernommen.", MB_OK, MB_ICONINFORMATION, 0);
}
