/*
 * Runs a fee document from creation or opening through calculation to its file. Both ways in set
 * the currency first, then load the lists, fill the form, accept its state as saved and register
 * the document. The calculation works on m_data, so OnBerechnen collects the form before it checks
 * and calculates; the result stays in m_calc and goes to the result page. The limits of the costs
 * are kept in euro and converted to the document's currency for each check.
 */
#include "ramvero/documents/chonorardoc.h"

#include "platform/mfc-core/carchive.h"
#include "platform/mfc-ui/ccmdui.h"
#include "platform/mfc-ui/resources.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/resource.h"
#include "ramvero/views/chonoraroutputview.h"
#include "ramvero/views/cramveroinputview.h"

#include <cmath>

namespace {

// The mark and the euro: the currencies of the two fee tables.
constexpr int markId = 1;
constexpr int euroId = 2;

// The building costs for which the fee scale gives a fee, in euro.
constexpr double lowestCosts = 25000.0;
constexpr double highestCosts = 25000000.0;

// Amounts of far-off currencies exceed the range of an int.
long long whole(double value)
{
    return static_cast<long long>(std::trunc(value));
}

} // namespace

CHonorarDoc::CHonorarDoc() : CRamveroDoc(&CRamveroApp::m_listHonorarDocs)
{
    MapCommand(ID_BERECHNEN, [this] { OnBerechnen(true); });
    MapUpdate(ID_BERECHNEN, [](CCmdUI *pCmdUI) { pCmdUI->Enable(true); });
}

CHonorarDoc::~CHonorarDoc() = default;

// Reading must follow the order of writing: record, currency, project texts. Storing collects the
// form first, so the file gets what is on the screen. Reading leaves the form alone;
// OnOpenDocument fills it afterwards.
void CHonorarDoc::Serialize(CArchive &archive)
{
    if (archive.IsStoring()) {
        CollectInputs();
        archive.WriteObject(m_data);
        m_waehrung.Write(archive);
        m_projekt.Write(archive);
        return;
    }
    const std::unique_ptr<CDataHonorar> record = archive.ReadObject<CDataHonorar>();
    m_data.Copy(*record);
    m_dataSaved.Copy(*record);
    m_waehrung.Read(archive);
    m_projekt.Read(archive);
}

const SWaehrungInf *CHonorarDoc::ConversionTarget() const
{
    CRamveroApp *app = App();
    if (!app)
        return nullptr;
    const SWaehrungInf *active = app->GetActiveCurrency();
    if (active && (active->m_nID == markId || active->m_nID == euroId))
        return active;
    return app->FindCurrency(euroId);
}

bool CHonorarDoc::OnNewDocument()
{
    m_bNewDocument = true;
    // Set before LoadIniSection, which writes the currency's name into the amount fields as their
    // hint.
    if (const SWaehrungInf *target = ConversionTarget())
        m_waehrung = *target;
    if (!LoadIniSection() || !CDocument::OnNewDocument())
        return false;
    m_strDefaultTitle = GetTitle();
    if (ShowMessageDlgExId(IDS_BAUKOSTEN_UEBERNEHMEN, MB_YESNO, MB_ICONQUESTION, 0) == IDYES)
        TakeOverCostEstimate();
    // Comes after the takeover, so the values taken from the estimate belong to the saved state
    // and do not by themselves raise the question about saving.
    AcceptFormAsSaved();
    Register();
    return true;
}

bool CHonorarDoc::OnOpenDocument(const QString &path)
{
    m_bNewDocument = false;
    if (!CDocument::OnOpenDocument(path))
        return false;
    const SWaehrungInf *target = ConversionTarget();
    // The record is converted before the form is filled, so the fields show the new amounts, and
    // AcceptFormAsSaved below takes these as the saved state.
    if (target && ReconcileCurrencyAndAskToConvert(*target))
        ConvertCurrency();
    if (!LoadIniSection()) {
        ShowMessageDlgEx("Fehler beim initialisieren der Views!", MB_OK, MB_ICONEXCLAMATION, 0);
        return false;
    }
    FillInputs();
    AcceptFormAsSaved();
    if (CheckCostRange())
        Calculate();
    Register();
    return true;
}

