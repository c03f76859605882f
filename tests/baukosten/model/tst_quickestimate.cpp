/*
 * Checks the quick cost estimate from entered areas, land, region, currency and options to the
 * formatted result texts and the tip for the next step. The central test fills a new document from
 * a row, calls CalcSchnell and compares all fourteen texts. Smaller tests take the parts one at a
 * time: option factor, region factor, money format and percentage parsing, so a wrong total can be
 * traced to its source. The option table is shared by the estimate, factor and tip tests and its
 * order matters to the last of these.
 */
#include "baukosten/model/cbaukostendoc.h"
#include "baukosten/model/percenttext.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QStringList>

#include <vector>

namespace {

// Chooses one column of the option table for all thirteen options at once; Neutral leaves them
// empty.
enum class Options { Neutral, Lowest, Highest };

using Option = CString CBaukostenDoc::*;

// The thirteen options in the order of the quick page, each with its lowest- and highest-scoring
// entry.
struct OptionChoice {
    // A pointer to a member, so one loop can set the same option in whichever document it is
    // given.
    Option member;
    const char *lowest;
    const char *highest;
};

// quickTipFollowsTheInputs walks this list alongside its own list of keys, so a new or moved
// option has to change in both places. The texts must match the document's entries exactly, or
// they score neutral and the factors 0.59 and 1.51 no longer come out.
const std::vector<OptionChoice> optionChoices = {
    {&CBaukostenDoc::m_strGeometrie, "einfach, klar", "komplex"},
    {&CBaukostenDoc::m_strGeschosse, "1", "4"},
    {&CBaukostenDoc::m_strDachform, "Satteldach", "Tonnendach"},
    {&CBaukostenDoc::m_strGrundrisse, "offen, klare Struktur", "Versprünge, Nischen"},
    {&CBaukostenDoc::m_strGruendung, "Flachgründung", "Tiefgründung"},
    {&CBaukostenDoc::m_strBaukonstruktion, "leicht", "massiv"},
    {&CBaukostenDoc::m_strFertigteile, "Wände und Decken", "nein"},
    {&CBaukostenDoc::m_strWintergarten, "ohne", "groß / zweigeschossig"},
    {&CBaukostenDoc::m_strGlasanteil, "wenig", "viel"},
    {&CBaukostenDoc::m_strAusbau, "einfach", "gehoben"},
    {&CBaukostenDoc::m_strZuwegung, "optimal", "beengte Baustelle"},
    {&CBaukostenDoc::m_strLage, "außerhalb", "zentral"},
    {&CBaukostenDoc::m_strKonjunktur, "schwach", "hoch"},
};

void chooseOptions(CBaukostenDoc &doc, Options options)
{
    for (const OptionChoice &choice : optionChoices) {
        switch (options) {
        case Options::Neutral:
            // The dot binds tighter than the member-pointer operator, so this reads as
            // doc.*(choice.member) without parentheses.
            doc.*choice.member = "";
            break;
        case Options::Lowest:
            doc.*choice.member = choice.lowest;
            break;
        case Options::Highest:
            doc.*choice.member = choice.highest;
            break;
        }
    }
}

// The fourteen result texts in member order.
QStringList quickResults(const CBaukostenDoc &doc)
{
    // The order has to be that of the texts in the rows of estimate_data, because the lists are
    // compared position by position. The pointers refer into the document and are used up before
    // the function returns.
    const CString *texts[] = {
        &doc.m_strSchnellBaukosten,       &doc.m_strSchnellGrundstueck,    &doc.m_strSchnellSteuern,
        &doc.m_strSchnellGesamt,          &doc.m_strSchnellKonstruktion,   &doc.m_strSchnellTechnik,
        &doc.m_strSchnellNebenkosten,     &doc.m_strSchnellGrundstueckspreis, &doc.m_strSchnellMakler,
        &doc.m_strSchnellNotar,           &doc.m_strSchnellErschliessung,  &doc.m_strSchnellFreiflaechen,
        &doc.m_strSchnellGrunderwerbsteuer, &doc.m_strSchnellUmsatzsteuer,
    };
    QStringList list;
    for (const CString *text : texts)
        list << text->ToQString();
    return list;
}

// Fourteen null strings, which compare equal to empty ones. The number has to follow the array in
// quickResults, since lists of different length do not match.
const QStringList noResults = QVector<QString>(14).toList();

// Each row states just what differs from these defaults: an Einfamilienhaus of average region, in
// euros, with land-transfer tax and no options chosen.
struct Inputs {
    QString buildingType = "Einfamilienhaus";
    int living = 0;
    int cellar = 0;
    int land = 0;
    int development = 0;
    int outdoor = 0;
    int region = 0;
    int currency = 1;
    int landTransferTax = 1;
    Options options = Options::Neutral;
};

} // namespace

