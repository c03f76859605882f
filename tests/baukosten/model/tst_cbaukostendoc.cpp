/*
 * Takes the cost document through creating, estimating, recalculating, saving and opening, and
 * checks both the values it ends with and the exchanges it asks of its view. The tables of member
 * pointers hold a new document's expected values; setAll overwrites the listed members and
 * holdsDefaults compares them, so one list serves spoiling and checking alike. In tests with a
 * view, a RecordingView logs true for a page read in and false for a page filled, and readPage
 * puts values into the document during a read. The order in the log is itself tested: input is
 * read before calculating, and a refused read ends the operation.
 */
#include "baukosten/model/cbaukostendoc.h"
#include "tests/baukosten/model/recordingview.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QFile>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace {

// Pairs a member pointer with its name, so a loop can read or write the member on whatever
// document it is given and still name it in a message. T is the member's exact type: pointers to
// CString, int and double members are different types and need separate tables.
template <typename T>
struct Member {
    const char *name;
    T CBaukostenDoc::*pointer;
};

// Builds name and pointer from one token, so the printed name cannot drift away from the member it
// stands for, and a misspelt member does not compile.
#define MEMBER(name) \
    { #name, &CBaukostenDoc::name }

// Value is a parameter of its own because the text table stores plain literals while its members
// are CString; holdsDefaults converts with T(value) when it compares.
template <typename T, typename Value>
using Defaults = std::vector<std::pair<Value, std::vector<Member<T>>>>;

// What a new document holds, grouped by value; the tip texts and keys are the tips' own.
const Defaults<CString, const char *> textDefaults = {
    {"Einfamilienhaus", {MEMBER(m_strBauwerkstyp)}},
    {"5,0 %", {MEMBER(m_strMakler), MEMBER(m_strNonMakler)}},
    {"1,5 %", {MEMBER(m_strNotar), MEMBER(m_strNonNotar)}},
    {"Mindestsatz", {MEMBER(m_strNonHonorarsatz)}},
    {"HZ III", {MEMBER(m_strNonHonorarzone)}},
    {"6,0 %", {MEMBER(m_strNonNebenkosten)}},
    {"Projektname", {MEMBER(m_strProjektname)}},
    {"Projektort", {MEMBER(m_strProjektort)}},
    {"Bauherr", {MEMBER(m_strBauherr)}},
    {"Planer", {MEMBER(m_strPlaner)}},
    {"",
     {MEMBER(m_strGeometrie), MEMBER(m_strGeschosse), MEMBER(m_strDachform), MEMBER(m_strGrundrisse),
      MEMBER(m_strGruendung), MEMBER(m_strBaukonstruktion), MEMBER(m_strFertigteile), MEMBER(m_strWintergarten),
      MEMBER(m_strGlasanteil), MEMBER(m_strAusbau), MEMBER(m_strZuwegung), MEMBER(m_strLage),
      MEMBER(m_strKonjunktur), MEMBER(m_strSchnellBaukosten), MEMBER(m_strSchnellGrundstueck),
      MEMBER(m_strSchnellSteuern), MEMBER(m_strSchnellGesamt), MEMBER(m_strSchnellKonstruktion),
      MEMBER(m_strSchnellTechnik), MEMBER(m_strSchnellNebenkosten), MEMBER(m_strSchnellGrundstueckspreis),
      MEMBER(m_strSchnellMakler), MEMBER(m_strSchnellNotar), MEMBER(m_strSchnellErschliessung),
      MEMBER(m_strSchnellFreiflaechen), MEMBER(m_strSchnellGrunderwerbsteuer), MEMBER(m_strSchnellUmsatzsteuer),
      MEMBER(m_strRegion)}},
    {"0,00 EUR",
     {MEMBER(m_strDetailGesamt), MEMBER(m_strBgSumme), MEMBER(m_strGrSumme), MEMBER(m_strAwSumme),
      MEMBER(m_strIwSumme), MEMBER(m_strDeSumme), MEMBER(m_strDaSumme), MEMBER(m_strTeSumme), MEMBER(m_strEbSumme),
      MEMBER(m_strDetailGrundstueckspreis), MEMBER(m_strDetailGrunderwerbsteuer), MEMBER(m_strNonGrunderwerbsteuer),
      MEMBER(m_strDetailMakler), MEMBER(m_strDetailNotar), MEMBER(m_strNonMaklerNotar),
      MEMBER(m_strDetailErschliessung), MEMBER(m_strDetailFreiflaechen), MEMBER(m_strDetailAusstattung),
      MEMBER(m_strDetailHonorar), MEMBER(m_strDetailNebenkostenSonstige), MEMBER(m_strDetailNebenkosten),
      MEMBER(m_strDetailUmsatzsteuer), MEMBER(m_strDetailSteuern), MEMBER(m_strDetailNonBaukosten),
      MEMBER(m_strDetailBaukosten)}},
    {"0,00 EUR / m3", {MEMBER(m_strBgPreis)}},
    {"0,00 EUR / m2",
     {MEMBER(m_strGrPreis), MEMBER(m_strAwPreis), MEMBER(m_strIwPreis), MEMBER(m_strDePreis), MEMBER(m_strDaPreis),
      MEMBER(m_strDetailFreiflaechenPreis)}},
    {"0,00 EUR / BGF",
     {MEMBER(m_strTePreis), MEMBER(m_strEbPreis), MEMBER(m_strDetailBaukostenBGF),
      MEMBER(m_strDetailAusstattungPreis)}},
    {"100%",
     {MEMBER(m_strBgFaktor1), MEMBER(m_strBgFaktor2), MEMBER(m_strBgFaktor3), MEMBER(m_strBgFaktor4),
      MEMBER(m_strBgFaktor5), MEMBER(m_strBgFaktor6), MEMBER(m_strBgFaktor7), MEMBER(m_strGrFaktor1),
      MEMBER(m_strGrFaktor2), MEMBER(m_strGrFaktor3), MEMBER(m_strGrFaktor4), MEMBER(m_strGrFaktor5),
      MEMBER(m_strGrFaktor6), MEMBER(m_strGrFaktor7), MEMBER(m_strAwFaktor1), MEMBER(m_strAwFaktor2),
      MEMBER(m_strAwFaktor3), MEMBER(m_strAwFaktor4), MEMBER(m_strAwFaktor5), MEMBER(m_strAwFaktor6),
      MEMBER(m_strAwFaktor7), MEMBER(m_strIwFaktor1), MEMBER(m_strIwFaktor2), MEMBER(m_strIwFaktor3),
      MEMBER(m_strIwFaktor4), MEMBER(m_strIwFaktor5), MEMBER(m_strIwFaktor6), MEMBER(m_strIwFaktor7),
      MEMBER(m_strDeFaktor1), MEMBER(m_strDeFaktor2), MEMBER(m_strDeFaktor3), MEMBER(m_strDeFaktor4),
      MEMBER(m_strDeFaktor5), MEMBER(m_strDeFaktor6), MEMBER(m_strDeFaktor7), MEMBER(m_strDaFaktor1),
      MEMBER(m_strDaFaktor2), MEMBER(m_strDaFaktor3), MEMBER(m_strDaFaktor4), MEMBER(m_strDaFaktor5),
      MEMBER(m_strDaFaktor6), MEMBER(m_strDaFaktor7), MEMBER(m_strTeFaktor1), MEMBER(m_strTeFaktor2),
      MEMBER(m_strTeFaktor3), MEMBER(m_strTeFaktor4), MEMBER(m_strTeFaktor5), MEMBER(m_strTeFaktor6)}},
};

// Flags are int members too, so they stand beside the quantities. The value 1 of m_nWaehrung is
// the euro setting and goes with the EUR texts above. A member added to the document is covered
// only once it is entered in one of these tables.
const Defaults<int, int> numberDefaults = {
    {1,
     {MEMBER(m_bGrunderwerbsteuer), MEMBER(m_bMengenpruefung), MEMBER(m_bNonGrunderwerbsteuer),
      MEMBER(m_nWaehrung)}},
    // Sliders stand at "normal".
    {100,
     {MEMBER(m_nBgBodenklasse), MEMBER(m_nGrBauweise), MEMBER(m_nAwGlasanteil), MEMBER(m_nAwVerspruenge),
      MEMBER(m_nIwWandstaerken), MEMBER(m_nIwVerspruenge), MEMBER(m_nIwTueren), MEMBER(m_nDeTreppen),
      MEMBER(m_nDeVerspruenge), MEMBER(m_nDaKonstruktion), MEMBER(m_nDaBelag), MEMBER(m_nDaGauben),
      MEMBER(m_nDaVerspruenge), MEMBER(m_nTeAbwasser), MEMBER(m_nTeWaerme), MEMBER(m_nTeLueftung),
      MEMBER(m_nTeStrom), MEMBER(m_nTeTelefon), MEMBER(m_nTeEinbauten), MEMBER(m_nNonFreiflaechenQualitaet),
      MEMBER(m_nNonAusstattungQualitaet)}},
    {0,
     {MEMBER(m_nGrundstueck), MEMBER(m_nKellerflaeche), MEMBER(m_nWohnflaeche), MEMBER(m_nErschliessung),
      MEMBER(m_nFreiflaechen), MEMBER(m_bPlausibel), MEMBER(m_nBgMenge), MEMBER(m_bBgGrundwasser),
      MEMBER(m_bBgNachbarbebauung), MEMBER(m_bBgOhneFundamentgraeben), MEMBER(m_bBgBodenLagern),
      MEMBER(m_bBgDeckenhoehe), MEMBER(m_nBgDeckenhoeheCm), MEMBER(m_nGrMenge), MEMBER(m_bGrTiefgruendung),
      MEMBER(m_bGrWuBeton), MEMBER(m_bGrDaemmung), MEMBER(m_bGrLeitungen), MEMBER(m_bGrOhneFilterschicht),
      MEMBER(m_nGrDaemmflaeche), MEMBER(m_nAwMenge), MEMBER(m_bAwDrainage), MEMBER(m_bAwGrosseSteine),
      MEMBER(m_bAwThermohaut), MEMBER(m_nAwThermohautFlaeche), MEMBER(m_bAwSonnenschutz), MEMBER(m_nIwMenge),
      MEMBER(m_bIwLeichtbau), MEMBER(m_nIwLeichtbauFlaeche), MEMBER(m_bIwGrosseSteine), MEMBER(m_bIwKellerPutz),
      MEMBER(m_nIwKellerPutzFlaeche), MEMBER(m_nDeMenge), MEMBER(m_bDeOptimierbar), MEMBER(m_bDeFertigteile),
      MEMBER(m_bDeHolzbalken), MEMBER(m_nDeBodenbelagFlaeche), MEMBER(m_bDeBodenbelag), MEMBER(m_nDaMenge),
      MEMBER(m_bDaUeberstand), MEMBER(m_bDaSchraegen), MEMBER(m_nDaSchraegenFlaeche), MEMBER(m_nTeMenge),
      MEMBER(m_nNonGrundstueck), MEMBER(m_nNonErschliessung), MEMBER(m_nNonFreiflaechen),
      MEMBER(m_nNonAusstattung), MEMBER(m_nRegion)}},
};

// 1.0 is the neutral factor that goes with region 0 in the number table. These values are compared
// without a tolerance; 1.0 and 0.0 are exact as doubles, so even a tiny remainder of an earlier
// calculation is noticed.
const Defaults<double, double> realDefaults = {
    {1.0, {MEMBER(m_dRegionFaktor)}},
    {0.0,
     {MEMBER(m_dDetailBaukosten), MEMBER(m_dDetailBaugrube), MEMBER(m_dDetailGruendung),
      MEMBER(m_dDetailAussenwaende), MEMBER(m_dDetailInnenwaende), MEMBER(m_dDetailDecken),
      MEMBER(m_dDetailDaecher), MEMBER(m_dDetailTechnik), MEMBER(m_dDetailEinbauten)}},
};

#undef MEMBER

// Writes one value into all listed members, whatever their group. The value must differ from each
// default in the table, or a member that the reset forgets would still pass. T is deduced from the
// table and from the value alike, so a text has to be passed as CString, not as a bare literal.
template <typename T, typename Value>
void setAll(CBaukostenDoc &doc, const Defaults<T, Value> &defaults, const T &value)
{
    for (const auto &group : defaults) {
        for (const Member<T> &member : group.second)
            doc.*member.pointer = value;
    }
}

// Returns a bool because QVERIFY leaves only the function it stands in: used in here, it would let
// the calling test carry on after a failure. The caller wraps the call in QVERIFY instead. The
// search ends at the first deviation, so further ones stay unreported until that one is gone.
template <typename T, typename Value>
bool holdsDefaults(const CBaukostenDoc &doc, const Defaults<T, Value> &defaults)
{
    for (const auto &[value, members] : defaults) {
        for (const Member<T> &member : members) {
            // The negated == also catches a NaN in a double member, since NaN equals nothing.
            if (!(doc.*member.pointer == T(value))) {
                // The caller's QVERIFY prints just its own expression, so the member has to be
                // named here.
                qWarning("%s is not at its default", member.name);
                return false;
            }
        }
    }
    return true;
}

// Both tips begin with a blank, as does the second line of the excavation tip. They are compared
// exactly, so these blanks count.
const CString livingAreaTip(" Geben Sie jetzt bitte die Wohnfläche und (wenn gewünscht) die Kellerfläche ein.");
const CString excavationTip(" Bitte klicken Sie im Register \"Baugrube\" auf den Text \"Menge\".\n"
                            " Ermitteln Sie das Volumen der Baugrube und geben Sie das Ergebnis ein.");

} // namespace

