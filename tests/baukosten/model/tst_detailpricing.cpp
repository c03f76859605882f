/*
 * Checks the detail pricing on a reference house whose amounts can be worked out by hand. Tables
 * describe pages, sliders and options by pointers to document members, and an index into `pages`
 * says which page an input should move. The slider and option tests fill the house, keep a
 * snapshot from allPages, change one input, call RecalcDetail and compare, so the other pages are
 * watched too. Inputs set before ReferenceHouse::Fill are priced by it; later ones take effect
 * only with another RecalcDetail. Amount turns money texts back into numbers, and the tolerances
 * used with it allow for rounded cents.
 */
#include "baukosten/model/architectfee.h"
#include "baukosten/model/cbaukostendoc.h"
#include "fees/eligiblecost.h"
#include "fees/hoaifeetable.h"
#include "fees/roundtounit.h"
#include "tests/baukosten/model/referencehouse.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace {

using D = CBaukostenDoc;

// What one priced element shows: its cost, unit price, total and factor texts (rows, then the
// page factor).
struct Page {
    const char *name;
    // The unrounded amount behind the total text.
    double D::*cost;
    CString D::*price;
    CString D::*total;
    // The last entry is the page factor, the product of the rows before it, and is reached with
    // back(). Technik has five rows, the other pages with factors have six. The fittings have
    // none, so back() must not be called for them.
    std::vector<CString D::*> factors;
};

// The enum and typicalShares below rely on this order. A page inserted in the middle would shift
// both without an error from the compiler.
const std::vector<Page> pages = {
    {"Baugrube", &D::m_dDetailBaugrube, &D::m_strBgPreis, &D::m_strBgSumme,
     {&D::m_strBgFaktor1, &D::m_strBgFaktor2, &D::m_strBgFaktor3, &D::m_strBgFaktor4, &D::m_strBgFaktor5,
      &D::m_strBgFaktor6, &D::m_strBgFaktor7}},
    {"Gründung", &D::m_dDetailGruendung, &D::m_strGrPreis, &D::m_strGrSumme,
     {&D::m_strGrFaktor1, &D::m_strGrFaktor2, &D::m_strGrFaktor3, &D::m_strGrFaktor4, &D::m_strGrFaktor5,
      &D::m_strGrFaktor6, &D::m_strGrFaktor7}},
    {"Außenwände", &D::m_dDetailAussenwaende, &D::m_strAwPreis, &D::m_strAwSumme,
     {&D::m_strAwFaktor1, &D::m_strAwFaktor2, &D::m_strAwFaktor3, &D::m_strAwFaktor4, &D::m_strAwFaktor5,
      &D::m_strAwFaktor6, &D::m_strAwFaktor7}},
    {"Innenwände", &D::m_dDetailInnenwaende, &D::m_strIwPreis, &D::m_strIwSumme,
     {&D::m_strIwFaktor1, &D::m_strIwFaktor2, &D::m_strIwFaktor3, &D::m_strIwFaktor4, &D::m_strIwFaktor5,
      &D::m_strIwFaktor6, &D::m_strIwFaktor7}},
    {"Decken", &D::m_dDetailDecken, &D::m_strDePreis, &D::m_strDeSumme,
     {&D::m_strDeFaktor1, &D::m_strDeFaktor2, &D::m_strDeFaktor3, &D::m_strDeFaktor4, &D::m_strDeFaktor5,
      &D::m_strDeFaktor6, &D::m_strDeFaktor7}},
    {"Dächer", &D::m_dDetailDaecher, &D::m_strDaPreis, &D::m_strDaSumme,
     {&D::m_strDaFaktor1, &D::m_strDaFaktor2, &D::m_strDaFaktor3, &D::m_strDaFaktor4, &D::m_strDaFaktor5,
      &D::m_strDaFaktor6, &D::m_strDaFaktor7}},
    {"Technik", &D::m_dDetailTechnik, &D::m_strTePreis, &D::m_strTeSumme,
     {&D::m_strTeFaktor1, &D::m_strTeFaktor2, &D::m_strTeFaktor3, &D::m_strTeFaktor4, &D::m_strTeFaktor5,
      &D::m_strTeFaktor6}},
    {"Einbauten", &D::m_dDetailEinbauten, &D::m_strEbPreis, &D::m_strEbSumme, {}},
};

// Indices into `pages`, unscoped so that they convert to the int page fields of the tables below.
enum { BG, GR, AW, IW, DE, DA, TE, EB };

// Typical shares of the plausibility check, in the order of `pages`.
const double typicalShares[] = {0.02, 0.06, 0.28, 0.16, 0.15, 0.13, 0.16, 0.04};

// One slider with the page it prices and the two end positions the test moves it to.
struct Slider {
    const char *name;
    int D::*position;
    int page;
    // Counted from 0 within Page::factors: row 2 of the outer walls is m_strAwFaktor3.
    int factorRow;  // -1 for the fittings, which show no factor
    int low;
    int high;
};

