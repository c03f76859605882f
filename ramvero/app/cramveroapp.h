#pragma once

#include "platform/mfc-core/carray.h"
#include "ramvero/app/swaehrunginf.h"

class CRegKey;
class CSettings;

// The calculator's application object: the currency list with the active and the reference
// currency, and the building price index of three base years. All of it works without a window.
class CRamveroApp
{
public:
    CRamveroApp() = default;
    virtual ~CRamveroApp() = default;
    CRamveroApp(const CRamveroApp &) = delete;
    CRamveroApp &operator=(const CRamveroApp &) = delete;

    // The first list entry with that id, or none.
    const SWaehrungInf *FindCurrency(int id) const;
    // The entry of the active id; when the id names none, the first entry; none for an empty list.
    const SWaehrungInf *GetActiveCurrency() const;
    // Factor of a divided by factor of b (the last entry of each id); 0 when either is missing
    // or has the factor 0.
    double GetConversionFactor(int idA, int idB) const;
    // An amount in currency `from` expressed in currency `to` (a negative `to` is the active
    // one); unchanged when either currency is unusable.
    double ConvertCurrency(double value, int from, int to) const;
    // A preset price (base year level, currency id 2) at today's index in the given currency.
    double GetIndexFactor(double x, int currency) const;
    // The way back; a base year index of 0 gives x unchanged.
    double GetIndexFactorInverse(double x, int currency) const;

    // Start-up with the Settings key open: the currencies, falling back to section SETTINGS of
    // rmv.ini when the registry holds none; false when those defaults cannot be read.
    bool ReadCurrencies(CRegKey &settingsKey, CSettings &settings);
    void ReadPriceIndex(CRegKey &settingsKey);
    // Shut-down with the Settings key open: currencies and price index.
    void WriteCurrenciesAndIndex(CRegKey &settingsKey) const;

    double m_dBIYear1Value = 171.75;  // base year 1 (1985 = 100)
    double m_dBIYear2Value = 137.87;  // base year 2 (1991 = 100)
    double m_dBIYear3Value = 124.0;   // base year 3 (2005 = 100)
    int m_nBISelYear = 0;             // 1 to 3
    int m_nWACur = 0;                 // id of the active currency
    int m_nWABez = 0;                 // id of the reference currency, stored only
    CArray<SWaehrungInf> m_arrWaehrungen;

private:
    // The selected base year's index value (year 1's for an unknown year).
    double SelectedIndexValue() const;
    bool ReadCurrencyDefaults(CSettings &settings);

    struct PriceIndexValue {
        const char *name;      // registry value
        const char *fallback;  // for a missing or empty value
        double CRamveroApp::*member;
    };
    static const PriceIndexValue s_priceIndexValues[3];
};
