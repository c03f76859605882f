/*
 * Puts the document into the state of a new estimate: inputs, result texts and the numbers behind
 * them. Nothing is priced here; the texts are fixed zero amounts and neutral factors that agree
 * with the zeroed quantities. OnNewDocument calls it before it fills the view and renews the tips,
 * so the controls and the detail tip start from these values.
 */
#include "baukosten/model/cbaukostendoc.h"

#include <initializer_list>

namespace {

// Texts a new document shows where nothing has been priced yet.
const char *const neutralFactor = "100%";
// The zero texts name EUR because the reset also selects EUR as the currency; the two have to
// change together.
const char *const noAmount = "0,00 EUR";
const char *const noPricePerCubicMetre = "0,00 EUR / m3";
const char *const noPricePerSquareMetre = "0,00 EUR / m2";
const char *const noPricePerFloorArea = "0,00 EUR / BGF";

// The list holds addresses so that the assignments reach the document's own members; a list of
// CString values would hold copies.
void setAll(std::initializer_list<CString *> members, const char *text)
{
    const CString value(text);
    for (CString *member : members)
        *member = value;
}

} // namespace

// Changes members only and does not touch the controls, so UpdateViewData(false) has to follow. A
// member added to the class needs its line here as well, or a second new document on the same
// object would keep the old value.
void CBaukostenDoc::ResetMembers()
{
    // Neutral as a factor, whereas the class itself starts this member at 0.0.
    m_dRegionFaktor = 1.0;
    // These numbers go back together with their texts further down. CheckPlausibility compares
    // costs with the total and ScaleDetailTotal multiplies it, so a value left over would still
    // describe the previous house.
    m_dDetailBaukosten = 0.0;
    m_dDetailBaugrube = 0.0;
    m_dDetailGruendung = 0.0;
    m_dDetailAussenwaende = 0.0;
    m_dDetailInnenwaende = 0.0;
    m_dDetailDecken = 0.0;
    m_dDetailDaecher = 0.0;
    m_dDetailTechnik = 0.0;
    m_dDetailEinbauten = 0.0;

    // One of the texts BuildingRates lists, so a rate (990.12969) is there from the start; an
    // unlisted text would give 0.
    m_strBauwerkstyp = "Einfamilienhaus";
    m_nGrundstueck = 0;
    m_nKellerflaeche = 0;
    m_nWohnflaeche = 0;
    m_nErschliessung = 0;
    m_nFreiflaechen = 0;
    // Option choices are held as the entry's text, so the percentage stays a text with a decimal
    // comma and not a number.
    m_strMakler = "5,0 %";
    m_strNotar = "1,5 %";
    m_bGrunderwerbsteuer = 1;
    setAll({&m_strGeometrie, &m_strGeschosse, &m_strDachform, &m_strGrundrisse, &m_strGruendung,
            &m_strBaukonstruktion, &m_strFertigteile, &m_strWintergarten, &m_strGlasanteil, &m_strAusbau,
            &m_strZuwegung, &m_strLage, &m_strKonjunktur},
           "");

    setAll({&m_strSchnellBaukosten, &m_strSchnellGrundstueck, &m_strSchnellSteuern, &m_strSchnellGesamt,
            &m_strSchnellKonstruktion, &m_strSchnellTechnik, &m_strSchnellNebenkosten,
            &m_strSchnellGrundstueckspreis, &m_strSchnellMakler, &m_strSchnellNotar, &m_strSchnellErschliessung,
            &m_strSchnellFreiflaechen, &m_strSchnellGrunderwerbsteuer, &m_strSchnellUmsatzsteuer},
           "");

    m_strDetailGesamt = noAmount;
    // CheckPlausibility sets it to 1 once the quantities have passed and the cost shares have been
    // compared.
    m_bPlausibel = 0;
    // With 1 the check also holds the quantities against their bounds.
    m_bMengenpruefung = 1;

    m_nBgMenge = 0;
    // Sliders start at 100, their normal position, and not at 0 like the quantities; this agrees
    // with the factor texts of 100% below.
    m_nBgBodenklasse = 100;
    m_bBgGrundwasser = 0;
    m_bBgNachbarbebauung = 0;
    m_bBgOhneFundamentgraeben = 0;
    m_bBgBodenLagern = 0;
    m_bBgDeckenhoehe = 0;
    m_nBgDeckenhoeheCm = 0;
    // The only price here per cubic metre; the other construction elements are priced per square
    // metre.
    m_strBgPreis = noPricePerCubicMetre;
    m_strBgSumme = noAmount;
    setAll({&m_strBgFaktor1, &m_strBgFaktor2, &m_strBgFaktor3, &m_strBgFaktor4, &m_strBgFaktor5, &m_strBgFaktor6,
            &m_strBgFaktor7},
           neutralFactor);

    m_nGrMenge = 0;
    m_nGrBauweise = 100;
    m_bGrTiefgruendung = 0;
    m_bGrWuBeton = 0;
    m_bGrDaemmung = 0;
    m_bGrLeitungen = 0;
    m_bGrOhneFilterschicht = 0;
    m_nGrDaemmflaeche = 0;
    m_strGrPreis = noPricePerSquareMetre;
    m_strGrSumme = noAmount;
    setAll({&m_strGrFaktor1, &m_strGrFaktor2, &m_strGrFaktor3, &m_strGrFaktor4, &m_strGrFaktor5, &m_strGrFaktor6,
            &m_strGrFaktor7},
           neutralFactor);

    m_nAwMenge = 0;
    m_nAwGlasanteil = 100;
    m_bAwDrainage = 0;
    m_nAwVerspruenge = 100;
    m_bAwGrosseSteine = 0;
    m_bAwThermohaut = 0;
    // The area goes back with its yes/no box, so ticking the box later does not bring up a figure
    // from the previous document.
    m_nAwThermohautFlaeche = 0;
    m_bAwSonnenschutz = 0;
    m_strAwPreis = noPricePerSquareMetre;
    m_strAwSumme = noAmount;
    setAll({&m_strAwFaktor1, &m_strAwFaktor2, &m_strAwFaktor3, &m_strAwFaktor4, &m_strAwFaktor5, &m_strAwFaktor6,
            &m_strAwFaktor7},
           neutralFactor);

    m_nIwMenge = 0;
    m_nIwWandstaerken = 100;
    m_bIwLeichtbau = 0;
    m_nIwLeichtbauFlaeche = 0;
    m_nIwVerspruenge = 100;
    m_bIwGrosseSteine = 0;
    m_nIwTueren = 100;
    m_bIwKellerPutz = 0;
    m_nIwKellerPutzFlaeche = 0;
    m_strIwPreis = noPricePerSquareMetre;
    m_strIwSumme = noAmount;
    setAll({&m_strIwFaktor1, &m_strIwFaktor2, &m_strIwFaktor3, &m_strIwFaktor4, &m_strIwFaktor5, &m_strIwFaktor6,
            &m_strIwFaktor7},
           neutralFactor);

    m_nDeMenge = 0;
    m_nDeTreppen = 100;
    m_bDeOptimierbar = 0;
    m_nDeVerspruenge = 100;
    m_bDeFertigteile = 0;
    m_bDeHolzbalken = 0;
    m_nDeBodenbelagFlaeche = 0;
    m_bDeBodenbelag = 0;
    m_strDePreis = noPricePerSquareMetre;
    m_strDeSumme = noAmount;
    setAll({&m_strDeFaktor1, &m_strDeFaktor2, &m_strDeFaktor3, &m_strDeFaktor4, &m_strDeFaktor5, &m_strDeFaktor6,
            &m_strDeFaktor7},
           neutralFactor);

    m_nDaMenge = 0;
    m_nDaKonstruktion = 100;
    m_nDaBelag = 100;
    m_nDaGauben = 100;
    m_nDaVerspruenge = 100;
    m_bDaUeberstand = 0;
    m_bDaSchraegen = 0;
    m_nDaSchraegenFlaeche = 0;
    m_strDaPreis = noPricePerSquareMetre;
    m_strDaSumme = noAmount;
    setAll({&m_strDaFaktor1, &m_strDaFaktor2, &m_strDaFaktor3, &m_strDaFaktor4, &m_strDaFaktor5, &m_strDaFaktor6,
            &m_strDaFaktor7},
           neutralFactor);

    m_nTeMenge = 0;
    m_nTeAbwasser = 100;
    m_nTeWaerme = 100;
    m_nTeLueftung = 100;
    m_nTeStrom = 100;
    m_nTeTelefon = 100;
    m_nTeEinbauten = 100;
    // Two prices and two sums rest on one quantity, the gross floor area in m_nTeMenge.
    m_strTePreis = noPricePerFloorArea;
    m_strEbPreis = noPricePerFloorArea;
    m_strTeSumme = noAmount;
    m_strEbSumme = noAmount;
    // Six factors here, not seven as in the groups above.
    setAll({&m_strTeFaktor1, &m_strTeFaktor2, &m_strTeFaktor3, &m_strTeFaktor4, &m_strTeFaktor5, &m_strTeFaktor6},
           neutralFactor);

    m_nNonGrundstueck = 0;
    // The same tax setting and percentages as in the quick calculator, but in members of their
    // own: changing a default in one place leaves the other as it is.
    m_bNonGrunderwerbsteuer = 1;
    m_strNonMakler = "5,0 %";
    m_strNonNotar = "1,5 %";
    m_nNonErschliessung = 0;
    m_nNonFreiflaechen = 0;
    m_nNonFreiflaechenQualitaet = 100;
    m_nNonAusstattung = 0;
    m_nNonAusstattungQualitaet = 100;
    // Both texts must be spelt as ArchitectFee lists them. They stand for rate 0 and zone 3; an
    // unlisted text would make the fee 0.
    m_strNonHonorarsatz = "Mindestsatz";
    m_strNonHonorarzone = "HZ III";
    m_strNonNebenkosten = "6,0 %";

    setAll({&m_strDetailGrundstueckspreis, &m_strDetailGrunderwerbsteuer, &m_strNonGrunderwerbsteuer,
            &m_strDetailMakler, &m_strDetailNotar, &m_strNonMaklerNotar, &m_strDetailErschliessung,
            &m_strDetailFreiflaechen, &m_strDetailAusstattung, &m_strDetailHonorar,
            &m_strDetailNebenkostenSonstige, &m_strDetailNebenkosten, &m_strDetailUmsatzsteuer,
            &m_strDetailSteuern, &m_strDetailNonBaukosten},
           noAmount);

    m_strProjektname = "Projektname";
    m_strProjektort = "Projektort";
    m_strBauherr = "Bauherr";
    m_strPlaner = "Planer";
    m_nRegion = 0;
    m_strRegion = "";
    // GetCurrencyFactor makes 1.0 of this; 0 would mean DM and a factor of 1.95583, and the EUR
    // texts would no longer fit.
    m_nWaehrung = 1;

    m_strDetailBaukosten = noAmount;
    m_strDetailBaukostenBGF = noPricePerFloorArea;
    m_strDetailAusstattungPreis = noPricePerFloorArea;
    m_strDetailFreiflaechenPreis = noPricePerSquareMetre;
    m_strSchnellTipp = "Bwtyp";
    // Only a first value: UpdateDetailTips, which runs after the reset, puts in the key of the
    // first listed quantity that is 0.
    m_strDetailTipp = "BgMenge";
    m_strSchnellTippText = "";
    m_strDetailTippText = "";
}