// A position is itself the percentage, so 116 for the soil class gives a factor of 116 %. The ends
// need not lie evenly around 100, and some sliders can only raise the price. The last one,
// m_nTeEinbauten, is named like the Technik members but prices the fittings page.
const Slider sliders[] = {
    {"Bodenklasse", &D::m_nBgBodenklasse, BG, 0, 86, 116},
    {"Bauweise / Lasten", &D::m_nGrBauweise, GR, 0, 89, 111},
    {"Glasanteil", &D::m_nAwGlasanteil, AW, 0, 94, 118},
    {"AW Versprünge", &D::m_nAwVerspruenge, AW, 2, 100, 120},
    {"Wandstärken", &D::m_nIwWandstaerken, IW, 0, 94, 108},
    {"IW Versprünge", &D::m_nIwVerspruenge, IW, 2, 100, 112},
    {"Türen", &D::m_nIwTueren, IW, 4, 96, 112},
    {"Treppen und Balkone", &D::m_nDeTreppen, DE, 0, 94, 114},
    {"DE Versprünge", &D::m_nDeVerspruenge, DE, 3, 100, 125},
    {"Dachform", &D::m_nDaKonstruktion, DA, 0, 91, 112},
    {"Dachbeläge", &D::m_nDaBelag, DA, 1, 90, 109},
    {"Gauben", &D::m_nDaGauben, DA, 2, 83, 111},
    {"DA Versprünge", &D::m_nDaVerspruenge, DA, 3, 94, 106},
    {"Abwasser", &D::m_nTeAbwasser, TE, 0, 93, 107},
    {"Wärme", &D::m_nTeWaerme, TE, 1, 89, 111},
    {"Lüftung", &D::m_nTeLueftung, TE, 2, 98, 102},
    {"Strom", &D::m_nTeStrom, TE, 3, 95, 105},
    {"Telefon", &D::m_nTeTelefon, TE, 4, 99, 101},
    {"Einbauten", &D::m_nTeEinbauten, EB, -1, 84, 116},
};

// A yes/no option with its extra quantity, if any, and the factor text it shows on the
// reference house.
struct Check {
    const char *name;
    int D::*box;
    int page;
    int factorRow;
    // Null for an option with a fixed factor; extraValue is then not used.
    int D::*extra;
    int extraValue;
    // Expected for the row and for the page factor alike, as no other option of the page is
    // ticked. It must not be "100%", because the test reads from it whether the cost rises or
    // falls.
    const char *factor;
};

// Where an extra area is involved, the factor depends on the page's quantity, so these texts hold
// only for the reference house. With 200 instead of 100 m² of foundation, 50 m² of insulation
// would give 1 + 1750 / 22456, or 108 %.
const Check checks[] = {
    {"Grundwasser", &D::m_bBgGrundwasser, BG, 1, nullptr, 0, "125%"},
    {"Nachbarbebauung", &D::m_bBgNachbarbebauung, BG, 2, nullptr, 0, "120%"},
    {"ohne Fundamentgräben", &D::m_bBgOhneFundamentgraeben, BG, 3, nullptr, 0, "92%"},
    {"Boden lagern", &D::m_bBgBodenLagern, BG, 4, nullptr, 0, "110%"},
    // 30 of 300 cm pit depth.
    {"Deckenhöhe 30 cm", &D::m_bBgDeckenhoehe, BG, 5, &D::m_nBgDeckenhoeheCm, 30, "90%"},
    {"Tiefgründung", &D::m_bGrTiefgruendung, GR, 1, nullptr, 0, "160%"},
    {"WU-Beton", &D::m_bGrWuBeton, GR, 2, nullptr, 0, "115%"},
    // 50 m² at 35 EUR on 100 m² at 112.28 EUR.
    {"Dämmung 50 m2", &D::m_bGrDaemmung, GR, 3, &D::m_nGrDaemmflaeche, 50, "116%"},
    {"Leitungen unter Decke", &D::m_bGrLeitungen, GR, 4, nullptr, 0, "96%"},
    {"ohne Filterschicht", &D::m_bGrOhneFilterschicht, GR, 5, nullptr, 0, "95%"},
    {"Drainage", &D::m_bAwDrainage, AW, 1, nullptr, 0, "106%"},
    {"AW große Steine", &D::m_bAwGrosseSteine, AW, 3, nullptr, 0, "95%"},
    // 50 m² saving 40 EUR each on 260 m² at 201.53 EUR.
    {"Thermohaut 50 m2", &D::m_bAwThermohaut, AW, 4, &D::m_nAwThermohautFlaeche, 50, "96%"},
    {"Sonnenschutz", &D::m_bAwSonnenschutz, AW, 5, nullptr, 0, "108%"},
    {"Leichtbau 50 m2", &D::m_bIwLeichtbau, IW, 1, &D::m_nIwLeichtbauFlaeche, 50, "94%"},
    {"IW große Steine", &D::m_bIwGrosseSteine, IW, 3, nullptr, 0, "95%"},
    {"Putz Keller 50 m2", &D::m_bIwKellerPutz, IW, 5, &D::m_nIwKellerPutzFlaeche, 50, "104%"},
    {"Deckenstärken optimierbar", &D::m_bDeOptimierbar, DE, 1, nullptr, 0, "95%"},
    {"Fertigteildecken", &D::m_bDeFertigteile, DE, 2, nullptr, 0, "93%"},
    {"Holzbalkendecken", &D::m_bDeHolzbalken, DE, 4, nullptr, 0, "92%"},
    {"Bodenbeläge 50 m2", &D::m_bDeBodenbelag, DE, 5, &D::m_nDeBodenbelagFlaeche, 50, "111%"},
    {"Dachüberstand", &D::m_bDaUeberstand, DA, 4, nullptr, 0, "105%"},
    {"Dachschrägen 50 m2", &D::m_bDaSchraegen, DA, 5, &D::m_nDaSchraegenFlaeche, 50, "109%"},
};

