/*
 * Works out the detailed estimate from the inputs held in the document and leaves each amount in a
 * member, most of them as formatted text. RecalcDetail takes in the inputs, refreshes the region
 * and currency factors, prices the building elements from the DetailPricing table and then the
 * non-building costs. The order matters: both pricing steps multiply by the factors, and the
 * second one reads the building total and m_dDetailTechnik that the first has just set.
 */
#include "baukosten/model/cbaukostendoc.h"

#include "baukosten/model/architectfee.h"
#include "baukosten/model/detailpricing.h"
#include "baukosten/model/percenttext.h"

namespace {

constexpr double landTransferTaxRate = 0.035;
constexpr double vatRate = 0.19;

} // namespace

void CBaukostenDoc::RecalcDetail()
{
    // A field that holds no number it can take was refused: nothing is calculated in its place.
    if (!UpdateViewData(true))
        return;
    GetRegionFactor();
    GetCurrencyFactor();
    PriceElements();
    PriceNonBuildingCosts();
    SetModifiedFlag(true);
    UpdateDetailTips();
}

CString CBaukostenDoc::FormatUnitPrice(double value, const char *unit) const
{
    return FormatMoney(value) + " / " + CString(unit);
}

void CBaukostenDoc::PriceElements()
{
    // The total is summed up in a member, so without this reset a second calculation would add to
    // the first.
    m_dDetailBaukosten = 0;
    for (const DetailPricing::Element &element : DetailPricing::Elements()) {
        for (const DetailPricing::Option &option : element.options) {
            if (option.factorText)
                this->*option.factorText = DetailPricing::FactorText(DetailPricing::RowFactor(*this, element, option));
        }
        const double factor = DetailPricing::PageFactor(*this, element);
        if (element.pageFactorText)
            this->*element.pageFactorText = DetailPricing::FactorText(factor);
        // A pit with only the ground water box ticked, its slider at 100 and both factors 1 costs
        // 10.69 × 1.25 = 13.3625 per m3. For 350 m3 that is 4,676.875, shown as 4.676,88; only the
        // texts are rounded, so the shown price times the quantity can differ from the shown
        // total.
        const double unitPrice = element.price * factor * m_dRegionFaktor * m_dWaehrungFaktor;
        const double cost = this->*element.quantity * unitPrice;
        this->*element.priceText = FormatUnitPrice(unitPrice, element.unit);
        this->*element.totalText = FormatMoney(cost);
        this->*element.cost = cost;
        m_dDetailBaukosten += cost;
    }
    m_strDetailBaukosten = FormatMoney(m_dDetailBaukosten);
    // A quantity of 0 gives a price of 0 here instead of a division by zero.
    m_strDetailBaukostenBGF = FormatUnitPrice(m_nTeMenge != 0 ? m_dDetailBaukosten / m_nTeMenge : 0.0, "BGF");
}

// Needs the results of PriceElements. The architect's fee is looked up in euros, so the building
// costs are divided by the currency factor on the way in and the fee is multiplied by it on the
// way out; that factor must not be 0.
void CBaukostenDoc::PriceNonBuildingCosts()
{
    // Scales only the table prices per m²; land and m_nNonErschliessung enter as typed.
    const double priceLevel = m_dRegionFaktor * m_dWaehrungFaktor;
    const double land = m_nNonGrundstueck;
    const double landTransferTax = m_bNonGrunderwerbsteuer == 1 ? land * landTransferTaxRate : 0.0;
    const double broker = PercentText::Parse(m_strNonMakler) / 100 * land;
    const double notary = PercentText::Parse(m_strNonNotar) / 100 * land;
    // The quality is a whole number in per cent: 120 makes 45.0 × 120 / 100 = 54.0 per m².
    const double outdoorPrice = DetailPricing::outdoorPrice * m_nNonFreiflaechenQualitaet / 100 * priceLevel;
    const double outdoor = m_nNonFreiflaechen * outdoorPrice;
    const double furnishingPrice = DetailPricing::furnishingPrice * m_nNonAusstattungQualitaet / 100 * priceLevel;
    const double furnishing = m_nNonAusstattung * furnishingPrice;
    // The fee table is in euros.
    const double fee = ArchitectFee::Euros(m_strNonHonorarzone, m_strNonHonorarsatz,
                                           (m_dDetailBaukosten - m_dDetailTechnik) / m_dWaehrungFaktor,
                                           m_dDetailTechnik / m_dWaehrungFaktor)
                       * m_dWaehrungFaktor;
    const double otherIncidental = PercentText::Parse(m_strNonNebenkosten) / 100 * m_dDetailBaukosten;
    const double incidental = fee + otherIncidental;
    const double nonBuilding = land + broker + notary + m_nNonErschliessung + outdoor + furnishing;
    // The land price is inside nonBuilding and is taken out again, as it bears no VAT here. With
    // building costs of 200,000, incidentals of 30,000 and 120,000 non-building, 100,000 of it
    // land, the base is 250,000 and the VAT 47,500.
    const double vat = (m_dDetailBaukosten + incidental + nonBuilding - land) * vatRate;
    const double taxes = landTransferTax + vat;

    m_strDetailGrundstueckspreis = FormatMoney(land);
    m_strDetailGrunderwerbsteuer = FormatMoney(landTransferTax);
    m_strNonGrunderwerbsteuer = m_strDetailGrunderwerbsteuer;
    m_strDetailMakler = FormatMoney(broker);
    m_strDetailNotar = FormatMoney(notary);
    m_strNonMaklerNotar = FormatMoney(broker + notary);
    m_strDetailErschliessung = FormatMoney(m_nNonErschliessung);
    m_strDetailFreiflaechenPreis = FormatUnitPrice(outdoorPrice, "m2");
    m_strDetailFreiflaechen = FormatMoney(outdoor);
    m_strDetailAusstattungPreis = FormatUnitPrice(furnishingPrice, "BGF");
    m_strDetailAusstattung = FormatMoney(furnishing);
    m_strDetailHonorar = FormatMoney(fee);
    m_strDetailNebenkostenSonstige = FormatMoney(otherIncidental);
    m_strDetailNebenkosten = FormatMoney(incidental);
    m_strDetailNonBaukosten = FormatMoney(nonBuilding);
    m_strDetailUmsatzsteuer = FormatMoney(vat);
    m_strDetailSteuern = FormatMoney(taxes);
    // The land transfer tax comes in through taxes and is not part of nonBuilding, so it counts
    // once.
    m_strDetailGesamt = FormatMoney(m_dDetailBaukosten + incidental + nonBuilding + taxes);
}
