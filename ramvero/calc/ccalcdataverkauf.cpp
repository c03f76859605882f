/*
 * Sets the proceeds of a sale against the investment and one year of interest.
 */
#include "ramvero/calc/ccalcdataverkauf.h"

#include "fees/roundtounit.h"
#include "ramvero/documents/cdataverkauf.h"

void CCalcDataVerkauf::Calc(const CDataVerkauf &input)
{
    // Must run first: it sets m_dNutzenSumme and m_dEKZins, which are read below.
    CalcNutzen(input, 1);
    m_dInvest = RoundToUnit(input.m_dGesamtkosten);
    m_dZins = RoundToUnit(input.m_nZinssatz / s_perMille * (input.m_dGesamtkosten - input.m_dEigenkapital));
    m_dKostenSumme = m_dInvest + m_dZins + m_dEKZins;
    m_dSumme = m_dNutzenSumme - m_dKostenSumme;
    // Surplus in percent of the costs: 1200000 against 1000000 gives 20.
    m_dRendite = m_dSumme / (m_dKostenSumme + s_divisorOffset) * 100;
}

void CCalcDataVerkauf::CopyResults(const CCalcDataVerkauf &other)
{
    *this = other;
}