// Everything one page shows, and its cost to the last bit.
QStringList shown(const CBaukostenDoc &doc, const Page &page)
{
    // 17 significant digits identify a double uniquely, so equal texts mean equal costs. A change
    // too small for the rounded money text still shows.
    QStringList texts{QString::number(doc.*page.cost, 'g', 17), (doc.*page.price).ToQString(),
                      (doc.*page.total).ToQString()};
    for (CString D::*factor : page.factors)
        texts << (doc.*factor).ToQString();
    return texts;
}

// A snapshot in the order of `pages`. It holds copies of the texts, so a later recalculation does
// not alter it.
QVector<QStringList> allPages(const CBaukostenDoc &doc)
{
    QVector<QStringList> all;
    for (const Page &page : pages)
        all << shown(doc, page);
    return all;
}

// Every detail money text but the unit prices, which are compared apart.
const std::vector<CString D::*> amounts = {
    &D::m_strBgSumme, &D::m_strGrSumme, &D::m_strAwSumme, &D::m_strIwSumme, &D::m_strDeSumme, &D::m_strDaSumme,
    &D::m_strTeSumme, &D::m_strEbSumme, &D::m_strDetailBaukosten, &D::m_strDetailHonorar,
    &D::m_strDetailNebenkostenSonstige, &D::m_strDetailNebenkosten, &D::m_strDetailGrundstueckspreis,
    &D::m_strDetailMakler, &D::m_strDetailNotar, &D::m_strNonMaklerNotar, &D::m_strDetailErschliessung,
    &D::m_strDetailFreiflaechen, &D::m_strDetailAusstattung, &D::m_strDetailNonBaukosten,
    &D::m_strDetailGrunderwerbsteuer, &D::m_strNonGrunderwerbsteuer, &D::m_strDetailUmsatzsteuer,
    &D::m_strDetailSteuern, &D::m_strDetailGesamt,
};

// These texts go on after the currency, as in "EUR / m2", so the marks test has to check their
// unit differently from that of the plain amounts.
const std::vector<CString D::*> unitPrices = {
    &D::m_strBgPreis, &D::m_strGrPreis, &D::m_strAwPreis, &D::m_strIwPreis, &D::m_strDePreis, &D::m_strDaPreis,
    &D::m_strTePreis, &D::m_strEbPreis, &D::m_strDetailBaukostenBGF, &D::m_strDetailFreiflaechenPreis,
    &D::m_strDetailAusstattungPreis,
};

// Keeps the order of the members, so that lists from two documents or two moments can be compared
// entry by entry.
QStringList textsOf(const CBaukostenDoc &doc, const std::vector<CString D::*> &members)
{
    QStringList texts;
    for (CString D::*member : members)
        texts << (doc.*member).ToQString();
    return texts;
}

} // namespace

// The detail recalculation: prices and factors of the eight cost-group pages on the reference
// house they are calibrated on, the non-building costs with the architect's fee, currency and
// region, and a saved file opened again.
class TestDetailPricing : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