bool CHonorarDoc::IsRecordSaved() const
{
    return m_data.IsEqual(m_dataSaved);
}

void CHonorarDoc::KeepRecordAsSaved()
{
    m_dataSaved.Copy(m_data);
}

void CHonorarDoc::ConvertCurrency()
{
    CRamveroApp *app = App();
    const SWaehrungInf *target = ConversionTarget();
    if (!app || !target)
        return;
    std::vector<const double *> amounts;
    // Only the fields of the amount table are converted; the values of the option lists do not
    // depend on the currency.
    for (const AmountField &amount : s_amountFields)
        amounts.push_back(&(m_data.*amount.field));
    ConvertAmounts(m_data.Numbers(), amounts, *target);
}

void CHonorarDoc::OnBerechnen(bool showMessages)
{
    // An old result would no longer fit the form, so the page is cleared whenever the calculation
    // does not take place.
    if (!FormHoldsTypedNumbers(showMessages)) {
        ClearResultPage();
        return;
    }
    CollectInputs();
    const auto complain = [this, showMessages](const CString &message) {
        ClearResultPage();
        if (!showMessages)
            return;
        ShowMessageDlgEx(message, MB_OK, MB_ICONEXCLAMATION, 0);
        if (m_pInputView)
            m_pInputView->ScrollToControl(IDC_KB_BAUWERK);
    };
    if (m_data.m_dKostenberechnungBauwerk == 0) {
        complain("Bitte geben Sie mindestens einmal die Baukosten an.\nKosten nach § 4 HOAI ermittelt gem. DIN "
                 "276-1:2008-12:.");
        return;
    }
    if (!IsInCalculationRange()) {
        CRamveroApp *app = App();
        const int id = m_waehrung.m_nID;
        const double lowest = app ? app->ConvertCurrency(lowestCosts, euroId, id) : lowestCosts;
        const double highest = app ? app->ConvertCurrency(highestCosts, euroId, id) : highestCosts;
        CString message;
        // Both limits are cut to whole numbers, the upper one after adding 0.5, which rounds it.
        // If the lower limit converts to 48895.75, the message shows 48895.
        message.Format(Resources::QtString(IDS_HONORAR_FREI).toUtf8().constData(), m_waehrung.m_strName,
                       whole(lowest), m_waehrung.m_strName, whole(highest + 0.5));
        complain(message);
        return;
    }
    Calculate();
}

// The sum of both cost parts counts, with a small tolerance. In euro it accepts 24999.2 to
// 25000000.5. With a converted lower limit of 48895.75 the bound is 48894.95, so the 48895 shown
// in the message is itself accepted.
bool CHonorarDoc::IsInCalculationRange() const
{
    CRamveroApp *app = App();
    if (!app)
        return false;
    const int id = m_waehrung.m_nID;
    const double costs = m_data.m_dKostenberechnungBauwerk + m_data.m_dKostenberechnungTechnik;
    return app->ConvertCurrency(lowestCosts, euroId, id) - 0.8 <= costs
           && costs <= app->ConvertCurrency(highestCosts, euroId, id) + 0.5;
}

bool CHonorarDoc::CheckCostRange() const
{
    // The building part must not be 0 even if the sum is in range: in euro, 24000 and 2000 pass, 0
    // and 30000 do not.
    return m_data.m_dKostenberechnungBauwerk != 0 && IsInCalculationRange();
}

// Uses m_data as it stands, so the caller must have collected and checked it. Without a result
// view m_calc is still updated, and the export reads it from there.
void CHonorarDoc::Calculate()
{
    CRamveroApp *app = App();
    if (!app)
        return;
    m_calc.Calc(m_data, m_waehrung.m_nID, *app);
    if (CHonorarOutputView *view = OutputView())
        view->SetResults(m_calc);
}

CHonorarOutputView *CHonorarDoc::OutputView() const
{
    return dynamic_cast<CHonorarOutputView *>(m_pOutputView);
}
