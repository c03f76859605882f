#include "ramvero/calc/ccalcdatabaukosten.h"

#include "fees/roundtounit.h"
#include "ramvero/app/cramveroapp.h"
#include "ramvero/app/csettings.h"
#include "ramvero/calc/presetlists.h"
#include "ramvero/documents/cdatabaukosten.h"

namespace {

constexpr double perMille = 1000;
// Keeps the division defined for an HNF of 0; the document refuses that before calculating.
constexpr double divisorOffset = 0.0000001;

struct Percentages {
    double anteilKg3 = 0;
    double anteilKg4 = 0;
    double baunebenkosten = 0;
    double unvorhergesehen = 0;
    double mwSteuer = 0;
};

Percentages percentagesOf(const CSettings &settings)
{
    Percentages p;
    double unused[3];
    settings.GetPercentages(p.anteilKg3, p.anteilKg4, p.baunebenkosten, p.unvorhergesehen, p.mwSteuer, unused[0],
                            unused[1], unused[2]);
    return p;
}

// Foundation, soil and basement are priced per m² built area, the other factors per m² HNF.
bool pricedPerBuiltArea(int factor)
{
    return factor == CDataBaukosten::AufwendigeGruendung || factor == CDataBaukosten::KontaminierterBoden
        || factor == CDataBaukosten::KellerTiefgarage;
}

} // namespace

void CCalcDataBaukosten::Calc(const CDataBaukosten &input, int currencyId, const CRamveroApp &app,
                              const CSettings &settings)
{
    const Percentages percent = percentagesOf(settings);
    // A shorter list leaves the missing factors unpriced.
    const CArray<double> memi = PresetLists::CostFactorPrices(settings);
    const auto indexed = [&](double presetPrice) { return app.GetIndexFactor(presetPrice, currencyId); };
    const double hnf = input.m_dHauptnutzflaeche;
    const double bf = input.m_dBebauteFlaeche;
    const double landPrice = input.m_dGrundstueckspreis;

    double usagePerSqm = 0;
    for (std::size_t row = 0; row < input.m_nutzung.size(); ++row)
        usagePerSqm += input.m_nutzung[row].m_nAnteil / 100.0 * input.m_dPreisProQm[row];
    m_dBauwerkBasis = hnf * usagePerSqm + input.m_dNeueStellplaetze * input.m_dKostenProNeuemStellplatz;

    m_dMehrMinder = 0;
    for (int factor = 0; factor < CDataBaukosten::MemiCount; ++factor) {
        const double area = pricedPerBuiltArea(factor) ? bf : hnf;
        m_dMehrMinder += indexed(memi.value(factor)) * input.m_dMemi[factor] * area;
    }
    m_dBauwerk = m_dBauwerkBasis + m_dMehrMinder;

    m_dErwerbNK = (input.m_dNotar + input.m_dMakler) * landPrice / perMille;
    const double kg100 = m_dErwerbNK + landPrice + input.m_dEntschaedigung;
    const double kg200 = input.m_dAbbruchFlaeche * indexed(input.m_dAbbruchPreis) + input.m_dErschliessung
        + input.m_dStellplaetzeAbloese * input.m_dAbloeseProStellplatz;
    const double kg300 = m_dBauwerk * percent.anteilKg3;
    const double kg400 = m_dBauwerk * percent.anteilKg4;
    const double kg500 = (input.m_dGrundstuecksgroesse - bf) * indexed(input.m_dAussenanlagePreis);
    const double kg600 = indexed(input.m_dKunstPreis) * hnf;
    const double kg700 = m_dBauwerk * percent.baunebenkosten;

    const double sum = kg100 + kg200 + kg300 + kg400 + kg500 + kg600 + kg700;
    const double unforeseen = sum * percent.unvorhergesehen;
    // Value-added tax on everything but the land price itself; the land transfer tax at the
    // document's own rate on the land price alone.
    const double taxes = (percent.mwSteuer * (input.m_dMakler + input.m_dNotar) + input.m_dGrunderwerbsteuer)
            / perMille * landPrice
        + percent.mwSteuer
            * (kg300 + kg400 + kg700 + kg200 + unforeseen + kg500 + kg600 + input.m_dEntschaedigung);
    const double total = sum + unforeseen + taxes;
    const double perSqm = total / (hnf + divisorOffset);

    // Rounded last, each from its own value: the rounded total may differ from the sum of the
    // rounded parts.
    m_dKG100 = RoundToUnit(kg100);
    m_dKG200 = RoundToUnit(kg200);
    m_dKG300 = RoundToUnit(kg300);
    m_dKG400 = RoundToUnit(kg400);
    m_dKG500 = RoundToUnit(kg500);
    m_dKG600 = RoundToUnit(kg600);
    m_dKG700 = RoundToUnit(kg700);
    m_dUnvorher = RoundToUnit(unforeseen);
    m_dSteuern = RoundToUnit(taxes);
    m_dGesamt = RoundToUnit(total);
    m_dInvProQm = RoundToUnit(perSqm);
}
