/*
 * Calculates with the currency list and the building price index, and carries both between the
 * registry and the members. An amount is converted by dividing it by the quotient of two factors
 * found by id; a preset price is first raised by a base year factor and the index, then converted
 * the same way. The state must be read before the calculations can use it. Reading and writing
 * share the same registry value names, so the two sides have to change together.
 */
#include "ramvero/app/cramveroapp.h"

#include "platform/mfc-core/numbertext.h"
#include "platform/registry/cregkey.h"
#include "ramvero/app/csettings.h"
#include "ramvero/app/currencydefaults.h"
#include "ramvero/app/showmessagedlgex.h"
#include "ramvero/dialogs/cwaehrungaddeditdlg.h"
#include "ramvero/resource.h"

#include <QDateTime>

#include <cstdlib>

using platform::registry::ERROR_SUCCESS;

namespace {

// The currency in which the preset prices are stated.
constexpr int presetCurrencyId = 2;
// Raises a price from the level of base year 1, whose factor is 1.0, to that of base year 2.
constexpr double year2Factor = 1.24528954191876;
// The way back uses three more digits for base year 3, so the two directions are not exact
// inverses of each other.
constexpr double year3Factor = 1.4347539;
constexpr double year3FactorInverse = 1.434753965;

// Years other than 2 and 3 count as year 1, just as in SelectedIndexValue, so factor and index
// belong to the same year. The caller passes the year 3 factor because it differs between the two
// directions.
double baseYearFactor(int year, double year3)
{
    return year == 2 ? year2Factor : year == 3 ? year3 : 1.0;
}

// The value dialog for a document's currency: only its factor can be changed, and it must be
// answered.
void askFactor(SWaehrungInf &doc)
{
    CWaehrungAddEditDlg dialog(AfxGetMainWnd());
    dialog.m_strFaktor = NumberText::FormatFixed(doc.m_dFaktor);
    dialog.m_strName = doc.m_strName;
    dialog.m_strTitel = doc.m_strTitle;
    dialog.m_bLocked = true;
    dialog.m_bNoCancel = true;
    dialog.DoModal();
    // Taken over without looking at DoModal's result, since the dialog leaves no way to decline.
    doc.m_dFaktor = NumberText::Atof(dialog.m_strFaktor);
    doc.m_strName = dialog.m_strName;
    doc.m_strTitle = dialog.m_strTitel;
}

// Index 0 and field "Name" give "WA_0_Name".
QString currencyValue(int index, const char *field)
{
    return QStringLiteral("WA_%1_%2").arg(index).arg(QLatin1String(field));
}

} // namespace

// These fallbacks apply once ReadPriceIndex has run; the initial values in the class hold only
// until then.
const CRamveroApp::PriceIndexValue CRamveroApp::s_priceIndexValues[3] = {
    {"BI_Year1Value", "168.18", &CRamveroApp::m_dBIYear1Value},
    {"BI_Year2Value", "135.01", &CRamveroApp::m_dBIYear2Value},
    {"BI_Year3Value", "124.4", &CRamveroApp::m_dBIYear3Value},
};

// The result points into m_arrWaehrungen and must not be kept across a change of the list, such as
// the append in ReconcileDocCurrency.
const SWaehrungInf *CRamveroApp::FindCurrency(int id) const
{
    for (const SWaehrungInf &currency : m_arrWaehrungen) {
        if (currency.m_nID == id)
            return &currency;
    }
    return nullptr;
}

const SWaehrungInf *CRamveroApp::GetActiveCurrency() const
{
    if (const SWaehrungInf *active = FindCurrency(m_nWACur))
        return active;
    return m_arrWaehrungen.isEmpty() ? nullptr : &m_arrWaehrungen.first();
}

double CRamveroApp::GetConversionFactor(int idA, int idB) const
{
    double factorA = 0;
    double factorB = 0;
    // Runs to the end without stopping at a match, so of two entries with one id the later counts,
    // whereas FindCurrency takes the earlier.
    for (const SWaehrungInf &currency : m_arrWaehrungen) {
        if (currency.m_nID == idA)
            factorA = currency.m_dFaktor;
        if (currency.m_nID == idB)
            factorB = currency.m_dFaktor;
    }
    // Factors 2 and 4 give 0.5. A missing currency leaves its factor at 0, so callers need to test
    // for 0 only.
    return factorB != 0 ? factorA / factorB : 0;
}

