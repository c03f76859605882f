#pragma once

class CDataBaukosten;
class CRamveroApp;
class CSettings;

// The cost estimate by the cost groups KG 100 to KG 700: amounts in the document's currency, the
// cost per m² in currency per m² of main usable area (HNF).
class CCalcDataBaukosten
{
public:
    virtual ~CCalcDataBaukosten() = default;

    // Fills every result from the record, the percentage presets and the cost-factor prices.
    // Preset prices go through the price index and into the document's currency; prices of the
    // use rows and typed amounts are taken as they are.
    void Calc(const CDataBaukosten &input, int currencyId, const CRamveroApp &app, const CSettings &settings);

    // Not rounded.
    double m_dBauwerkBasis = 0;  // use rows plus buildable parking spaces
    double m_dMehrMinder = 0;    // the cost factors, negative for slump or remote location
    double m_dBauwerk = 0;       // building cost: the basis of KG 300, KG 400 and KG 700
    double m_dErwerbNK = 0;      // broker and notary
    // Rounded, each from its own unrounded value.
    double m_dUnvorher = 0;
    double m_dSteuern = 0;       // value-added tax and land transfer tax
    double m_dGesamt = 0;        // gross
    double m_dInvProQm = 0;
    double m_dKG100 = 0;
    double m_dKG200 = 0;
    double m_dKG300 = 0;
    double m_dKG400 = 0;
    double m_dKG500 = 0;
    double m_dKG600 = 0;
    double m_dKG700 = 0;
};
