#pragma once

#include "ramvero/calc/ccalcdataertrag.h"

class CDataVermietung;
class CRamveroApp;
class CSettings;

// The yield of renting the building out, per year: financing, maintenance, administration,
// rent-loss risk and equity interest against the rents, with the rent factor.
class CCalcDataVermietung : public CCalcDataErtrag
{
public:
    ~CCalcDataVermietung() override = default;

    // Reads the administration and rent-loss shares and the maintenance cost per m² from the
    // presets; a missing maintenance entry counts as 0.
    void Calc(const CDataVermietung &input, int currencyId, const CRamveroApp &app, const CSettings &settings);
    void CopyResults(const CCalcDataVermietung &other);

    double m_dInstandhaltung = 0;  // maintenance
    double m_dVerwaltung = 0;      // administration
    double m_dMietausfall = 0;     // rent-loss risk
    double m_dMietfaktor = 0;      // years in which the rents pay back the total cost, rounded
};
