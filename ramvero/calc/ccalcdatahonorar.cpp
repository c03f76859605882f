/*
 * Turns three pairs of building and technical costs into eligible costs, looks up one full fee for
 * each and splits these fees over the nine work phases by percentage. Calc chooses the fee table
 * and, where needed, wraps the calculation in a currency conversion; CalcWithTable does the
 * arithmetic and knows nothing of currencies. Its steps build on each other: costs, group fees,
 * phase fees with their sum, and last the additional fee, whose surcharges are percentages of that
 * sum. The lists of member pointers let loops run over fields that have separate names.
 */
#include "ramvero/calc/ccalcdatahonorar.h"

#include "fees/eligiblecost.h"
#include "fees/hoaifeetable.h"
#include "fees/roundtounit.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/documents/cdatahonorar.h"

#include <array>

namespace {

constexpr int hoai2013CurrencyId = 2;
constexpr int olderTableCurrencyId = 1;

// The amounts of the record that a currency without a table of its own converts.
constexpr std::array<double CDataHonorar::*, 11> moneyInputs = {
    &CDataHonorar::m_dKostenberechnungBauwerk, &CDataHonorar::m_dKostenberechnungTechnik,
    &CDataHonorar::m_dKostenanschlagBauwerk,   &CDataHonorar::m_dKostenanschlagTechnik,
    &CDataHonorar::m_dKostenfeststellungBauwerk, &CDataHonorar::m_dKostenfeststellungTechnik,
    &CDataHonorar::m_dBesondereLeistungen,     &CDataHonorar::m_dSonstigeLeistungen,
    &CDataHonorar::m_dZusaetzlicheLeistungen,  &CDataHonorar::m_dZeithonorar,
    &CDataHonorar::m_dNebenkosten,
};

// Index 0 is work phase 1, so users of this table subtract 1 from the phase number. The order must
// stay that of the phases.
constexpr std::array<double CCalcDataHonorar::*, 9> phaseFees = {
    &CCalcDataHonorar::m_dH1, &CCalcDataHonorar::m_dH2, &CCalcDataHonorar::m_dH3,
    &CCalcDataHonorar::m_dH4, &CCalcDataHonorar::m_dH5, &CCalcDataHonorar::m_dH6,
    &CCalcDataHonorar::m_dH7, &CCalcDataHonorar::m_dH8, &CCalcDataHonorar::m_dH9,
};

// The amounts of the result that a currency without a table of its own converts back.
constexpr std::array<double CCalcDataHonorar::*, 19> moneyResults = {
    &CCalcDataHonorar::m_dAK14, &CCalcDataHonorar::m_dAK57, &CCalcDataHonorar::m_dAK89,
    &CCalcDataHonorar::m_dH1,   &CCalcDataHonorar::m_dH2,   &CCalcDataHonorar::m_dH3,
    &CCalcDataHonorar::m_dH4,   &CCalcDataHonorar::m_dH5,   &CCalcDataHonorar::m_dH6,
    &CCalcDataHonorar::m_dH7,   &CCalcDataHonorar::m_dH8,   &CCalcDataHonorar::m_dH9,
    &CCalcDataHonorar::m_dH,    &CCalcDataHonorar::m_dBL,   &CCalcDataHonorar::m_dZL,
    &CCalcDataHonorar::m_dSL,   &CCalcDataHonorar::m_dZH,   &CCalcDataHonorar::m_dNK,
    &CCalcDataHonorar::m_dZ,
};

} // namespace

double CCalcDataHonorar::PhaseFee(int phase) const
{
    // A phase outside 1 to 9 makes at() throw std::out_of_range; phase 0 becomes a huge unsigned
    // index and is caught as well.
    return this->*phaseFees.at(phase - 1);
}

void CCalcDataHonorar::Calc(const CDataHonorar &input, int currencyId, const CRamveroApp &app)
{
    if (currencyId == hoai2013CurrencyId) {
        CalcWithTable(input, HoaiFeeTable::Hoai2013());
        return;
    }
    if (currencyId == olderTableCurrencyId) {
        CalcWithTable(input, HoaiFeeTable::Older());
        return;
    }
    CDataHonorar converted(input);
    for (double CDataHonorar::*amount : moneyInputs)
        converted.*amount = app.ConvertCurrency(converted.*amount, currencyId, olderTableCurrencyId);
    CalcWithTable(converted, HoaiFeeTable::Older());
    // m_dUZ, m_dSZ and m_dAB are not converted because they are percentages. Rounding happened in
    // the table's currency, so the amounts converted back need not be whole numbers.
    for (double CCalcDataHonorar::*amount : moneyResults)
        this->*amount = app.ConvertCurrency(this->*amount, olderTableCurrencyId, currencyId);
}

void CCalcDataHonorar::CalcWithTable(const CDataHonorar &input, const HoaiFeeTable &table)
{
    m_dAK14 = EligibleCost(input.m_dKostenberechnungBauwerk, input.m_dKostenberechnungTechnik);
    m_dAK57 = EligibleCost(input.m_dKostenanschlagBauwerk, input.m_dKostenanschlagTechnik);
    m_dAK89 = EligibleCost(input.m_dKostenfeststellungBauwerk, input.m_dKostenfeststellungTechnik);
    // Without a cost estimate or a cost determination, the later groups use the earlier costs.
    if (m_dAK57 == 0)
        m_dAK57 = m_dAK14;
    // Must follow the test above: if both later costs are 0, m_dAK57 already holds m_dAK14 here,
    // and all three groups end up with the same costs.
    if (m_dAK89 == 0)
        m_dAK89 = m_dAK57;

    const double fee14 = table.Fee(input.m_dHonorarzone, input.m_dHonorarsatz, m_dAK14);
    const double fee57 = table.Fee(input.m_dHonorarzone, input.m_dHonorarsatz, m_dAK57);
    const double fee89 = table.Fee(input.m_dHonorarzone, input.m_dHonorarsatz, m_dAK89);

    m_dH = 0;
    for (int phase = 1; phase <= 9; ++phase) {
        const double groupOfPhase = phase <= 4 ? fee14 : phase <= 7 ? fee57 : fee89;
        double &fee = this->*phaseFees[phase - 1];
        // With 25 percent for phase 5 and a fee57 of 40000, the phase fee is 10000. The
        // percentages are taken as entered; nothing here requires them to add up to 100.
        fee = RoundToUnit(input.m_dLeistungsphase[phase - 1] / 100 * groupOfPhase);
        m_dH += fee;
    }

    m_dBL = RoundToUnit(input.m_dBesondereLeistungen);
    m_dZL = RoundToUnit(input.m_dZusaetzlicheLeistungen);
    m_dSL = RoundToUnit(input.m_dSonstigeLeistungen);
    m_dZH = RoundToUnit(input.m_dZeithonorar);
    m_dNK = RoundToUnit(input.m_dNebenkosten);
    // These three are percentages, rounded before use: a surcharge of 12.4 counts as 12.
    m_dUZ = RoundToUnit(input.m_dUmbauzuschlag);
    m_dSZ = RoundToUnit(input.m_dSonstigeZuschlaege);
    m_dAB = RoundToUnit(input.m_dAbzuege);
    // With m_dH at 50000, a surcharge of 20 adds 10000 and a deduction of 5 takes off 2500. m_dH
    // itself is not part of the result.
    m_dZ = m_dBL + m_dZL + m_dSL + m_dZH + m_dNK + m_dUZ / 100 * m_dH + m_dSZ / 100 * m_dH - m_dAB / 100 * m_dH;
}
