#pragma once

#include "platform/mfc-core/cstring.h"
#include "platform/mfc-ui/cdocument.h"

class ViewExchange;

// The cost model of one house: the inputs of the quick calculator and of the detail calculator's
// cost-group pages, the project data, and the results as finished display texts. Pages and
// dialogs exchange their controls with these members directly; *.tvl files hold the inputs.
// Amounts entered are whole numbers in the currency of m_nWaehrung; yes/no boxes are 0 or 1;
// sliders hold their position, 100 being normal; option choices are the chosen entry's text.
class CBaukostenDoc : public CDocument
{
public:
    CBaukostenDoc();

    void Serialize(CArchive &archive) override;
    bool OnNewDocument() override;
    // A file that cannot be read completely leaves the document as it was.
    bool OnOpenDocument(const QString &path) override;
    bool OnSaveDocument(const QString &path) override;
    // A file that cannot be read is named below the framework's line, with what is wrong with it: empty, ended
    // early, or damaged or of another kind.
    void ReportSaveLoadException(const QString &path, const CException *e, bool saving, UINT defaultPrompt) override;

    // The view's data exchange: true takes the shown page into the document, false fills it.
    // Without a view there is nothing to exchange.
    bool UpdateViewData(bool saveAndValidate);
    // Takes the shown page in, prices the eight cost-group pages and the non-building costs, marks
    // the document modified and renews the detail tip, which fills the page again.
    void RecalcDetail();
    void GetCurrencyFactor();
    // The detail building costs times a share of the trade key.
    double ScaleDetailTotal(double share) const;

    // Quick estimate.
    double GetOptionFactor() const;
    void GetRegionFactor();
    CString FormatMoney(double value) const;
    void CalcSchnell();
    void UpdateSchnellTips();

    // Detail calculator.
    void CheckPlausibility();
    void UpdateDetailTips();

    // Quick calculator inputs.
    CString m_strBauwerkstyp;
    int m_nGrundstueck = 0;
    int m_nKellerflaeche = 0;
    int m_nWohnflaeche = 0;
    int m_nErschliessung = 0;
    int m_nFreiflaechen = 0;
    CString m_strMakler;
    CString m_strNotar;
    int m_bGrunderwerbsteuer = 0;
    CString m_strGeometrie;
    CString m_strGeschosse;
    CString m_strDachform;
    CString m_strGrundrisse;
    CString m_strGruendung;
    CString m_strBaukonstruktion;
    CString m_strFertigteile;
    CString m_strWintergarten;
    CString m_strGlasanteil;
    CString m_strAusbau;
    CString m_strZuwegung;
    CString m_strLage;
    CString m_strKonjunktur;

    // Quick calculator results: empty, or an amount.
    CString m_strSchnellBaukosten;
    CString m_strSchnellGrundstueck;
    CString m_strSchnellSteuern;
    CString m_strSchnellGesamt;
    CString m_strSchnellKonstruktion;
    CString m_strSchnellTechnik;
    CString m_strSchnellNebenkosten;
    CString m_strSchnellGrundstueckspreis;
    CString m_strSchnellMakler;
    CString m_strSchnellNotar;
    CString m_strSchnellErschliessung;
    CString m_strSchnellFreiflaechen;
    CString m_strSchnellGrunderwerbsteuer;
    CString m_strSchnellUmsatzsteuer;

    // Detail calculator, common.
    CString m_strDetailGesamt;
    CString m_strPruefung;
    int m_bPlausibel = 0;
    // On from the start: a start with a file makes no new document first.
    int m_bMengenpruefung = 1;

