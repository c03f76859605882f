/*
 * Holds the price table of the detailed estimate and turns the document's option inputs into price
 * factors. Each element names, through member pointers, its quantity, its option rows and the
 * members that take its results, so the pricing loop needs no code of its own per element.
 * RowFactor evaluates one option row and PageFactor multiplies the rows of an element. Loading a
 * file relies on the same table: it tells which numbers must be 0 or 1 and which must lie in a
 * slider's range.
 */
#include "baukosten/model/detailpricing.h"

#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/model/percenttext.h"

#include <algorithm>

namespace {

using D = CBaukostenDoc;
using Kind = DetailPricing::Kind;
using Option = DetailPricing::Option;

// The range is assigned by name because low and high come last in Option, behind fields a slider
// leaves at their defaults.
Option slider(int D::*position, int low, int high, CString D::*factorText)
{
    Option row{Kind::Slider, position, factorText};
    row.low = low;
    row.high = high;
    return row;
}

Option check(int D::*box, double factor, CString D::*factorText)
{
    return {Kind::Check, box, factorText, factor};
}

// The price may be negative, for an area that makes the element cheaper. The 1 only fills the
// place of the fixed factor, which RowFactor does not read for this kind.
Option checkWithArea(int D::*box, int D::*area, double pricePerSquareMetre, CString D::*factorText)
{
    return {Kind::CheckWithArea, box, factorText, 1, area, pricePerSquareMetre};
}

Option checkWithReduction(int D::*box, int D::*centimetres, CString D::*factorText)
{
    return {Kind::CheckWithReduction, box, factorText, 1, centimetres};
}

} // namespace