double CRamveroApp::ConvertCurrency(double value, int from, int to) const
{
    const double factor = GetConversionFactor(from, to < 0 ? m_nWACur : to);
    // With factor 2 for `from` and 1 for `to`, the quotient is 2 and an amount of 10 becomes 5.
    return factor != 0 ? value / factor : value;
}

double CRamveroApp::SelectedIndexValue() const
{
    return m_nBISelYear == 2 ? m_dBIYear2Value : m_nBISelYear == 3 ? m_dBIYear3Value : m_dBIYear1Value;
}

double CRamveroApp::GetIndexFactor(double x, int currency) const
{
    // For x = 100, base year 3 and index 124 this is 1.4347539 * 100 * 1.24, about 177.91; a
    // conversion factor of 2 then halves it.
    const double scaled = baseYearFactor(m_nBISelYear, year3Factor) * x * (SelectedIndexValue() / 100);
    const double factor = GetConversionFactor(presetCurrencyId, currency);
    return factor != 0 ? scaled / factor : scaled;
}

double CRamveroApp::GetIndexFactorInverse(double x, int currency) const
{
    const double index = SelectedIndexValue();
    // The index is a divisor below.
    if (index == 0)
        return x;
    const double factor = GetConversionFactor(presetCurrencyId, currency);
    // Undoes GetIndexFactor step by step: 177.91 at base year 3 and index 124 gives about 100
    // again. An unusable currency counts as factor 1.0, matching the unconverted result there.
    return (factor != 0 ? factor : 1.0) * x * 100 / baseYearFactor(m_nBISelYear, year3FactorInverse) / index;
}

bool CRamveroApp::ReadCurrencies(CRegKey &settingsKey, CSettings &settings)
{
    m_arrWaehrungen.clear();
    // Stays 0 when WA_Count is missing; the loop is then skipped and the defaults are used.
    CRegKey::DWORD count = 0;
    settingsKey.QueryDWORD(QStringLiteral("WA_Count"), count);
    for (CRegKey::DWORD i = 0; i < count; ++i) {
        SWaehrungInf currency;
        QString text;
        if (settingsKey.ReadString(currencyValue(int(i), "Name"), text) == ERROR_SUCCESS)
            currency.m_strName = CString(text);
        text.clear();
        if (settingsKey.ReadString(currencyValue(int(i), "Title"), text) == ERROR_SUCCESS)
            currency.m_strTitle = CString(text);
        text.clear();
        settingsKey.ReadString(currencyValue(int(i), "Faktor"), text);
        currency.m_dFaktor = NumberText::Atof(CString(text));
        CRegKey::DWORD number = 0;
        if (settingsKey.QueryDWORD(currencyValue(int(i), "ID"), number) == ERROR_SUCCESS)
            currency.m_nID = int(number);
        if (settingsKey.QueryDWORD(currencyValue(int(i), "Statik"), number) == ERROR_SUCCESS)
            currency.m_bStatik = number != 0;
        // Entries without a positive id are dropped; if none remains, the defaults of rmv.ini take
        // over below.
        if (currency.m_nID > 0)
            m_arrWaehrungen.append(currency);
    }
    CRegKey::DWORD id = 0;
    if (settingsKey.QueryDWORD(QStringLiteral("WA_Cur"), id) == ERROR_SUCCESS)
        m_nWACur = int(id);
    if (settingsKey.QueryDWORD(QStringLiteral("WA_Bez"), id) == ERROR_SUCCESS)
        m_nWABez = int(id);
    return !m_arrWaehrungen.isEmpty() || ReadCurrencyDefaults(settings);
}