    // Baugrube.
    int m_nBgMenge = 0;
    int m_nBgBodenklasse = 0;
    int m_bBgGrundwasser = 0;
    int m_bBgNachbarbebauung = 0;
    int m_bBgOhneFundamentgraeben = 0;
    int m_bBgBodenLagern = 0;
    int m_bBgDeckenhoehe = 0;
    int m_nBgDeckenhoeheCm = 0;
    CString m_strBgPreis;
    CString m_strBgSumme;
    CString m_strBgFaktor1;
    CString m_strBgFaktor2;
    CString m_strBgFaktor3;
    CString m_strBgFaktor4;
    CString m_strBgFaktor5;
    CString m_strBgFaktor6;
    CString m_strBgFaktor7;

    // Gründung.
    int m_nGrMenge = 0;
    int m_nGrBauweise = 0;
    int m_bGrTiefgruendung = 0;
    int m_bGrWuBeton = 0;
    int m_bGrDaemmung = 0;
    int m_bGrLeitungen = 0;
    int m_bGrOhneFilterschicht = 0;
    int m_nGrDaemmflaeche = 0;
    CString m_strGrPreis;
    CString m_strGrSumme;
    CString m_strGrFaktor1;
    CString m_strGrFaktor2;
    CString m_strGrFaktor3;
    CString m_strGrFaktor4;
    CString m_strGrFaktor5;
    CString m_strGrFaktor6;
    CString m_strGrFaktor7;

    // Außenwände.
    int m_nAwMenge = 0;
    int m_nAwGlasanteil = 0;
    int m_bAwDrainage = 0;
    int m_nAwVerspruenge = 0;
    int m_bAwGrosseSteine = 0;
    int m_bAwThermohaut = 0;
    int m_nAwThermohautFlaeche = 0;
    int m_bAwSonnenschutz = 0;
    CString m_strAwPreis;
    CString m_strAwSumme;
    CString m_strAwFaktor1;
    CString m_strAwFaktor2;
    CString m_strAwFaktor3;
    CString m_strAwFaktor4;
    CString m_strAwFaktor5;
    CString m_strAwFaktor6;
    CString m_strAwFaktor7;

    // Innenwände.
    int m_nIwMenge = 0;
    int m_nIwWandstaerken = 0;
    int m_bIwLeichtbau = 0;
    int m_nIwLeichtbauFlaeche = 0;
    int m_nIwVerspruenge = 0;
    int m_bIwGrosseSteine = 0;
    int m_nIwTueren = 0;
    int m_bIwKellerPutz = 0;
    int m_nIwKellerPutzFlaeche = 0;
    CString m_strIwPreis;
    CString m_strIwSumme;
    CString m_strIwFaktor1;
    CString m_strIwFaktor2;
    CString m_strIwFaktor3;
    CString m_strIwFaktor4;
    CString m_strIwFaktor5;
    CString m_strIwFaktor6;
    CString m_strIwFaktor7;

    // Decken.
    int m_nDeMenge = 0;
    int m_nDeTreppen = 0;
    int m_bDeOptimierbar = 0;
    int m_nDeVerspruenge = 0;
    int m_bDeFertigteile = 0;
    int m_bDeHolzbalken = 0;
    int m_nDeBodenbelagFlaeche = 0;
    int m_bDeBodenbelag = 0;
    CString m_strDePreis;
    CString m_strDeSumme;
    CString m_strDeFaktor1;
    CString m_strDeFaktor2;
    CString m_strDeFaktor3;
    CString m_strDeFaktor4;
    CString m_strDeFaktor5;
    CString m_strDeFaktor6;
    CString m_strDeFaktor7;

    // Dächer.
    int m_nDaMenge = 0;
    int m_nDaKonstruktion = 0;
    int m_nDaBelag = 0;
    int m_nDaGauben = 0;
    int m_nDaVerspruenge = 0;
    int m_bDaUeberstand = 0;
    int m_bDaSchraegen = 0;
    int m_nDaSchraegenFlaeche = 0;
    CString m_strDaPreis;
    CString m_strDaSumme;
    CString m_strDaFaktor1;
    CString m_strDaFaktor2;
    CString m_strDaFaktor3;
    CString m_strDaFaktor4;
    CString m_strDaFaktor5;
    CString m_strDaFaktor6;
    CString m_strDaFaktor7;