// Each slot builds its own document, and its own temporary folder where it needs one, so the tests
// share no state and can run alone or in another order.
class TestCBaukostenDoc : public QObject
{
    Q_OBJECT

private slots:
    // No calculation is called here, so texts such as "0,00 EUR / m3" come from OnNewDocument
    // itself; a detail recalculation would replace that one by the real unit price.
    void newDocument()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());

        QVERIFY(holdsDefaults(doc, textDefaults));
        QVERIFY(holdsDefaults(doc, numberDefaults));
        QVERIFY(holdsDefaults(doc, realDefaults));
        // The estimate has not run: the tip asks for the living area, which a new one lacks.
        QCOMPARE(doc.m_strSchnellTipp, CString("Wohnfl"));
        QCOMPARE(doc.m_strSchnellTippText, livingAreaTip);
        QCOMPARE(doc.m_strDetailTipp, CString("BgMenge"));
        QCOMPARE(doc.m_strDetailTippText, excavationTip);
        QCOMPARE(doc.m_strPruefung, CString());
        QVERIFY(!doc.IsModified());
        QVERIFY(doc.GetPathName().isEmpty());
    }

    // A new document replaces whatever the previous one held, except the last plausibility
    // report, the currency factor of the last estimate and the view.
    void newDocumentResetsThePreviousOne()
    {
        CBaukostenDoc doc;
        RecordingView view;
        setAll(doc, textDefaults, CString("alt"));
        setAll(doc, numberDefaults, 4711);
        setAll(doc, realDefaults, 2.5);
        doc.m_strSchnellTipp = "Konju";
        doc.m_strDetailTipp = "TeMenge";
        doc.m_strSchnellTippText = "alt";
        doc.m_strDetailTippText = "alt";
        doc.m_strPruefung = "Alles in Ordnung.";
        doc.m_dWaehrungFaktor = 1.95583;
        doc.m_pView = &view;
        // Set beforehand, so that the cleared flag checked below is the work of OnNewDocument.
        doc.SetModifiedFlag(true);

        QVERIFY(doc.OnNewDocument());

        QVERIFY(holdsDefaults(doc, textDefaults));
        QVERIFY(holdsDefaults(doc, numberDefaults));
        QVERIFY(holdsDefaults(doc, realDefaults));
        QCOMPARE(doc.m_strSchnellTipp, CString("Wohnfl"));
        QCOMPARE(doc.m_strDetailTipp, CString("BgMenge"));
        QCOMPARE(doc.m_strDetailTippText, excavationTip);
        QCOMPARE(doc.m_strPruefung, CString("Alles in Ordnung."));
        QCOMPARE(doc.m_dWaehrungFaktor, 1.95583);
        QCOMPARE(doc.m_pView, &view);
        QVERIFY(!doc.IsModified());
        // The page is filled from the new values, and again once the detail tip is chosen.
        QCOMPARE(view.exchanges, QVector<bool>({false, false}));
    }

    // The living area exists only on the page: the document still holds 0 when CalcSchnell starts.
    // 100 m² at 990.12969 EUR plus 19 % VAT make 117,825.43 EUR, an amount that could not appear
    // if the calculation came before the read.
    void estimateTakesThePageInFirst()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        RecordingView view;
        view.readPage = [&doc] { doc.m_nWohnflaeche = 100; };
        doc.m_pView = &view;

        doc.CalcSchnell();

        QCOMPARE(doc.m_strSchnellBaukosten, CString("117.825,43 EUR"));
        QCOMPARE(doc.m_strSchnellGesamt, CString("140.212,27 EUR"));
        // The living area is now given, so the tip moves on to the next open entry.
        QCOMPARE(doc.m_strSchnellTipp, CString("Geomet"));
        QVERIFY(doc.IsModified());
        QCOMPARE(view.exchanges, QVector<bool>({true, false}));
    }

    // A control whose text the page refused ends the exchange: nothing is calculated, the page is not filled
    // again (its text stays as typed) and the document is no more changed than before.
    void estimateStopsAtARejectedControl()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        RecordingView view;
        // The recording view runs readPage even when it refuses the page, so the document does
        // hold 100 m² afterwards. The empty cost text therefore shows that CalcSchnell heeds the
        // returned false and not merely a missing value.
        view.readPage = [&doc] { doc.m_nWohnflaeche = 100; };
        view.pageValid = false;
        doc.m_pView = &view;

        doc.CalcSchnell();

        QCOMPARE(doc.m_strSchnellBaukosten, CString());
        QCOMPARE(doc.m_strSchnellTipp, CString("Wohnfl"));
        QVERIFY(!doc.IsModified());
        QCOMPARE(view.exchanges, QVector<bool>({true}));
    }

    // A project name still waiting on the page would be missing from the file if the save did not
    // read it in first. Saving yields nothing new to show, so no fill follows the read.
    void saveTakesThePageInFirst()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("haus.tvl");
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        RecordingView view;
        view.readPage = [&doc] { doc.m_strProjektname = "Vom Blatt"; };
        doc.m_pView = &view;

        QVERIFY(doc.OnSaveDocument(path));
        QCOMPARE(view.exchanges, QVector<bool>({true}));

        // The second document starts without a view, so the name can reach it through the file
        // alone.
        CBaukostenDoc reread;
        QVERIFY(reread.OnOpenDocument(path));
        QCOMPARE(reread.m_strProjektname, CString("Vom Blatt"));

        // A page whose field was refused keeps the file from being written.
        view.pageValid = false;
        // A path not used before: a file found there could only come from the refused save.
        const QString refused = folder.filePath("verweigert.tvl");
        QVERIFY(!doc.OnSaveDocument(refused));
        QVERIFY(!QFile::exists(refused));
    }

    // The fill has to come before the first estimate. The estimate reads the page in, and controls
    // still showing the former document would overwrite the values just loaded. Here readPage is
    // unset, so the reads change nothing and the amounts follow from the file: 100 m² give the
    // same 117,825.43 EUR as above.
    void openFillsThePageAndEstimates()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("haus.tvl");
        CBaukostenDoc saved;
        QVERIFY(saved.OnNewDocument());
        saved.m_nWohnflaeche = 100;
        QVERIFY(saved.OnSaveDocument(path));

        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        RecordingView view;
        doc.m_pView = &view;
        QVERIFY(doc.OnOpenDocument(path));

        // The page is filled, then the quick estimate and the detail recalculation each take it in
        // and fill it again.
        QCOMPARE(view.exchanges, QVector<bool>({false, true, false, true, false}));
        QCOMPARE(doc.m_strSchnellBaukosten, CString("117.825,43 EUR"));
        // The unit price is shown although the pit quantity is still 0.
        QCOMPARE(doc.m_strBgPreis, CString("10,69 EUR / m3"));
        // Both calculations mark the document modified, so the flag has to be cleared after them.
        QVERIFY(!doc.IsModified());
    }

    // The detail recalculation takes the page in, prices it, marks the document modified (the
    // page's inputs are part of the file) and moves the tip on.
    void recalcDetailTakesThePageInPricesItAndRenewsTheTip()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        RecordingView view;
        view.readPage = [&doc] {
            doc.m_nBgMenge = 400;
            doc.m_bBgGrundwasser = 1;
        };
        doc.m_pView = &view;

        doc.RecalcDetail();

        QCOMPARE(view.exchanges, QVector<bool>({true, false}));
        QCOMPARE(doc.m_nBgMenge, 400);
        QCOMPARE(doc.m_strDetailTipp, CString("GrMenge"));
        QCOMPARE(doc.m_strDetailTippText,
                 CString(" Klicken Sie jetzt bitte im Register \"Gründung\" auf den Text \"Menge\".\n"
                         " Nun ermitteln Sie die Gründungsfläche und tragen das Ergebnis ein."));
        // Ground water raises the pit price by a quarter: 10.69 × 1.25 = 13.3625, shown as 13,36.
        // The total uses the unrounded price, 400 × 13.3625 = 5,345.00; the shown price would give
        // 5,344.00.
        QCOMPARE(doc.m_strBgFaktor2, CString("125%"));
        QCOMPARE(doc.m_strBgFaktor7, CString("125%"));
        QCOMPARE(doc.m_strBgPreis, CString("13,36 EUR / m3"));
        QCOMPARE(doc.m_strBgSumme, CString("5.345,00 EUR"));
        // No other page has a quantity, so the pit alone makes up the building costs.
        QCOMPARE(doc.m_strDetailBaukosten, CString("5.345,00 EUR"));
        // ScaleDetailTotal works on the total left by the last recalculation; a fifth of 5,345.00
        // is 1,069.00.
        QCOMPARE(doc.FormatMoney(doc.ScaleDetailTotal(0.2)), CString("1.069,00 EUR"));
        QVERIFY(doc.IsModified());
    }

    // The refusal stops the detail side in the same way: 400 m³ have reached the document, yet no
    // total is priced and the tip still asks for the pit.
    void recalcDetailStopsAtARejectedControl()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        RecordingView view;
        view.readPage = [&doc] { doc.m_nBgMenge = 400; };
        view.pageValid = false;
        doc.m_pView = &view;

        doc.RecalcDetail();

        QCOMPARE(doc.m_strDetailTipp, CString("BgMenge"));
        QCOMPARE(doc.m_strBgSumme, CString("0,00 EUR"));
        QVERIFY(!doc.IsModified());
        QCOMPARE(view.exchanges, QVector<bool>({true}));
    }

    // An exchange without a view counts as successful in both directions. If UpdateViewData
    // returned false here, the calculations would stop as they do at a refused page, and documents
    // used without a window would never be priced.
    void withoutAViewNothingIsExchanged()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        QVERIFY(doc.UpdateViewData(true));
        QVERIFY(doc.UpdateViewData(false));
        doc.RecalcDetail();
        // The tip stays where it was because no quantity has been entered.
        QCOMPARE(doc.m_strDetailTipp, CString("BgMenge"));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included after
// it.
WL_TEST_MAIN(TestCBaukostenDoc)
#include "tst_cbaukostendoc.moc"