// The prices are calibrated on one reference house: an "Einfamilienhaus" of 140 m² living and
// 70 m² cellar area without options in the average region. Its quick net building costs,
// 990.12969 × (140 + 0.7 × 70) = 187,134.51 euros, are split by the typical shares of the
// plausibility check over its quantities: pit 350 m³, foundation 100 m², external walls 260 m²,
// internal walls 220 m², floors 200 m², roof 160 m², 300 m² BGF for services and for fittings.
const std::vector<DetailPricing::Element> &DetailPricing::Elements()
{
    // Each price is the reference total times the typical share, divided by the quantity: for the
    // pit 187,134.51 × 0.02 / 350 = 10.69. The values are filled in by position, so they must
    // follow the field order of Element. The last two elements share the quantity m_nTeMenge, and
    // the fittings have no factor texts, hence the null pointers that callers must check.
    static const std::vector<Element> elements = {
        {&D::m_nBgMenge, "m3", 10.69,  // 2 %
         &D::m_strBgPreis, &D::m_strBgSumme, &D::m_strBgFaktor7, &D::m_dDetailBaugrube,
         {
             slider(&D::m_nBgBodenklasse, 86, 116, &D::m_strBgFaktor1),
             check(&D::m_bBgGrundwasser, 1.25, &D::m_strBgFaktor2),
             check(&D::m_bBgNachbarbebauung, 1.20, &D::m_strBgFaktor3),
             check(&D::m_bBgOhneFundamentgraeben, 0.92, &D::m_strBgFaktor4),
             check(&D::m_bBgBodenLagern, 1.10, &D::m_strBgFaktor5),
             checkWithReduction(&D::m_bBgDeckenhoehe, &D::m_nBgDeckenhoeheCm, &D::m_strBgFaktor6),
         }},
        {&D::m_nGrMenge, "m2", 112.28,  // 6 %
         &D::m_strGrPreis, &D::m_strGrSumme, &D::m_strGrFaktor7, &D::m_dDetailGruendung,
         {
             slider(&D::m_nGrBauweise, 89, 111, &D::m_strGrFaktor1),
             check(&D::m_bGrTiefgruendung, 1.60, &D::m_strGrFaktor2),
             check(&D::m_bGrWuBeton, 1.15, &D::m_strGrFaktor3),
             checkWithArea(&D::m_bGrDaemmung, &D::m_nGrDaemmflaeche, 35.0, &D::m_strGrFaktor4),
             check(&D::m_bGrLeitungen, 0.96, &D::m_strGrFaktor5),
             check(&D::m_bGrOhneFilterschicht, 0.95, &D::m_strGrFaktor6),
         }},
        {&D::m_nAwMenge, "m2", 201.53,  // 28 %
         &D::m_strAwPreis, &D::m_strAwSumme, &D::m_strAwFaktor7, &D::m_dDetailAussenwaende,
         {
             slider(&D::m_nAwGlasanteil, 94, 118, &D::m_strAwFaktor1),
             check(&D::m_bAwDrainage, 1.06, &D::m_strAwFaktor2),
             slider(&D::m_nAwVerspruenge, 100, 120, &D::m_strAwFaktor3),
             check(&D::m_bAwGrosseSteine, 0.95, &D::m_strAwFaktor4),
             checkWithArea(&D::m_bAwThermohaut, &D::m_nAwThermohautFlaeche, -40.0, &D::m_strAwFaktor5),
             check(&D::m_bAwSonnenschutz, 1.08, &D::m_strAwFaktor6),
         }},
        {&D::m_nIwMenge, "m2", 136.10,  // 16 %
         &D::m_strIwPreis, &D::m_strIwSumme, &D::m_strIwFaktor7, &D::m_dDetailInnenwaende,
         {
             slider(&D::m_nIwWandstaerken, 94, 108, &D::m_strIwFaktor1),
             checkWithArea(&D::m_bIwLeichtbau, &D::m_nIwLeichtbauFlaeche, -35.0, &D::m_strIwFaktor2),
             slider(&D::m_nIwVerspruenge, 100, 112, &D::m_strIwFaktor3),
             check(&D::m_bIwGrosseSteine, 0.95, &D::m_strIwFaktor4),
             slider(&D::m_nIwTueren, 96, 112, &D::m_strIwFaktor5),
             checkWithArea(&D::m_bIwKellerPutz, &D::m_nIwKellerPutzFlaeche, 22.0, &D::m_strIwFaktor6),
         }},
        {&D::m_nDeMenge, "m2", 140.35,  // 15 %
         &D::m_strDePreis, &D::m_strDeSumme, &D::m_strDeFaktor7, &D::m_dDetailDecken,
         {
             slider(&D::m_nDeTreppen, 94, 114, &D::m_strDeFaktor1),
             check(&D::m_bDeOptimierbar, 0.95, &D::m_strDeFaktor2),
             check(&D::m_bDeFertigteile, 0.93, &D::m_strDeFaktor3),
             slider(&D::m_nDeVerspruenge, 100, 125, &D::m_strDeFaktor4),
             check(&D::m_bDeHolzbalken, 0.92, &D::m_strDeFaktor5),
             checkWithArea(&D::m_bDeBodenbelag, &D::m_nDeBodenbelagFlaeche, 60.0, &D::m_strDeFaktor6),
         }},
        {&D::m_nDaMenge, "m2", 152.05,  // 13 %
         &D::m_strDaPreis, &D::m_strDaSumme, &D::m_strDaFaktor7, &D::m_dDetailDaecher,
         {
             slider(&D::m_nDaKonstruktion, 91, 112, &D::m_strDaFaktor1),
             slider(&D::m_nDaBelag, 90, 109, &D::m_strDaFaktor2),
             slider(&D::m_nDaGauben, 83, 111, &D::m_strDaFaktor3),
             slider(&D::m_nDaVerspruenge, 94, 106, &D::m_strDaFaktor4),
             check(&D::m_bDaUeberstand, 1.05, &D::m_strDaFaktor5),
             checkWithArea(&D::m_bDaSchraegen, &D::m_nDaSchraegenFlaeche, 45.0, &D::m_strDaFaktor6),
         }},
        {&D::m_nTeMenge, "BGF", 99.81,  // 16 %
         &D::m_strTePreis, &D::m_strTeSumme, &D::m_strTeFaktor6, &D::m_dDetailTechnik,
         {
             slider(&D::m_nTeAbwasser, 93, 107, &D::m_strTeFaktor1),
             slider(&D::m_nTeWaerme, 89, 111, &D::m_strTeFaktor2),
             slider(&D::m_nTeLueftung, 98, 102, &D::m_strTeFaktor3),
             slider(&D::m_nTeStrom, 95, 105, &D::m_strTeFaktor4),
             slider(&D::m_nTeTelefon, 99, 101, &D::m_strTeFaktor5),
         }},
        {&D::m_nTeMenge, "BGF", 24.95,  // 4 %
         &D::m_strEbPreis, &D::m_strEbSumme, nullptr, &D::m_dDetailEinbauten,
         {
             slider(&D::m_nTeEinbauten, 84, 116, nullptr),
         }},
    };
    return elements;
}