    // Technik; m_nTeMenge is the gross floor area (BGF).
    int m_nTeMenge = 0;
    int m_nTeAbwasser = 0;
    int m_nTeWaerme = 0;
    int m_nTeLueftung = 0;
    int m_nTeStrom = 0;
    int m_nTeTelefon = 0;
    int m_nTeEinbauten = 0;
    CString m_strTePreis;
    CString m_strEbPreis;
    CString m_strTeSumme;
    CString m_strEbSumme;
    CString m_strTeFaktor1;
    CString m_strTeFaktor2;
    CString m_strTeFaktor3;
    CString m_strTeFaktor4;
    CString m_strTeFaktor5;
    CString m_strTeFaktor6;

    // Costs other than the building costs.
    int m_nNonGrundstueck = 0;
    int m_bNonGrunderwerbsteuer = 0;
    CString m_strNonMakler;
    CString m_strNonNotar;
    int m_nNonErschliessung = 0;
    int m_nNonFreiflaechen = 0;
    int m_nNonFreiflaechenQualitaet = 0;
    int m_nNonAusstattung = 0;
    int m_nNonAusstattungQualitaet = 0;
    CString m_strNonHonorarsatz;
    CString m_strNonHonorarzone;
    CString m_strNonNebenkosten;

    // Detail results and the amounts of the non-building page.
    CString m_strDetailGrundstueckspreis;
    CString m_strDetailGrunderwerbsteuer;
    CString m_strNonGrunderwerbsteuer;
    CString m_strDetailMakler;
    CString m_strDetailNotar;
    CString m_strNonMaklerNotar;
    CString m_strDetailErschliessung;
    CString m_strDetailFreiflaechen;
    CString m_strDetailAusstattung;
    CString m_strDetailHonorar;
    CString m_strDetailNebenkostenSonstige;
    CString m_strDetailNebenkosten;
    CString m_strDetailUmsatzsteuer;
    CString m_strDetailSteuern;
    CString m_strDetailNonBaukosten;

    // Project data and settings.
    CString m_strProjektname;
    CString m_strProjektort;
    CString m_strBauherr;
    CString m_strPlaner;
    int m_nRegion = 0;
    CString m_strRegion;
    int m_nWaehrung = 0;  // 1 = EUR, 0 = DM

    // Detail texts of the report, the next-step tips and the numbers behind the detail results.
    CString m_strDetailBaukosten;
    CString m_strDetailBaukostenBGF;
    CString m_strDetailAusstattungPreis;
    CString m_strDetailFreiflaechenPreis;
    CString m_strSchnellTipp;      // key of the quick page's caption that blinks
    CString m_strDetailTipp;       // key of the cost-group page whose quantity caption blinks
    CString m_strSchnellTippText;
    CString m_strDetailTippText;
    double m_dRegionFaktor = 0.0;
    double m_dWaehrungFaktor = 1.0;  // set by every estimate before it is used
    double m_dDetailBaukosten = 0.0; // net; the base of the trade key and of the cost shares
    double m_dDetailBaugrube = 0.0;
    double m_dDetailGruendung = 0.0;
    double m_dDetailAussenwaende = 0.0;
    double m_dDetailInnenwaende = 0.0;
    double m_dDetailDecken = 0.0;
    double m_dDetailDaecher = 0.0;
    double m_dDetailTechnik = 0.0;
    double m_dDetailEinbauten = 0.0;
    ViewExchange *m_pView = nullptr;  // the one view, set by the view itself

private:
    // The detail recalculation: the construction elements with their texts and the detail
    // building costs, then the non-building costs, fee, taxes and the total that rest on them.
    void PriceElements();
    void PriceNonBuildingCosts();
    CString FormatUnitPrice(double value, const char *unit) const;

    // Every member to the value of a new document, except m_strPruefung, m_dWaehrungFaktor
    // and m_pView.
    void ResetMembers();
};