bool CRamveroApp::ReadCurrencyDefaults(CSettings &settings)
{
    CurrencyDefaults defaults;
    // On failure the list and both ids stay untouched. On success they are replaced together,
    // because the ids refer to entries of this list.
    if (!defaults.Read(settings))
        return false;
    m_arrWaehrungen += defaults.m_arrWaehrungen;
    m_nWACur = defaults.m_nAktuell;
    m_nWABez = defaults.m_nStandard;
    return true;
}

void CRamveroApp::ReadPriceIndex(CRegKey &settingsKey)
{
    for (const PriceIndexValue &value : s_priceIndexValues) {
        QString text;
        // An empty text is treated like a missing value, so it does not end up as an index of 0.
        if (settingsKey.ReadString(QLatin1String(value.name), text) != ERROR_SUCCESS || text.isEmpty())
            text = QLatin1String(value.fallback);
        this->*value.member = NumberText::Atof(CString(text));
    }
    CRegKey::DWORD year = 0;
    settingsKey.QueryDWORD(QStringLiteral("BI_SelYear"), year);
    // A missing or zero selection means base year 3.
    m_nBISelYear = year == 0 ? 3 : int(year);
}

void CRamveroApp::WriteCurrenciesAndIndex(CRegKey &settingsKey) const
{
    // ReadCurrencies stops at this count. When the list shrinks from five entries to three, the
    // values of WA_3 and WA_4 stay in the registry but are not read.
    settingsKey.SetDWORD(QStringLiteral("WA_Count"), CRegKey::DWORD(m_arrWaehrungen.size()));
    for (int i = 0; i < m_arrWaehrungen.size(); ++i) {
        const SWaehrungInf &currency = m_arrWaehrungen.at(i);
        settingsKey.SetString(currencyValue(i, "Name"), currency.m_strName.ToQString());
        settingsKey.SetString(currencyValue(i, "Title"), currency.m_strTitle.ToQString());
        settingsKey.SetString(currencyValue(i, "Faktor"), NumberText::FormatFixed(currency.m_dFaktor).ToQString());
        settingsKey.SetDWORD(currencyValue(i, "ID"), CRegKey::DWORD(currency.m_nID));
        settingsKey.SetDWORD(currencyValue(i, "Statik"), currency.m_bStatik ? 1 : 0);
    }
    settingsKey.SetDWORD(QStringLiteral("WA_Cur"), CRegKey::DWORD(m_nWACur));
    settingsKey.SetDWORD(QStringLiteral("WA_Bez"), CRegKey::DWORD(m_nWABez));
    for (const PriceIndexValue &value : s_priceIndexValues)
        settingsKey.SetString(QLatin1String(value.name), NumberText::FormatFixed(this->*value.member).ToQString());
    settingsKey.SetDWORD(QStringLiteral("BI_SelYear"), CRegKey::DWORD(m_nBISelYear));
}

void CRamveroApp::ReconcileDocCurrency(SWaehrungInf &doc)
{
    int sameName = -1;
    for (int i = 0; i < m_arrWaehrungen.size(); ++i) {
        // An equal entry ends the search even after another entry of the same name was noted.
        if (m_arrWaehrungen.at(i).IsEqual(doc))
            return;
        if (m_arrWaehrungen.at(i).m_strName == doc.m_strName)
            sameName = i;
    }
    if (sameName >= 0) {
        SWaehrungInf &entry = m_arrWaehrungen[sameName];
        // With the same name and factor but some other difference, the document's record is taken
        // without a message.
        if (entry.m_dFaktor != doc.m_dFaktor) {
            ShowMessageDlgExId(IDS_WAEHRUNG_ANDERER_WERT, MB_OK, MB_ICONEXCLAMATION, 0);
            askFactor(doc);
        }
        // The id is set before the record is copied, so the entry keeps its id and references such
        // as m_nWACur still find it.
        doc.m_nID = entry.m_nID;
        entry = doc;
        return;
    }
    ShowMessageDlgExId(IDS_NEUE_WAEHRUNG, MB_OK, MB_ICONEXCLAMATION, 0);
    askFactor(doc);
    // Unique in practice only, as ids of currencies met in documents have always been.
    doc.m_nID = qint32(quint32(QDateTime::currentSecsSinceEpoch()) + quint32(std::rand()));
    m_arrWaehrungen.append(doc);
}