// Needed to carry the struct through a test column. It has to stand at global scope, after the
// type and before its first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(Inputs)

class TestQuickEstimate : public QObject
{
    Q_OBJECT

private slots:
    void localeOfThisRun()
    {
        // Makes sure a run meant for the German locale really has it; otherwise the run would pass
        // without testing the decimal comma. The tables below hold one expected text for either
        // locale, so formatting and parsing must not depend on it.
        if (qgetenv("LC_ALL").startsWith("de_DE"))
            QVERIFY2(germanLocaleInEffect(), "LC_ALL=de_DE.UTF-8 did not reach the C library");
        else
            QVERIFY(!germanLocaleInEffect());
    }

    void estimate_data()
    {
        QTest::addColumn<Inputs>("inputs");
        // Baukosten, Grundstück, Steuern, Gesamt, Konstruktion, Technik, Nebenkosten,
        // Grundstückspreis, Makler, Notar, Erschließung, Freiflächen, Grunderwerbsteuer, Umsatzsteuer.
        QTest::addColumn<QStringList>("results");

        // Without land the land texts stay empty, while the transfer tax shows as 0,00. The total
        // is added up before rounding: the printed 117.825,43 and 22.386,83 would give 140.212,26,
        // but the text ends in 27 cents.
        Inputs house;
        house.living = 100;
        QTest::newRow("living area only")
            << house
            << QStringList{"117.825,43 EUR", "", "22.386,83 EUR", "140.212,27 EUR", "84.161,02 EUR",
                           "14.851,95 EUR", "18.812,46 EUR", "", "", "", "", "", "0,00 EUR", "22.386,83 EUR"};

        // The cellar counts for seven tenths: 150 + 0.7 × 80 = 206, and 206 times the 1.178,25 per
        // unit of the row above gives 242.720,39. Land adds up to 120.000 + 6.000 + 1.800 + 15.000
        // + 6.181,16 = 148.981,16. The 19 % is taken on building costs, Makler, Notar and
        // Freiflächen, but not on the land price or the Erschließung.
        Inputs withLand;
        withLand.living = 150;
        withLand.cellar = 80;
        withLand.land = 120000;
        withLand.development = 15000;
        withLand.outdoor = 300;
        QTest::newRow("cellar and land")
            << withLand
            << QStringList{"242.720,39 EUR", "148.981,16 EUR", "54.773,30 EUR",  "446.474,85 EUR", "173.371,71 EUR",
                           "30.595,01 EUR",  "38.753,68 EUR",  "120.000,00 EUR", "6.000,00 EUR",   "1.800,00 EUR",
                           "15.000,00 EUR",  "6.181,16 EUR",   "6.000,00 EUR",   "48.773,30 EUR"};

        // Rates and the outdoor rate follow region and currency; amounts entered stay as entered.
        Inputs bavaria = withLand;
        // Building and outdoor costs grow by 1.08 × 1.95583, about 2.1123: 6.181,16 becomes
        // 13.056,45. Land price, Makler, Notar and Erschließung keep their numbers and change just
        // the currency name.
        bavaria.region = 2;
        bavaria.currency = 0;
        QTest::newRow("Bayern in DM")
            << bavaria
            << QStringList{"512.697,41 DM", "155.856,45 DM", "107.375,23 DM", "775.929,09 DM", "366.212,44 DM",
                           "64.625,72 DM",  "81.859,25 DM",  "120.000,00 DM", "6.000,00 DM",   "1.800,00 DM",
                           "15.000,00 DM",  "13.056,45 DM",  "6.000,00 DM",   "101.375,23 DM"};

        Inputs noTransferTax = withLand;
        // Just the 6.000,00 of this tax disappear, from the taxes and from the total; the other
        // texts match those of "cellar and land".
        noTransferTax.landTransferTax = 0;
        QTest::newRow("no land-transfer tax")
            << noTransferTax
            << QStringList{"242.720,39 EUR", "148.981,16 EUR", "48.773,30 EUR",  "440.474,85 EUR", "173.371,71 EUR",
                           "30.595,01 EUR",  "38.753,68 EUR",  "120.000,00 EUR", "6.000,00 EUR",   "1.800,00 EUR",
                           "15.000,00 EUR",  "6.181,16 EUR",   "0,00 EUR",       "48.773,30 EUR"};

        Inputs cheapest;
        cheapest.buildingType = "Reihenhaus";
        cheapest.living = 120;
        // Puts the factor 0.59, which optionFactor checks by itself, into a full estimate.
        cheapest.options = Options::Lowest;
        QTest::newRow("Reihenhaus, lowest options")
            << cheapest
            << QStringList{"59.145,08 EUR", "", "11.237,56 EUR", "70.382,64 EUR", "42.246,48 EUR", "7.455,26 EUR",
                           "9.443,33 EUR", "", "", "", "", "", "0,00 EUR", "11.237,56 EUR"};

        Inputs dearest;
        dearest.buildingType = "Mehrfamilienhaus";
        dearest.living = 300;
        dearest.cellar = 100;
        // Brings all factors together: an area of 300 + 0.7 × 100 = 370, region factor 0.96 and
        // option factor 1.51.
        dearest.region = 8;
        dearest.options = Options::Highest;
        QTest::newRow("Mehrfamilienhaus, highest options, Mecklenburg-Vorpommern")
            << dearest
            << QStringList{"549.858,12 EUR", "", "104.473,04 EUR", "654.331,16 EUR", "392.755,80 EUR",
                           "69.309,85 EUR", "87.792,47 EUR", "", "", "", "", "", "0,00 EUR", "104.473,04 EUR"};

        // With no areas and no land even the transfer tax text is empty, not 0,00.
        Inputs nothing;
        QTest::newRow("nothing entered") << nothing << noResults;

        // A type the table does not know has no rate: no building costs, the rest as usual.
        Inputs villa;
        villa.buildingType = "Villa";
        villa.living = 100;
        QTest::newRow("unknown building type") << villa << noResults;

        Inputs villaWithLand = villa;
        // The land part is worked out without any building costs: 100.000 + 5.000 + 1.500 =
        // 106.500, and 19 % of the 6.500 is 1.235. Amounts not entered show as 0,00 here because
        // the land part is filled, while the building part stays empty.
        villaWithLand.land = 100000;
        QTest::newRow("unknown building type with land")
            << villaWithLand
            << QStringList{"", "106.500,00 EUR", "6.235,00 EUR", "112.735,00 EUR", "", "", "", "100.000,00 EUR",
                           "5.000,00 EUR", "1.500,00 EUR", "0,00 EUR", "0,00 EUR", "5.000,00 EUR", "1.235,00 EUR"};

        Inputs noType = villa;
        noType.buildingType = "";
        QTest::newRow("no building type") << noType << noResults;

        Inputs typeInOtherCase = villa;
        // The type is compared with its case, so this one is as unknown as "Villa".
        typeInOtherCase.buildingType = "einfamilienhaus";
        QTest::newRow("building type in other case") << typeInOtherCase << noResults;
    }

