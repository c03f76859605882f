#include "ramvero/documents/certragdoc.h"

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-core/cexception.h"
#include "platform/mfc-core/cfile.h"
#include "platform/mfc-ui/cwaitcursor.h"
#include "platform/ui/filedialog.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/calc/ccalcdatabaukosten.h"
#include "ramvero/controls/ccomboboxex2.h"
#include "ramvero/documents/cdatabaukosten.h"
#include "ramvero/resource.h"

namespace {

// An open-dialog filter of the form "Name (*.x)|*.x|...||" as Qt's "Name (*.x);;...".
QStringList qtFilters(const char *filter)
{
    const QStringList parts = QString::fromUtf8(filter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = QStringLiteral("(%1)").arg(parts.at(i + 1));
        filters << (parts.at(i).endsWith(pattern) ? parts.at(i) : parts.at(i) + QLatin1Char(' ') + pattern);
    }
    return filters;
}

CString quoted(const QString &path)
{
    return "\"" + CString(path) + "\"";
}

} // namespace

bool CErtragDoc::TakeOverCostEstimate()
{
    CRamveroApp *app = App();
    if (!app || !g_pSettings)
        return true;
    platform::ui::FileRequest request;
    request.kind = platform::ui::FileDialogKind::Open;
    request.parent = app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    const QStringList filters = qtFilters(m_art.takeOverFilter);
    request.filter = filters.join(QStringLiteral(";;"));
    request.selectedFilter = filters.value(0);
    request.defaultSuffix = QStringLiteral("rbk");
    const platform::ui::FileAnswer answer = platform::ui::FileDialog::ask(request);
    if (answer.paths.isEmpty())
        return true;
    const QString path = answer.paths.first();
    try {
        return TakeOverFrom(path);
    } catch (const CException &) {
        ShowMessageDlgEx("Fehler beim übernehmen der Daten aus: " + CString(path), MB_OK, MB_ICONEXCLAMATION, 0);
        return true;
    }
}

bool CErtragDoc::TakeOverFrom(const QString &path)
{
    CRamveroApp *app = App();
    CFile file(path, CFile::modeRead);
    if (file.GetLength() == 0) {
        ShowMessageDlgEx("Die Datei " + quoted(path) + " ist fehlerhaft!", MB_OK, MB_ICONEXCLAMATION, 0);
        return true;
    }
    CDataBaukosten record;
    SWaehrungInf currency;
    SProjektAngaben projekt;
    {
        CWaitCursor wait;
        CArchive archive(&file, CArchive::load);
        record.Copy(*archive.ReadObject<CDataBaukosten>());
        currency.Read(archive);
        projekt.Read(archive);
    }
    m_projekt = projekt;
    app->ReconcileDocCurrency(currency);
    CCalcDataBaukosten cost;
    cost.Calc(record, currency.m_nID, *app, *g_pSettings);
    double totalCost = cost.m_dGesamt;
    if (!currency.IsEqual(m_waehrung)) {
        if (ShowMessageDlgExId(IDS_WAEHRUNG_UMRECHNEN_BAUKOSTEN, MB_YESNO, MB_ICONQUESTION, 0) == IDYES) {
            totalCost = app->ConvertCurrency(totalCost, currency.m_nID, m_waehrung.m_nID);
        } else {
            ClearLists();
            m_waehrung = currency;
            if (!LoadIniSection())
                return false;
        }
    }
    FillFromCostEstimate(record, totalCost);
    file.Close();
    ShowMessageDlgEx("Die Daten wurden aus " + quoted(path) + " übernommen.", MB_OK, MB_ICONINFORMATION, 0);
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
