/*
 * Runs the life of a cost estimate document: new, open, store, convert, calculate. m_data is the
 * current record, m_dataSaved the copy that tells whether it has changed, and m_calc the last
 * result. Opening goes from the file to the record, through a currency conversion if one is
 * wanted, then to the form and, if the checks pass, to the calculation and the result page.
 */
#include "ramvero/documents/cbaukostendoc.h"

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-ui/ccmdui.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/resource.h"
#include "ramvero/views/cbaukostenoutputview.h"

CBaukostenDoc::CBaukostenDoc() : CRamveroDoc(&CRamveroApp::m_listBaukostenDocs)
{
    MapCommand(ID_BERECHNEN, &CBaukostenDoc::OnBerechnen);
    MapUpdate(ID_BERECHNEN, [](CCmdUI *pCmdUI) { pCmdUI->Enable(true); });
}

CBaukostenDoc::~CBaukostenDoc() = default;

void CBaukostenDoc::Serialize(CArchive &archive)
{
    if (archive.IsStoring()) {
        // The form may hold newer input than the record, so it is collected before writing.
        CollectInputs();
        archive.WriteObject(m_data);
        m_waehrung.Write(archive);
        m_projekt.Write(archive);
        m_zeilenPreise.Write(archive);
        return;
    }
    // The reads must follow the order of the writes above, as the archive is a plain sequence.
    const std::unique_ptr<CDataBaukosten> record = archive.ReadObject<CDataBaukosten>();
    m_data.Copy(*record);
    m_dataSaved.Copy(*record);
    m_waehrung.Read(archive);
    m_projekt.Read(archive);
    m_zeilenPreise.Read(archive);
}

bool CBaukostenDoc::OnNewDocument()
{
    m_bNewDocument = true;
    // LoadIniSection puts the currency's name into a hint, so the currency is settled first.
    TakeActiveCurrency();
    if (!LoadIniSection() || !CDocument::OnNewDocument())
        return false;
    m_strDefaultTitle = GetTitle();
    AcceptFormAsSaved();
    Register();
    return true;
}

bool CBaukostenDoc::OnOpenDocument(const QString &path)
{
    m_bNewDocument = false;
    if (!CDocument::OnOpenDocument(path))
        return false;
    CRamveroApp *app = App();
    const SWaehrungInf *active = app ? app->GetActiveCurrency() : nullptr;
    if (active && ReconcileCurrencyAndAskToConvert(*active))
        ConvertCurrency();
    if (!LoadIniSection()) {
        ShowMessageDlgEx("Fehler beim initialisieren der Views!", MB_OK, MB_ICONEXCLAMATION, 0);
        return false;
    }
    // The lists must be filled by now, because FillInputs selects entries in them; the amounts are
    // already converted.
    FillInputs();
    AcceptFormAsSaved();
    if (CheckInputs())
        Calculate();
    Register();
    return true;
}

bool CBaukostenDoc::IsRecordSaved() const
{
    return m_data.IsEqual(m_dataSaved);
}

void CBaukostenDoc::KeepRecordAsSaved()
{
    m_dataSaved.Copy(m_data);
}

void CBaukostenDoc::ConvertCurrency()
{
    CRamveroApp *app = App();
    const SWaehrungInf *active = app ? app->GetActiveCurrency() : nullptr;
    if (!active)
        return;
    const CDataBaukosten &d = m_data;
    // The demolition, outdoor and artwork prices are left out: they are list values, and their
    // entries are found again by exactly that value.
    ConvertAmounts(m_data.Numbers(),
                   {&d.m_dGrundstueckspreis, &d.m_dEntschaedigung, &d.m_dErschliessung, &d.m_dAbloeseProStellplatz,
                    &d.m_dPreisProQm[0], &d.m_dPreisProQm[1], &d.m_dPreisProQm[2], &d.m_dPreisProQm[3],
                    &d.m_dKostenProNeuemStellplatz},
                   *active);
}

void CBaukostenDoc::Calculate()
{
    CRamveroApp *app = App();
    if (!app || !g_pSettings)
        return;
    m_calc.Calc(m_data, m_waehrung.m_nID, *app, *g_pSettings);
    if (CBaukostenOutputView *view = OutputView())
        view->SetResults(m_calc);
}

CBaukostenOutputView *CBaukostenDoc::OutputView() const
{
    return dynamic_cast<CBaukostenOutputView *>(m_pOutputView);
}