    void estimate()
    {
        QFETCH(Inputs, inputs);
        QFETCH(QStringList, results);

        CBaukostenDoc doc;
        // Also supplies the percentages the rows do not set: 6.000 and 1.800 on a land price of
        // 120.000 mean 5 % for Makler and 1.5 % for Notar. Changing these defaults changes the
        // expected texts.
        QVERIFY(doc.OnNewDocument());
        doc.m_strBauwerkstyp = CString(inputs.buildingType);
        doc.m_nWohnflaeche = inputs.living;
        doc.m_nKellerflaeche = inputs.cellar;
        doc.m_nGrundstueck = inputs.land;
        doc.m_nErschliessung = inputs.development;
        doc.m_nFreiflaechen = inputs.outdoor;
        doc.m_nRegion = inputs.region;
        doc.m_nWaehrung = inputs.currency;
        doc.m_bGrunderwerbsteuer = inputs.landTransferTax;
        chooseOptions(doc, inputs.options);
        // Assigning fields does not mark the document, so the mark found after CalcSchnell comes
        // from the calculation itself. It is set even in rows that yield no results.
        QVERIFY(!doc.IsModified());

        doc.CalcSchnell();

        QCOMPARE(quickResults(doc), results);
        QVERIFY(doc.IsModified());
    }