private slots:
    // The quick estimate starts from two areas, the detail pages from seven quantities. Their net
    // building costs have to meet within half a per cent, about 936 EUR of 187,134.51 EUR.
    void referenceHouseMatchesTheQuickEstimate()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        ReferenceHouse::Fill(doc);

        for (const Page &page : pages) {
            for (CString D::*factor : page.factors)
                QCOMPARE(doc.*factor, CString("100%"));
        }
        QCOMPARE(doc.m_strBgPreis, CString("10,69 EUR / m3"));
        QCOMPARE(doc.m_strTePreis, CString("99,81 EUR / BGF"));
        // The quick estimate's building costs include VAT.
        QVERIFY(std::fabs(ReferenceHouse::Amount(doc.m_strSchnellBaukosten) / 1.19 - ReferenceHouse::quickNet) < 0.01);
        QVERIFY2(std::fabs(doc.m_dDetailBaukosten / ReferenceHouse::quickNet - 1) < 0.005,
                 qPrintable(QString::number(doc.m_dDetailBaukosten, 'f', 2)));
        double sum = 0;
        for (size_t i = 0; i < pages.size(); ++i) {
            const double share = doc.*pages[i].cost / doc.m_dDetailBaukosten;
            // The limit is an absolute difference of shares: the pit costs 350 × 10.69 = 3,741.50
            // EUR, a share of 0.020, and could lie between 0.015 and 0.025.
            QVERIFY2(std::fabs(share - typicalShares[i]) < 0.005, pages[i].name);
            // Multiplying by 100 makes RoundToUnit round to whole cents. The shown total must be
            // the rounded cost, not a product of the rounded unit price.
            QCOMPARE(ReferenceHouse::Amount(doc.*pages[i].total), RoundToUnit(doc.*pages[i].cost * 100) / 100);
            sum += doc.*pages[i].cost;
        }
        // QCOMPARE on doubles allows a relative difference of about 1e-12, so the order in which
        // the costs are added does not matter.
        QCOMPARE(sum, doc.m_dDetailBaukosten);
        QCOMPARE(doc.m_strDetailBaukosten, doc.FormatMoney(sum));

        // Follows the pricing done by Fill, since it reports on the costs calculated there.
        doc.CheckPlausibility();
        QCOMPARE(doc.m_bPlausibel, 1);
        QCOMPARE(doc.m_strPruefung, CString("Alles in Ordnung."));
        QCOMPARE(doc.m_strDetailTippText,
                 CString(" Experimentieren Sie jetzt mit den Optionen...             Viel Spaß!"));
    }

    // One slider at an end multiplies its page's unit price and total by end / 100.
    void sliderEndScalesItsPageOnly_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("end");
        for (int i = 0; i < int(std::size(sliders)); ++i) {
            for (int end : {sliders[i].low, sliders[i].high}) {
                // 100 is the normal position and would change nothing. Three sliders have it as
                // their lower end, which leaves 35 rows out of 38.
                if (end != 100)
                    QTest::addRow("%s %d", sliders[i].name, end) << i << end;
            }
        }
    }

    void sliderEndScalesItsPageOnly()
    {
        QFETCH(int, slider);
        QFETCH(int, end);
        const Slider &row = sliders[slider];
        const Page &page = pages[size_t(row.page)];
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        ReferenceHouse::Fill(doc);
        // Serves twice: for the pages that must not move, and for the whole set once the slider is
        // back.
        const QVector<QStringList> before = allPages(doc);
        const double cost = doc.*page.cost;
        const double unitPrice = ReferenceHouse::Amount(doc.*page.price);

        doc.*row.position = end;
        doc.RecalcDetail();

        // The cost is unrounded, so 1e-6 covers just floating-point noise. The unit price comes
        // from its text: 10.69 × 0.86 = 9.1934 is shown as 9,19, and such rounding can miss by
        // half a cent, which 0.006 allows.
        QVERIFY(std::fabs(doc.*page.cost - cost * end / 100) < 1e-6);
        QVERIFY(std::fabs(ReferenceHouse::Amount(doc.*page.price) - unitPrice * end / 100) < 0.006);
        CString percent;
        percent.Format("%d%%", end);
        // A row of -1 must not be used as an index: as size_t it becomes a huge number, and the
        // fittings have no last factor either.
        if (row.factorRow >= 0) {
            QCOMPARE(doc.*page.factors[size_t(row.factorRow)], percent);
            QCOMPARE(doc.*page.factors.back(), percent);
        }
        const QVector<QStringList> after = allPages(doc);
        // Finds a slider that acts on a second page as well, for example the fittings slider
        // moving Technik.
        for (int other = 0; other < int(pages.size()); ++other) {
            if (other != row.page)
                QCOMPARE(after.at(other), before.at(other));
        }

        // A recalculation has to start from the base prices. If it multiplied the previous result,
        // the costs would not return to their old values here.
        doc.*row.position = 100;
        doc.RecalcDetail();
        QCOMPARE(allPages(doc), before);
    }

    // Ticking an option moves its page in the direction of its factor and no other page;
    // unticking restores every amount.
    void optionMovesItsPageOnly_data()
    {
        QTest::addColumn<int>("check");
        for (int i = 0; i < int(std::size(checks)); ++i)
            QTest::newRow(checks[i].name) << i;
    }

    void optionMovesItsPageOnly()
    {
        QFETCH(int, check);
        const Check &row = checks[check];
        const Page &page = pages[size_t(row.page)];
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        ReferenceHouse::Fill(doc);
        // The extra area is entered and priced while the box is still clear, so the snapshot below
        // contains it and the tick is the only difference measured.
        if (row.extra) {
            doc.*row.extra = row.extraValue;
            doc.RecalcDetail();
        }
        const QVector<QStringList> before = allPages(doc);
        // Takes in the sums, fee and taxes that depend on the pages, which the page snapshot does
        // not hold.
        const QStringList money = textsOf(doc, amounts) + textsOf(doc, unitPrices);
        const double cost = doc.*page.cost;

        doc.*row.box = 1;
        doc.RecalcDetail();

        const CString factor(row.factor);
        QCOMPARE(doc.*page.factors[size_t(row.factorRow)], factor);
        QCOMPARE(doc.*page.factors.back(), factor);
        // "125%" without its sign is 125 and must raise the cost, "92%" must lower it. Both
        // comparisons below are strict, so an unchanged cost fails in either case.
        const bool raises = QString(row.factor).chopped(1).toInt() > 100;
        QCOMPARE(doc.*page.cost > cost, raises);
        QCOMPARE(doc.*page.cost < cost, !raises);
        const QVector<QStringList> after = allPages(doc);
        for (int other = 0; other < int(pages.size()); ++other) {
            if (other != row.page)
                QCOMPARE(after.at(other), before.at(other));
        }

        doc.*row.box = 0;
        doc.RecalcDetail();
        QCOMPARE(allPages(doc), before);
        QCOMPARE(textsOf(doc, amounts) + textsOf(doc, unitPrices), money);
    }

    // Several rows of a page multiply; a factor never falls below 0; an extra area on a page
    // without a quantity prices nothing.
    void rowFactorsCombine_data()
    {
        QTest::addColumn<int>("cellarReduction");
        QTest::addColumn<int>("groundWater");
        QTest::addColumn<int>("pitQuantity");
        QTest::addColumn<QString>("reductionFactor");
        QTest::addColumn<QString>("pageFactor");
        // The page factor 1.125 is shown as 113%, but the total is calculated with the unrounded
        // one: 3,741.50 × 1.125 = 4,209.19 EUR, where 1.13 would give about 4,228 EUR.
        QTest::addColumn<QString>("total");

        // 0.9 × 1.25 of 350 m³ at 10.69 EUR.
        QTest::newRow("two rows") << 30 << 1 << 350 << "90%" << "113%" << "4.209,19 EUR";
        // 400 of 300 cm would make the factor 1 - 400 / 300, which is negative. It stops at 0, and
        // the 1.25 for ground water cannot lift it again.
        QTest::newRow("reduction beyond the pit") << 400 << 1 << 350 << "0%" << "0%" << "0,00 EUR";
        // This factor depends on the depth, not on the volume, so 90% is shown even though nothing
        // is priced.
        QTest::newRow("no quantity") << 30 << 0 << 0 << "90%" << "90%" << "0,00 EUR";
    }

    void rowFactorsCombine()
    {
        QFETCH(int, cellarReduction);
        QFETCH(int, groundWater);
        QFETCH(int, pitQuantity);
        QFETCH(QString, reductionFactor);
        QFETCH(QString, pageFactor);
        QFETCH(QString, total);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        ReferenceHouse::Fill(doc);
        doc.m_nBgMenge = pitQuantity;
        doc.m_bBgDeckenhoehe = 1;
        doc.m_nBgDeckenhoeheCm = cellarReduction;
        doc.m_bBgGrundwasser = groundWater;
        // Insulation is spread over the foundation area, and 80 m² over an area of 0 has no
        // quotient. The factor has to stay at 100 % then; this is set up alike for all the data
        // rows.
        doc.m_bGrDaemmung = 1;
        doc.m_nGrDaemmflaeche = 80;
        doc.m_nGrMenge = 0;

        doc.RecalcDetail();

        QCOMPARE(doc.m_strBgFaktor6.ToQString(), reductionFactor);
        QCOMPARE(doc.m_strBgFaktor7.ToQString(), pageFactor);
        QCOMPARE(doc.m_strBgSumme.ToQString(), total);
        QCOMPARE(doc.m_strGrFaktor4, CString("100%"));
        QCOMPARE(doc.m_strGrSumme, CString("0,00 EUR"));
        // Against 0.0 QCOMPARE accepts nothing but zero, so a NaN from a division by the missing
        // area would fail.
        QCOMPARE(doc.m_dDetailGruendung, 0.0);
    }

    // A typed area is any whole number: a factor far beyond the range of an int shows its whole per cents.
    void factorBeyondTheRangeOfIntShowsWhole()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        ReferenceHouse::Fill(doc);
        doc.m_nGrMenge = 1;
        doc.m_bGrDaemmung = 1;
        // The area itself still fits into an int, but the resulting percentage is about 29 times
        // the largest int, so it must not pass through one on its way to the text.
        doc.m_nGrDaemmflaeche = 2000000000;
        doc.RecalcDetail();
        // 1 + 2e9 × 35 / 112.28, in per cent.
        QCOMPARE(doc.m_strGrFaktor4, CString("62344139751%"));
        QCOMPARE(doc.m_strGrFaktor7, CString("62344139751%"));
    }

    // The rows differ in the land-transfer tax alone: 3.5 % of 100,000 EUR or nothing. Broker and
    // notary come to 6,500 EUR in both, from the default rates of 5 % and 1.5 %.
    void nonBuildingCosts_data()
    {
        QTest::addColumn<int>("landTax");
        QTest::addColumn<QStringList>("expected");  // land tax, broker and notary, outdoor, furnishing
        QTest::addColumn<QStringList>("unitPrices");  // outdoor, furnishing

        // 300 m² at 45 EUR × 72 %, 150 m² BGF at 80 EUR × 320 %.
        QTest::newRow("land-transfer tax") << 1
                                           << QStringList{"3.500,00 EUR", "6.500,00 EUR", "9.720,00 EUR", "38.400,00 EUR"}
                                           << QStringList{"32,40 EUR / m2", "256,00 EUR / BGF"};
        QTest::newRow("no land-transfer tax") << 0
                                              << QStringList{"0,00 EUR", "6.500,00 EUR", "9.720,00 EUR", "38.400,00 EUR"}
                                              << QStringList{"32,40 EUR / m2", "256,00 EUR / BGF"};
    }

    void nonBuildingCosts()
    {
        QFETCH(int, landTax);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, unitPrices);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // Entered before Fill, which assigns none of these members and prices them together with
        // the house.
        doc.m_nNonGrundstueck = 100000;
        doc.m_bNonGrunderwerbsteuer = landTax;
        doc.m_nNonErschliessung = 20000;
        doc.m_nNonFreiflaechen = 300;
        doc.m_nNonFreiflaechenQualitaet = 72;
        doc.m_nNonAusstattung = 150;
        doc.m_nNonAusstattungQualitaet = 320;
        // Replaces the default of 6,0 %; the text with its decimal comma has to be read as a tenth
        // of the building costs.
        doc.m_strNonNebenkosten = "10,0 %";
        ReferenceHouse::Fill(doc);

        QCOMPARE(textsOf(doc, {&D::m_strNonGrunderwerbsteuer, &D::m_strNonMaklerNotar, &D::m_strDetailFreiflaechen,
                               &D::m_strDetailAusstattung}),
                 expected);
        // The same tax is shown in two texts, which must agree.
        QCOMPARE(doc.m_strDetailGrunderwerbsteuer, doc.m_strNonGrunderwerbsteuer);
        QCOMPARE(textsOf(doc, {&D::m_strDetailFreiflaechenPreis, &D::m_strDetailAusstattungPreis}), unitPrices);
        QCOMPARE(doc.m_strDetailGrundstueckspreis, CString("100.000,00 EUR"));
        QCOMPARE(doc.m_strDetailMakler, CString("5.000,00 EUR"));
        QCOMPARE(doc.m_strDetailNotar, CString("1.500,00 EUR"));
        QCOMPARE(doc.m_strDetailErschliessung, CString("20.000,00 EUR"));
        QCOMPARE(doc.m_strDetailNebenkostenSonstige, doc.FormatMoney(doc.m_dDetailBaukosten * 0.1));
        // Land, broker, notary, development, outdoor areas and furnishing.
        QCOMPARE(doc.m_strDetailNonBaukosten, CString("174.620,00 EUR"));

        // Amount gives NaN for a text without a number, and a comparison with NaN is false, so an
        // unreadable text fails the checks below.
        const auto amount = [&doc](CString D::*member) { return ReferenceHouse::Amount(doc.*member); };
        const double building = amount(&D::m_strDetailBaukosten);
        const double incidental = amount(&D::m_strDetailNebenkosten);
        const double nonBuilding = amount(&D::m_strDetailNonBaukosten);
        // The sum and its two parts are each rounded to the cent on their own, so the shown
        // figures can disagree by one cent.
        QVERIFY(std::fabs(incidental - amount(&D::m_strDetailHonorar) - amount(&D::m_strDetailNebenkostenSonstige))
                < 0.011);
        const double vat = amount(&D::m_strDetailUmsatzsteuer);
        // The land price carries no VAT and is taken off; broker, notary and development stay in.
        // The land-transfer tax is not part of the non-building costs, so both data rows expect
        // the same VAT.
        QVERIFY2(std::fabs(vat - 0.19 * (building + incidental + nonBuilding - 100000)) < 0.01,
                 qPrintable(QString::number(vat, 'f', 2)));
        QVERIFY(std::fabs(amount(&D::m_strDetailSteuern) - vat - amount(&D::m_strDetailGrunderwerbsteuer)) < 0.011);
        // Four shown amounts are added here, so rounding can build up to two cents.
        QVERIFY(std::fabs(amount(&D::m_strDetailGesamt)
                          - (building + incidental + nonBuilding + amount(&D::m_strDetailSteuern)))
                < 0.021);
    }

    // The fee of every zone and rate is the shared table's at the eligible costs of the detail
    // building costs, the services counting as technical installations.
    void architectFee_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("zoneNumber");
        QTest::addColumn<double>("ratePercent");
        const char *const zones[] = {"HZ I", "HZ II", "HZ III", "HZ IV", "HZ V"};
        const char *const rates[] = {"Mindestsatz", "Mittelsatz", "Höchstsatz"};
        for (int z = 0; z < 5; ++z) {
            for (int r = 0; r < 3; ++r)
                QTest::addRow("%s %s", zones[z], rates[r]) << zones[z] << rates[r] << double(z + 1) << 50.0 * r;
        }
        // Zone and rate have to match a known text in full. A near miss such as "HZ 3" or "Mitte"
        // gives no fee, even if the other text is valid.
        QTest::newRow("typed zone") << "HZ 3" << "Mittelsatz" << 0.0 << 0.0;
        QTest::newRow("typed rate") << "HZ III" << "Mitte" << 0.0 << 0.0;
    }

    void architectFee()
    {
        QFETCH(QString, zone);
        QFETCH(QString, rate);
        QFETCH(double, zoneNumber);
        QFETCH(double, ratePercent);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // The texts go in as UTF-8 bytes, so that the ö of "Höchstsatz" survives the way through
        // QString.
        doc.m_strNonHonorarzone = CString(zone.toUtf8().constData());
        doc.m_strNonHonorarsatz = CString(rate.toUtf8().constData());
        ReferenceHouse::Fill(doc);

        // EligibleCost takes the services as a separate argument, so they are first taken out of
        // the building costs; otherwise they would count twice.
        const double eligible =
            EligibleCost(doc.m_dDetailBaukosten - doc.m_dDetailTechnik, doc.m_dDetailTechnik);
        // Zone 0 never reaches the table. A fee from the table is rounded to whole euros.
        const double fee =
            zoneNumber == 0 ? 0 : RoundToUnit(HoaiFeeTable::Hoai2013().Fee(zoneNumber, ratePercent, eligible));
        QCOMPARE(doc.m_strDetailHonorar, doc.FormatMoney(fee));
        // Keeps the comparison above from passing merely because both sides are 0.
        QVERIFY(zoneNumber == 0 || fee > 10000);
    }

    // Below the table's first row the fee is agreed freely: a house of a few quantities has none.
    void noFeeBelowTheTable()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        doc.m_nBgMenge = 350;
        doc.m_nGrMenge = 100;
        doc.RecalcDetail();
        // 350 m³ at 10.69 EUR and 100 m² at 112.28 EUR make 14,969.50 EUR. The lower bound matters
        // as well: without any costs, a missing fee would prove nothing.
        QVERIFY(doc.m_dDetailBaukosten > 10000 && doc.m_dDetailBaukosten < 25000);
        QCOMPARE(doc.m_strDetailHonorar, CString("0,00 EUR"));
        // At exactly 25,000 EUR there is a fee, so the lower limit belongs to the table.
        QCOMPARE(ArchitectFee::Euros("HZ III", "Mindestsatz", 25000, 0), 4339.0);
    }

    // In marks every amount of the house is its euro amount times 1.95583; amounts the user enters
    // are taken as they are.
    void marks()
    {
        CBaukostenDoc euros;
        QVERIFY(euros.OnNewDocument());
        euros.m_nNonFreiflaechen = 300;
        euros.m_nNonAusstattung = 150;
        euros.m_strNonHonorarsatz = "Mittelsatz";
        ReferenceHouse::Fill(euros);
        // Has the same inputs as the euro house except for the currency. Land and development stay
        // at 0 for now: they are not converted, so they would spoil the comparisons by the rate.
        CBaukostenDoc marks;
        QVERIFY(marks.OnNewDocument());
        marks.m_nWaehrung = 0;
        marks.m_nNonFreiflaechen = 300;
        marks.m_nNonAusstattung = 150;
        marks.m_strNonHonorarsatz = "Mittelsatz";
        ReferenceHouse::Fill(marks);

        const double rate = 1.95583;
        // The expected text starts from the unrounded euro cost, as converting the shown euro
        // amount would nearly double its rounding error.
        for (const Page &page : pages)
            QCOMPARE(marks.*page.total, marks.FormatMoney(euros.*page.cost * rate));
        QCOMPARE(marks.m_strDetailBaukosten, marks.FormatMoney(euros.m_dDetailBaukosten * rate));
        // The shown fee can be used here because it is a whole number of euros, rounded before the
        // conversion: 4,339 EUR would become 8,486.35 DM, not a whole number of marks.
        QCOMPARE(marks.m_strDetailHonorar,
                 marks.FormatMoney(ReferenceHouse::Amount(euros.m_strDetailHonorar) * rate));
        // A euro text can be off by 0.005, which the rate turns into 0.0098; with 0.005 for the
        // mark text that stays just below 0.015.
        for (CString D::*member : amounts) {
            const double euro = ReferenceHouse::Amount(euros.*member);
            const QString mark = (marks.*member).ToQString();
            QVERIFY2(mark.endsWith(QLatin1String(" DM")), qPrintable(mark));
            QVERIFY2(std::fabs(ReferenceHouse::Amount(marks.*member) - euro * rate) < 0.015, qPrintable(mark));
        }
        for (CString D::*member : unitPrices) {
            const QString mark = (marks.*member).ToQString();
            QVERIFY2(mark.contains(QLatin1String(" DM / ")), qPrintable(mark));
            QVERIFY2(std::fabs(ReferenceHouse::Amount(marks.*member) - ReferenceHouse::Amount(euros.*member) * rate)
                         < 0.015,
                     qPrintable(mark));
        }

        // Land and development as entered.
        marks.m_nNonGrundstueck = 100000;
        marks.m_nNonErschliessung = 20000;
        marks.RecalcDetail();
        QCOMPARE(marks.m_strDetailGrundstueckspreis, CString("100.000,00 DM"));
        QCOMPARE(marks.m_strDetailMakler, CString("5.000,00 DM"));
        QCOMPARE(marks.m_strDetailErschliessung, CString("20.000,00 DM"));
        // Follows from the land price as entered, 3.5 % of 100,000 DM, with no conversion on the
        // way.
        QCOMPARE(marks.m_strDetailGrunderwerbsteuer, CString("3.500,00 DM"));
    }

    // One region above the average and one below it, so a factor applied the wrong way round would
    // show.
    void regionScalesTheBuildingAmounts_data()
    {
        QTest::addColumn<int>("region");
        QTest::addColumn<double>("factor");
        QTest::newRow("Bayern") << 2 << 1.08;
        QTest::newRow("Mecklenburg-Vorpommern") << 8 << 0.96;
    }

    void regionScalesTheBuildingAmounts()
    {
        QFETCH(int, region);
        QFETCH(double, factor);
        // Stays at region 0 with its factor of 1.0 and so gives the amounts that the regional ones
        // are measured against.
        CBaukostenDoc average;
        QVERIFY(average.OnNewDocument());
        average.m_nNonGrundstueck = 100000;
        average.m_nNonFreiflaechen = 300;
        ReferenceHouse::Fill(average);
        CBaukostenDoc regional;
        QVERIFY(regional.OnNewDocument());
        // Has to be set before Fill, whose calculations are to use it.
        regional.m_nRegion = region;
        regional.m_nNonGrundstueck = 100000;
        regional.m_nNonFreiflaechen = 300;
        ReferenceHouse::Fill(regional);

        for (const Page &page : pages) {
            QVERIFY2(std::fabs(regional.*page.cost - average.*page.cost * factor) < 1e-6, page.name);
            QCOMPARE(regional.*page.total, regional.FormatMoney(average.*page.cost * factor));
            QVERIFY(std::fabs(ReferenceHouse::Amount(regional.*page.price)
                              - ReferenceHouse::Amount(average.*page.price) * factor)
                    < 0.006);
        }
        QCOMPARE(regional.m_dDetailBaukosten, average.m_dDetailBaukosten * factor);
        // Outdoor areas follow the region like the building: 300 m² at 45 EUR are 13,500 EUR, and
        // 14,580 EUR at 1.08. The land price and the broker's share of it do not.
        QCOMPARE(regional.m_strDetailFreiflaechen, regional.FormatMoney(300 * 45 * factor));
        QCOMPARE(regional.m_strDetailGrundstueckspreis, average.m_strDetailGrundstueckspreis);
        QCOMPARE(regional.m_strDetailMakler, average.m_strDetailMakler);
    }

    // The file holds only the inputs: opening it prices the detail pages again, and the document
    // is not modified.
    void openingAFileRecalculatesTheDetailPages()
    {
        // The changed inputs are an amount, a text, a flag, an area and a slider, so different
        // kinds of member have to survive the file.
        CBaukostenDoc saved;
        QVERIFY(saved.OnNewDocument());
        saved.m_nNonGrundstueck = 80000;
        saved.m_strNonHonorarzone = "HZ IV";
        saved.m_bDaSchraegen = 1;
        saved.m_nDaSchraegenFlaeche = 40;
        saved.m_nTeWaerme = 111;
        ReferenceHouse::Fill(saved);
        const QString path = m_files.filePath(QStringLiteral("haus.tvl"));
        QVERIFY(saved.OnSaveDocument(path));

        CBaukostenDoc opened;
        QVERIFY(opened.OnNewDocument());
        QVERIFY(opened.OnOpenDocument(path));

        QVERIFY(!opened.IsModified());
        QCOMPARE(opened.m_dDetailBaukosten, saved.m_dDetailBaukosten);
        // Costs are compared to 17 digits, so the inputs read back must lead to the very same
        // doubles.
        QCOMPARE(allPages(opened), allPages(saved));
        QCOMPARE(textsOf(opened, amounts), textsOf(saved, amounts));
        QCOMPARE(textsOf(opened, unitPrices), textsOf(saved, unitPrices));
        // Fixed texts besides the comparison of the two documents: if both had ignored the option
        // or the slider, they would agree with each other and show 100% here.
        QCOMPARE(opened.m_strDaFaktor6, CString("107%"));
        QCOMPARE(opened.m_strTeFaktor2, CString("111%"));
        // All seven quantities came with the file, so the tip has none left to ask for.
        QCOMPARE(opened.m_strDetailTipp, CString(""));
    }
};

WL_TEST_MAIN(TestDetailPricing)
#include "tst_detailpricing.moc"