// Loading a file checks slider positions against this range, so narrowing a range makes files with
// a position outside it unreadable.
std::optional<DetailPricing::SliderRange> DetailPricing::SliderRangeOf(int CBaukostenDoc::*position)
{
    // The two quality sliders belong to the non-building costs and have no row in Elements, so the
    // search below would not find them.
    if (position == &D::m_nNonFreiflaechenQualitaet)
        return outdoorQuality;
    if (position == &D::m_nNonAusstattungQualitaet)
        return furnishingQuality;
    for (const Element &element : Elements()) {
        for (const Option &option : element.options) {
            if (option.kind == Kind::Slider && option.input == position)
                return SliderRange{option.low, option.high};
        }
    }
    // When loading, no range means that any whole number is accepted, unless the member is one
    // that must be 0 or 1.
    return std::nullopt;
}

// A factor of 1 leaves the price unchanged, and that is what an unticked box gives.
double DetailPricing::RowFactor(const CBaukostenDoc &doc, const Element &element, const Option &option)
{
    const int input = doc.*option.input;
    double factor = 1;
    switch (option.kind) {
    case Kind::Slider:
        factor = input / 100.0;
        break;
    case Kind::Check:
        if (input != 0)
            factor = option.factor;
        break;
    case Kind::CheckWithArea: {
        // The area's price as a share of what the element costs without options.
        const double base = doc.*element.quantity * element.price;
        // 50 m² of foundation insulation at 35.0 on 100 m² at 112.28 gives 1 + 1,750 / 11,228,
        // about 1.156. Multiplied by the base, this adds just the price of the area, but the
        // element's other factors then scale that too. With a quantity of 0 the base is 0 and the
        // factor stays 1, which avoids a division by zero.
        if (input != 0 && base != 0)
            factor = 1 + doc.*option.extra * option.extraPrice / base;
        break;
    }
    case Kind::CheckWithReduction:
        // A reduction of 30 cm gives 1 - 30 / 300 = 0.9. pitDepthCm is a double, so the division
        // keeps its fraction.
        if (input != 0)
            factor = 1 - doc.*option.extra / pitDepthCm;
        break;
    }
    // A reduction of more than 300 cm, or a saving larger than the base, would turn the price
    // negative: 360 cm gives -0.2 and is held at 0. Since the rows are multiplied, a single 0
    // makes the whole element free.
    return std::max(factor, 0.0);
}

// Options compound instead of adding up: 1.25 for ground water and 1.20 for neighbouring buildings
// make 1.50, not 1.45. The rows are evaluated afresh from the document, so the result does not
// depend on the factor texts.
double DetailPricing::PageFactor(const CBaukostenDoc &doc, const Element &element)
{
    double factor = 1;
    for (const Option &option : element.options)
        factor *= RowFactor(doc, element, option);
    return factor;
}

CString DetailPricing::FactorText(double factor)
{
    return PercentText::Whole(factor * 100) + '%';
}
