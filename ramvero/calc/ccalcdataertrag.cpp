/*
 * Computes what the sale and the rental calculation have in common; their Calc methods call it
 * first and build their balance on the sums it leaves in the members.
 */
#include "ramvero/calc/ccalcdataertrag.h"

#include "fees/roundtounit.h"
#include "ramvero/documents/cdataertrag.h"

void CCalcDataErtrag::CalcNutzen(const CDataErtrag &input, double months)
{
    // Four targets, so the record must not hold more than four use rows.
    double *const rows[4] = {&m_dNutzenA, &m_dNutzenB, &m_dNutzenC, &m_dNutzenD};
    for (std::size_t row = 0; row < input.m_nutzung.size(); ++row) {
        const CDataErtrag::SNutzung &usage = input.m_nutzung[row];
        m_strNutzung[row] = usage.m_strNutzTyp;
        *rows[row] = RoundToUnit(usage.m_nAnteil / 100.0 * input.m_dHauptnutzflaeche * usage.m_dPreis * months);
    }
    m_dStellplaetze = RoundToUnit(input.m_dPreisProStellplatz * months * input.m_dStellplaetze);
    m_dNutzenSumme = m_dNutzenA + m_dNutzenB + m_dNutzenC + m_dNutzenD + m_dStellplaetze;
    // A rate of 65 is 6.5 percent: equity of 200000 yields 13000.
    m_dEKZins = RoundToUnit(input.m_nEigenkapitalZinssatz / s_perMille * input.m_dEigenkapital);
}