    // Region and currency factors are taken before anything is computed.
    void estimateSetsFactors()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // No area is entered, so this shows that the factors are taken even when there is nothing
        // to compute, and that the currency factor is renewed on each calculation.
        doc.m_nRegion = 16;
        doc.m_nWaehrung = 0;
        doc.CalcSchnell();
        QCOMPARE(doc.m_strRegion, CString("Thüringen"));
        QCOMPARE(doc.m_dRegionFaktor, 0.98);
        QCOMPARE(doc.m_dWaehrungFaktor, 1.95583);

        doc.m_nWaehrung = 1;
        doc.CalcSchnell();
        QCOMPARE(doc.m_dWaehrungFaktor, 1.0);
    }

    void optionFactor_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<double>("factor");
        QTest::newRow("nothing chosen") << int(Options::Neutral) << 1.0;
        QTest::newRow("lowest entries") << int(Options::Lowest) << 0.59;
        QTest::newRow("highest entries") << int(Options::Highest) << 1.51;
    }

    void optionFactor()
    {
        QFETCH(int, options);
        QFETCH(double, factor);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // The column holds plain int values, hence the cast back to the enum.
        chooseOptions(doc, Options(options));
        // QCOMPARE allows doubles a tiny relative difference, so rounding noise from combining
        // thirteen options does not fail the test.
        QCOMPARE(doc.GetOptionFactor(), factor);
    }

    // Entries are compared as whole texts with their case; the others score neutral.
    void optionEntriesMatchExactly_data()
    {
        QTest::addColumn<QString>("geometry");
        QTest::addColumn<double>("factor");
        QTest::newRow("lowest") << "einfach, klar" << 0.92;
        // The remaining twelve options are empty and neutral, so the factor shows the geometry
        // alone. An unknown text is no error and counts like an empty one.
        QTest::newRow("untested entry") << "belebt" << 1.0;
        QTest::newRow("highest") << "komplex" << 1.08;
        QTest::newRow("other case") << "Komplex" << 1.0;
        QTest::newRow("trailing blank") << "komplex " << 1.0;
        QTest::newRow("prefix") << "einfach" << 1.0;
    }

    void optionEntriesMatchExactly()
    {
        QFETCH(QString, geometry);
        QFETCH(double, factor);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        doc.m_strGeometrie = CString(geometry);
        QCOMPARE(doc.GetOptionFactor(), factor);
    }

    void region_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("factor");
        QTest::newRow("0") << 0 << "Durchschnitt" << 1.0;
        QTest::newRow("1") << 1 << "Baden-Württemberg" << 1.07;
        QTest::newRow("2") << 2 << "Bayern" << 1.08;
        QTest::newRow("8") << 8 << "Mecklenburg-Vorpommern" << 0.96;
        QTest::newRow("16") << 16 << "Thüringen" << 0.98;
        // Indices beyond either end of the table fall back to the average instead of reading
        // outside it.
        QTest::newRow("17") << 17 << "Durchschnitt" << 1.0;
        QTest::newRow("-1") << -1 << "Durchschnitt" << 1.0;
    }

    void region()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(double, factor);
        // OnNewDocument is left out on purpose of the index alone: GetRegionFactor needs nothing
        // but m_nRegion and sets both name and factor.
        CBaukostenDoc doc;
        doc.m_nRegion = index;
        doc.GetRegionFactor();
        QCOMPARE(doc.m_strRegion, CString(name));
        QCOMPARE(doc.m_dRegionFaktor, factor);
    }

    void formatMoney_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("currency");
        QTest::addColumn<CString>("text");
        QTest::newRow("groups") << 1234567.891 << 1 << CString("1.234.567,89 EUR");
        QTest::newRow("negative") << -1234.5 << 1 << CString("-1.234,49 EUR");
        // Six digits fill whole groups of three, so the minus sign must not count as a digit, or a
        // point would follow it directly.
        QTest::newRow("no point after the minus") << -123456.0 << 1 << CString("-123.455,99 EUR");
        QTest::newRow("three digits after the minus") << -123.0 << 1 << CString("-122,99 EUR");
        // Rounding has to come before grouping: 999.995 turns into 1000.00, which has a fourth
        // digit and needs a point.
        QTest::newRow("rounded up to the next thousand") << 999.995 << 1 << CString("1.000,00 EUR");
        QTest::newRow("zero") << 0.0 << 1 << CString("0,00 EUR");
        QTest::newRow("below half a cent") << 0.004 << 1 << CString("0,00 EUR");
        QTest::newRow("three digits") << 999.0 << 1 << CString("999,00 EUR");
        QTest::newRow("DM") << 1234567.891 << 0 << CString("1.234.567,89 DM");
        QTest::newRow("DM zero") << 0.0 << 0 << CString("0,00 DM");
        QTest::newRow("any other currency value is DM") << 1.0 << 2 << CString("1,00 DM");
    }

    void formatMoney()
    {
        QFETCH(double, value);
        QFETCH(int, currency);
        QFETCH(CString, text);
        CBaukostenDoc doc;
        doc.m_nWaehrung = currency;
        QCOMPARE(doc.FormatMoney(value), text);
    }

    void percentText_data()
    {
        QTest::addColumn<CString>("text");
        QTest::addColumn<double>("percent");
        // The form of the combo entries: decimal comma, blank, percent sign. The point where the
        // fraction ends matters, as the last three rows show.
        QTest::newRow("combo entry") << CString("5,0 %") << 5.0;
        QTest::newRow("two digits") << CString("10,0 %") << 10.0;
        QTest::newRow("below one") << CString("0,2 %") << 0.2;
        QTest::newRow("no decimals") << CString("5 %") << 5.0;
        QTest::newRow("letters") << CString("abc") << 0.0;
        QTest::newRow("one letter") << CString("x") << 0.0;
        QTest::newRow("empty") << CString() << 0.0;
        // Without the blank and percent sign at the end the comma is not taken as a decimal one,
        // so reading stops there and gives 7.
        QTest::newRow("comma only in the ending") << CString("7,5") << 7.0;
        QTest::newRow("ending missing") << CString("4,5") << 4.0;
        QTest::newRow("typed without blank") << CString("2,5%") << 2.0;
    }

    // A text the combo boxes never offer is read as far as it is a number and never stops
    // the estimate.
    void percentText()
    {
        QFETCH(CString, text);
        QFETCH(double, percent);
        // For an expected 0.0 the tolerance of QCOMPARE vanishes, so unreadable texts have to give
        // exactly zero.
        QCOMPARE(PercentText::Parse(text), percent);
    }

    void unreadablePercentagesCountAsZero()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // Land alone is enough for the land texts to be filled. With both percentages read as
        // zero, the sum is the bare land price of 100.000.
        doc.m_nGrundstueck = 100000;
        doc.m_strMakler = "abc";
        doc.m_strNotar = "";
        doc.CalcSchnell();
        QCOMPARE(doc.m_strSchnellMakler, CString("0,00 EUR"));
        QCOMPARE(doc.m_strSchnellNotar, CString("0,00 EUR"));
        QCOMPARE(doc.m_strSchnellGrundstueck, CString("100.000,00 EUR"));
        QVERIFY(doc.IsModified());
    }

    // The first input still missing is the next step; every key names the caption that blinks.
    void quickTipFollowsTheInputs()
    {
        const QStringList optionKeys = {"Geomet", "Gzahl",  "Dachform", "Grundriss", "Grndung", "Baukon", "Fertigtl",
                                        "Wiga",   "Glasant", "Ausbau",  "Zuweg",     "Lage",    "Konju"};
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // OnNewDocument has already set the tip. It asks for the living area and not for the
        // building type, so a new document comes with a type chosen.
        QCOMPARE(doc.m_strSchnellTipp, CString("Wohnfl"));
        QCOMPARE(doc.m_strSchnellTippText,
                 CString(" Geben Sie jetzt bitte die Wohnfläche und (wenn gewünscht) die Kellerfläche ein."));

        doc.m_nWohnflaeche = 100;
        // Each round calculates first and fills option i afterwards, so the tip names the first
        // option still empty. The living area must be set before the loop, as it comes ahead of
        // all options.
        for (int i = 0; i < int(optionChoices.size()); ++i) {
            doc.CalcSchnell();
            QCOMPARE(doc.m_strSchnellTipp.ToQString(), optionKeys.at(i));
            // Any text that is not empty counts as given for the tip, even one that the option
            // factor treats as neutral.
            doc.*optionChoices[i].member = "irgendwas";
        }
        // The last option was filled after the last calculation, so the text still asks for it
        // until the next CalcSchnell.
        QCOMPARE(doc.m_strSchnellTippText, CString(" Bitte geben Sie an, in welcher konjunkturellen Situation gebaut wird."));

        doc.CalcSchnell();
        QCOMPARE(doc.m_strSchnellTipp, CString());
        QCOMPARE(doc.m_strSchnellTippText,
                 CString(" Die Eingaben zu Grundstück, Erschließung und Freiflächen sind optional."));

        // All three optional amounts are needed before the tip moves on; taking one back, as
        // below, brings the earlier text again.
        doc.m_nGrundstueck = 1;
        doc.m_nErschliessung = 1;
        doc.m_nFreiflaechen = 1;
        doc.CalcSchnell();
        QCOMPARE(doc.m_strSchnellTipp, CString());
        QCOMPARE(doc.m_strSchnellTippText, CString(" Experimentieren Sie jetzt mit den Optionen..."));

        doc.m_nErschliessung = 0;
        doc.CalcSchnell();
        QCOMPARE(doc.m_strSchnellTippText,
                 CString(" Die Eingaben zu Grundstück, Erschließung und Freiflächen sind optional."));

        // The building type comes first and the living area second, whatever else is given.
        doc.m_nWohnflaeche = 0;
        // The options and the land price are still filled from above, which shows that the tip
        // starts its search from the beginning each time.
        doc.CalcSchnell();
        QCOMPARE(doc.m_strSchnellTipp, CString("Wohnfl"));
        doc.m_strBauwerkstyp = "";
        doc.CalcSchnell();
        QCOMPARE(doc.m_strSchnellTipp, CString("Bwtyp"));
        QCOMPARE(doc.m_strSchnellTippText, CString(" Bitte wählen Sie den Bauwerkstyp aus."));
    }
};

WL_TEST_MAIN(TestQuickEstimate)
#include "tst_quickestimate.moc"
