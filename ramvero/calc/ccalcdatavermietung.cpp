/*
 * Works out a year of renting: the rents come from the base class, the costs partly from the
 * record and partly from the presets. Administration and rent loss are shares of the rents, so the
 * rents must be known before them.
 */
#include "ramvero/calc/ccalcdatavermietung.h"

#include "fees/roundtounit.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "ramvero/calc/presetlists.h"
#include "ramvero/documents/cdatavermietung.h"

namespace {

constexpr int presetCurrencyId = 2;
// Interest and repayment are charged on the borrowed part plus five percent.
constexpr double financingFactor = 1.05;

struct RentShares {
    double verwaltung = 0;
    double mietausfall = 0;
};

RentShares rentSharesOf(const CSettings &settings)
{
    RentShares shares;
    // GetPercentages fills eight values at once; the first six are not needed here.
    double unused[6];
    settings.GetPercentages(unused[0], unused[1], unused[2], unused[3], unused[4], unused[5], shares.verwaltung,
                            shares.mietausfall);
    return shares;
}

} // namespace

void CCalcDataVermietung::Calc(const CDataVermietung &input, int currencyId, const CRamveroApp &app,
                               const CSettings &settings)
{
    const RentShares shares = rentSharesOf(settings);
    const double total = input.m_dGesamtkosten;

    CalcNutzen(input, 12);
    // With a total of 1000000, equity of 200000 and a rate of 60 (6 percent), this is 800000 *
    // 1.05 * 0.06 = 50400.
    m_dZins = RoundToUnit((total - input.m_dEigenkapital) * financingFactor * input.m_nZinssatz / s_perMille);
    // The maintenance preset is converted into the document's currency without the price index.
    const double maintenancePerSqm = PresetLists::MaintenancePrices(settings).value(0);
    m_dInstandhaltung = RoundToUnit(app.ConvertCurrency(maintenancePerSqm, presetCurrencyId, currencyId)
                                    * input.m_dHauptnutzflaeche);
    // The shares are fractions, not percentages: 0.03 of 100000 is 3000.
    m_dVerwaltung = RoundToUnit(m_dNutzenSumme * shares.verwaltung);
    m_dMietausfall = RoundToUnit(m_dNutzenSumme * shares.mietausfall);
    m_dKostenSumme = m_dInstandhaltung + m_dZins + m_dVerwaltung + m_dMietausfall + m_dEKZins;
    m_dSumme = m_dNutzenSumme - m_dKostenSumme;
    // Unlike the sale, this relates the gross rents, not the surplus, to the total cost.
    m_dRendite = m_dNutzenSumme * 100 / (total + s_divisorOffset);
    // 1500000 against yearly rents of 100000 gives 15. Without rents the tiny divisor makes the
    // factor enormous, which RentFactorVerdict reports as not assessable.
    m_dMietfaktor = RoundToUnit(total / (m_dNutzenSumme + s_divisorOffset));
}

void CCalcDataVermietung::CopyResults(const CCalcDataVermietung &other)
{
    *this = other;
}
