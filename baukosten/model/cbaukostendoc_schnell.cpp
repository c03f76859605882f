/*
 * Calculates the quick estimate from floor areas, building type, options and region, and holds the
 * region lookup and money format that the detailed estimate uses too. CalcSchnell takes in the
 * inputs, refreshes the region and currency factors, computes the amounts, fills the result texts
 * group by group and picks the tip before it calls UpdateViewData(false).
 */
#include "baukosten/model/cbaukostendoc.h"

#include "baukosten/model/buildingrates.h"
#include "baukosten/model/optionpoints.h"
#include "baukosten/model/percenttext.h"
#include "baukosten/model/quicktips.h"
#include "baukosten/model/regiontable.h"
#include "platform/mfc-core/numbertext.h"

#include <initializer_list>
#include <utility>

namespace {

constexpr double landTransferTaxRate = 0.05;
// A cellar square metre counts as 0.7 of a living one: 70 m² of cellar weigh as much as 49 m² of
// living area.
constexpr double cellarWeight = 0.7;
constexpr double withVat = 1.19;
constexpr double vatRate = 0.19;
constexpr double outdoorRate = 18.92;
constexpr double outdoorSurcharge = 1.089;
constexpr double constructionShare = 0.85;
constexpr double servicesShare = 0.15;
// The three shares add up to 1.19, the same as withVat, so the three parts of the building costs
// sum to the building amount shown above them. Change them together.
constexpr double incidentalShare = 1.19 - 1;

} // namespace

// Turns points into a multiplier: 1400 points give 1.0 and 1380 give 0.8. At 1300 or below the
// result is 0 or negative, and the building costs with it.
double CBaukostenDoc::GetOptionFactor() const
{
    return (OptionPoints::Total(*this) - 1300) / 100.0;
}

// Overwrites the factor from the region number, so a factor loaded from a file lasts only until
// the next calculation.
void CBaukostenDoc::GetRegionFactor()
{
    const RegionTable::Region region = RegionTable::At(m_nRegion);
    m_dRegionFaktor = region.factor;
    m_strRegion = region.name;
}

// Groups the whole part by thousands: 1234567.891 becomes "1.234.567,89 EUR".
CString CBaukostenDoc::FormatMoney(double value) const
{
    // Half a cent up, then cut after the second decimal: "%f" has six.
    const CString fixed = NumberText::FormatFixed(value + 0.005);
    int point = fixed.Find('.');
    if (point < 0)
        point = fixed.GetLength();
    CString text = fixed.Left(point);
    // Works from the right, so an inserted point does not shift the places still to come. The
    // check on '-' keeps -123456 from becoming "-.123.456".
    for (int position = text.GetLength() - 3; position > 0; position -= 3) {
        if (text[position - 1] != '-')
            text.Insert(position, CString("."));
    }
    return text + ',' + fixed.Mid(point + 1, 2) + CString(m_nWaehrung == 1 ? " EUR" : " DM");
}

void CBaukostenDoc::CalcSchnell()
{
    // A field that holds no number it can take was refused: nothing is calculated in its place.
    if (!UpdateViewData(true))
        return;
    GetRegionFactor();
    GetCurrencyFactor();

    const double baseRate = m_dRegionFaktor * BuildingRates::PerSquareMetre(m_strBauwerkstyp) * m_dWaehrungFaktor;
    const double landTransferTax = m_bGrunderwerbsteuer == 1 ? m_nGrundstueck * landTransferTaxRate : 0.0;
    const double broker = PercentText::Parse(m_strMakler) / 100 * m_nGrundstueck;
    const double notary = PercentText::Parse(m_strNotar) / 100 * m_nGrundstueck;
    const double outdoor = m_nFreiflaechen * outdoorRate * outdoorSurcharge * m_dRegionFaktor * m_dWaehrungFaktor;
    // With an option factor of 1, a base rate of 1,000, 70 m² of cellar and 140 m² of living area
    // this is (49,000 + 140,000) × 1.19 = 224,910.
    const double building =
        GetOptionFactor() * (m_nKellerflaeche * baseRate * cellarWeight + baseRate * m_nWohnflaeche) * withVat;
    const double land = m_nGrundstueck + broker + notary + m_nErschliessung + outdoor;
    // The VAT is charged on the building costs although they include it already; every total
    // this program has ever shown rests on that.
    const double vat = (building + broker + notary + outdoor) * vatRate;
    const double taxes = landTransferTax + vat;
    const double total = landTransferTax + vat + land + building;
    const double net = building / withVat;

    using Texts = std::initializer_list<std::pair<CString *, double>>;
    // The lead is the group's own total. If it is not above 0 the whole group is blanked, which
    // also clears texts from an earlier calculation; otherwise a part of 0 is shown as "0,00".
    const auto showGroup = [this](double lead, Texts texts) {
        for (const auto &[member, value] : texts)
            *member = lead > 0 ? FormatMoney(value) : CString();
    };
    showGroup(building, {{&m_strSchnellBaukosten, building},
                         {&m_strSchnellKonstruktion, net * constructionShare},
                         {&m_strSchnellTechnik, net * servicesShare},
                         {&m_strSchnellNebenkosten, net * incidentalShare}});
    showGroup(land, {{&m_strSchnellGrundstueck, land},
                     {&m_strSchnellGrundstueckspreis, m_nGrundstueck},
                     {&m_strSchnellMakler, broker},
                     {&m_strSchnellNotar, notary},
                     {&m_strSchnellErschliessung, m_nErschliessung},
                     {&m_strSchnellFreiflaechen, outdoor}});
    showGroup(taxes, {{&m_strSchnellSteuern, taxes},
                      {&m_strSchnellGrunderwerbsteuer, landTransferTax},
                      {&m_strSchnellUmsatzsteuer, vat}});
    showGroup(total, {{&m_strSchnellGesamt, total}});

    UpdateSchnellTips();
    SetModifiedFlag(true);
    UpdateViewData(false);
}

void CBaukostenDoc::UpdateSchnellTips()
{
    const QuickTips::Tip tip = QuickTips::For(*this);
    m_strSchnellTippText = tip.text;
    m_strSchnellTipp = tip.key;
}
