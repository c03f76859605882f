/*
 * Runs the document's plausibility check over tables of quantities and cost shares and compares
 * the report, the plausibility flag and the tip it leaves behind. The first test calls
 * CheckPlausibility directly on a prepared document. The later ones go through UpdateDetailTips,
 * which asks for the missing quantities one by one and runs the check once none is missing. The
 * expected values repeat the bounds, share bands and German wording of the document class, so a
 * change there has to be matched here. Each test function builds its own document, so no state
 * passes from row to row.
 */
#include "baukosten/model/cbaukostendoc.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/testmain.h"

#include <QVector>

namespace {

using Quantities = QVector<int>;  // Baugrube, Gründung, Außenwände, Innenwände, Decken, Dächer, Technik
using Costs = QVector<double>;    // base, then Baugrube, Gründung, Außenwände, Innenwände, Decken, Dächer,
                                  // Einbauten, Technik

const Quantities inBounds = {100, 100, 200, 200, 150, 150, 150};
// The parentheses matter: they make nine zeros, while braces would make a list of the two values 9
// and 0. With all costs at zero no share is reported, so rows that pass this unchanged look at the
// quantities alone.
const Costs noCosts(9, 0.0);
// Every element at its typical share of 100 000.
const Costs typicalCosts = {100000, 2000, 6000, 28000, 16000, 15000, 13000, 4000, 16000};

// Each head ends in an empty line, each listed element in a line break, and each tail starts with
// a further break. An expected report is therefore just head, lines and tail joined, and it is
// compared exactly, tabs included.
const QString missingHead =
    "Ihre Mengenermittlung ist noch nicht vollständig. Es fehlen noch folgende Mengenangaben:\n\n";
const QString missingTail = "\nBitte klicken Sie auf o.g. Register. Dort klicken Sie auf den Text \"Menge\". Dann "
                            "ermitteln Sie die Menge und tragen diese ein.";
const QString boundsHead =
    "Ihre Mengenermittlung ist noch nicht plausibel. Folgende Mengenangaben sind wahrscheinlich falsch:\n\n";
const QString boundsTail = "\nBitte gehen Sie in o.g. Register. Prüfen Sie die Menge. Klicken Sie hierzu bitte auf "
                           "den Text \"Menge\" und lesen Sie das Beispiel.";
const QString sharesHead =
    "Es wurden folgende Abweichungen von üblichen Kostenanteilen an den Gesamtbaukosten festgestellt:\n\n";
const QString sharesTail = "\nEs muß sich hierbei keineswegs um einen Fehler handeln! Dennoch sollten Sie Ihre "
                           "Angaben zu o.g. Bauelement(en) nochmals prüfen.";
const QString allFine = "Alles in Ordnung.";
// Put into the tip before each check. A row that expects it back shows that the check left the tip
// alone, both for missing quantities and for a result without findings.
const QString previousTip = " vorheriger Tipp";
const QString experimentTip =
    " Experimentieren Sie jetzt mit den Optionen..." + QString(13, ' ') + "Viel Spaß!";

void setQuantities(CBaukostenDoc &doc, const Quantities &quantities)
{
    // There is no quantity for Einbauten, so the indices differ from those of the costs: Technik
    // is 6 here but 8 in setCosts.
    doc.m_nBgMenge = quantities.at(0);
    doc.m_nGrMenge = quantities.at(1);
    doc.m_nAwMenge = quantities.at(2);
    doc.m_nIwMenge = quantities.at(3);
    doc.m_nDeMenge = quantities.at(4);
    doc.m_nDaMenge = quantities.at(5);
    doc.m_nTeMenge = quantities.at(6);
}

void setCosts(CBaukostenDoc &doc, const Costs &costs)
{
    // Index 0 is the base the shares are measured against; the elements start at 1.
    doc.m_dDetailBaukosten = costs.at(0);
    doc.m_dDetailBaugrube = costs.at(1);
    doc.m_dDetailGruendung = costs.at(2);
    doc.m_dDetailAussenwaende = costs.at(3);
    doc.m_dDetailInnenwaende = costs.at(4);
    doc.m_dDetailDecken = costs.at(5);
    doc.m_dDetailDaecher = costs.at(6);
    doc.m_dDetailEinbauten = costs.at(7);
    doc.m_dDetailTechnik = costs.at(8);
}

// The list is taken by value, so the constant passed in stays unchanged and calls can be nested:
// with(with(inBounds, 0, 10), 6, 500) changes Baugrube and Technik in one copy.
Quantities with(Quantities quantities, int index, int value)
{
    quantities[index] = value;
    return quantities;
}

Costs withCost(Costs costs, int index, double value)
{
    costs[index] = value;
    return costs;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a test from the slot of the same
// name with _data appended, so both have to be renamed together. Because a class with Q_OBJECT
// sits in a .cpp file, the generated .moc file must be included at the end.
class TestPlausibility : public QObject
{
    Q_OBJECT

private slots:
    void check_data()
    {
        // Rows fill the columns in the order they are added here, while QFETCH finds them by name.
        // A new column therefore needs a value at the same position in every row.
        QTest::addColumn<Quantities>("quantities");
        QTest::addColumn<int>("quantityCheck");
        QTest::addColumn<Costs>("costs");
        QTest::addColumn<int>("plausibleBefore");
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("plausible");
        QTest::addColumn<QString>("tip");

        // Missing quantities report and change nothing else.
        const QString allMissing = missingHead
                                   + "+ Baugrube\n+ Gründung\n+ Außenwände\n+ Innenwände\n+ Decken\n+ Dächer\n"
                                     "+ Technik\n"
                                   + missingTail;
        QTest::newRow("all missing") << Quantities(7, 0) << 1 << noCosts << 0 << allMissing << 0 << previousTip;
        // Starts with the flag at 1 and expects 1 again: while quantities are missing, the check
        // neither clears nor sets it.
        QTest::newRow("all missing after a passed check")
            << Quantities(7, 0) << 1 << noCosts << 1 << allMissing << 1 << previousTip;
        QTest::newRow("one missing after a passed check")
            << with(inBounds, 4, 0) << 1 << noCosts << 1 << missingHead + "+ Decken\n" + missingTail << 1
            << previousTip;
        // 5000 is far above the Baugrube limit of 1000, yet Technik alone is listed: bounds are
        // not judged until all quantities are there.
        QTest::newRow("missing beats out of bounds")
            << with(with(inBounds, 0, 5000), 6, 0) << 1 << noCosts << 0 << missingHead + "+ Technik\n" + missingTail
            << 0 << previousTip;

        // Quantities out of bounds stop the report's tables; the last warning is the tip.
        QTest::newRow("Baugrube too high")
            << with(inBounds, 0, 1001) << 1 << noCosts << 1 << boundsHead + "+ Baugrube:\tMenge zu hoch\n" + boundsTail
            << 0 << " Die Mengenangabe der Baugrube ist wahrscheinlich zu hoch!";
        // The report keeps the order of the elements, but the tip holds one warning, so Technik
        // replaces Baugrube there.
        QTest::newRow("Baugrube too low and Technik too high")
            << with(with(inBounds, 0, 10), 6, 500) << 1 << noCosts << 1
            << boundsHead + "+ Baugrube:\tMenge zu niedrig\n+ Technik:\tMenge zu hoch\n" + boundsTail << 0
            << " Die Mengenangabe der Technik ist wahrscheinlich zu hoch!";
        // Each value is one below its lower bound except Decken, where 1 is the smallest quantity
        // that does not count as missing and gets no line.
        QTest::newRow("every lower bound missed")
            << Quantities{19, 39, 49, 19, 1, 39, 39} << 1 << noCosts << 1
            << boundsHead
                   + "+ Baugrube:\tMenge zu niedrig\n+ Gründung:\tMenge zu niedrig\n+ Außenwände:\tMenge zu niedrig\n"
                     "+ Innenwände:\tMenge zu niedrig\n+ Dächer:\tMenge zu niedrig\n+ Technik:\tMenge zu niedrig\n"
                   + boundsTail
            << 0 << " Die Mengenangabe der Technik ist wahrscheinlich zu niedrig!";
        // Each value is one above its upper bound, the counterpart of the row "upper bounds"
        // below.
        QTest::newRow("every upper bound passed")
            << Quantities{1001, 251, 601, 601, 401, 401, 401} << 1 << noCosts << 1
            << boundsHead
                   + "+ Baugrube:\tMenge zu hoch\n+ Gründung:\tMenge zu hoch\n+ Außenwände:\tMenge zu hoch\n"
                     "+ Innenwände:\tMenge zu hoch\n+ Decken:\tMenge zu hoch\n+ Dächer:\tMenge zu hoch\n"
                     "+ Technik:\tMenge zu hoch\n"
                   + boundsTail
            << 0 << " Die Mengenangabe der Technik ist wahrscheinlich zu hoch!";
        QTest::newRow("Decken too high alone")
            << with(inBounds, 4, 401) << 1 << noCosts << 1 << boundsHead + "+ Decken:\tMenge zu hoch\n" + boundsTail
            << 0 << " Die Mengenangabe der Decken ist wahrscheinlich zu hoch!";

        // Bounds belong to the range; the ceilings have no lower one.
        QTest::newRow("lower bounds") << Quantities{20, 40, 50, 20, 5, 40, 40} << 1 << noCosts << 0 << allFine << 1
                                      << previousTip;
        QTest::newRow("upper bounds") << Quantities{1000, 250, 600, 600, 400, 400, 400} << 1 << noCosts << 0
                                      << allFine << 1 << previousTip;
        // With the check switched off, neither seven ones nor the 100 000 of the next row are
        // judged, yet the flag still goes from 0 to 1.
        QTest::newRow("quantity check off") << Quantities(7, 1) << 0 << noCosts << 0 << allFine << 1 << previousTip;
        QTest::newRow("quantity check off, far too much")
            << Quantities(7, 100000) << 0 << noCosts << 0 << allFine << 1 << previousTip;

        // Cost shares only warn: the report still prints its tables.
        QTest::newRow("typical shares") << inBounds << 1 << typicalCosts << 0 << allFine << 1 << previousTip;
        // 1500 of 100 000 is 1.5 %. The band around the usual 2 % runs from 1.5 % to 2.5 % and
        // includes both ends.
        QTest::newRow("Baugrube on the lower band edge")
            << inBounds << 1 << withCost(typicalCosts, 1, 1500) << 0 << allFine << 1 << previousTip;
        QTest::newRow("Baugrube on the upper band edge")
            << inBounds << 1 << withCost(typicalCosts, 1, 2500) << 0 << allFine << 1 << previousTip;
        // 1.499 % lies just outside the band and is printed rounded, as 1 %. The flag still
        // becomes 1, since a share that is off does not make the document implausible.
        QTest::newRow("Baugrube below its band")
            << inBounds << 1 << withCost(typicalCosts, 1, 1499) << 0
            << sharesHead + "+ Baugrube:\tAnteil: 1%\tüblich: 2%\n" + sharesTail << 1
            << " Die Plausibilitätsprüfung hat einen Hinweis zur Baugrube!";
        QTest::newRow("Baugrube below and Technik above their bands")
            << inBounds << 1 << withCost(withCost(typicalCosts, 1, 1499), 8, 17700) << 0
            << sharesHead + "+ Baugrube:\tAnteil: 1%\tüblich: 2%\n+ Technik:\tAnteil: 18%\tüblich: 16%\n" + sharesTail
            << 1 << " Die Plausibilitätsprüfung hat einen Hinweis zur Technik!";
        // 34.5 % must print as 35 %; rounding halves to the even number would give 34 %.
        QTest::newRow("share rounded half up")
            << inBounds << 1 << withCost(typicalCosts, 3, 34500) << 0
            << sharesHead + "+ Außenwände:\tAnteil: 35%\tüblich: 28%\n" + sharesTail << 1
            << " Die Plausibilitätsprüfung hat einen Hinweis zu den Außenwänden!";
        QTest::newRow("Einbauten before Technik")
            << inBounds << 1 << withCost(withCost(typicalCosts, 8, 20000), 7, 100) << 0
            << sharesHead + "+ Einbauten:\tAnteil: 0%\tüblich: 4%\n+ Technik:\tAnteil: 20%\tüblich: 16%\n" + sharesTail
            << 1 << " Die Plausibilitätsprüfung hat einen Hinweis zur Technik!";
        // With a base of 0 the share cannot be divided out and counts as 0 %. Einbauten is listed
        // because its own cost is not zero; the elements that cost nothing get no line.
        QTest::newRow("cost without a base")
            << inBounds << 1 << withCost(noCosts, 7, 500) << 0
            << sharesHead + "+ Einbauten:\tAnteil: 0%\tüblich: 4%\n" + sharesTail << 1
            << " Die Plausibilitätsprüfung hat einen Hinweis zu den Einbauten!";
    }

    void check()
    {
        QFETCH(Quantities, quantities);
        QFETCH(int, quantityCheck);
        QFETCH(Costs, costs);
        QFETCH(int, plausibleBefore);
        QFETCH(QString, report);
        QFETCH(int, plausible);
        QFETCH(QString, tip);

        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        setQuantities(doc, quantities);
        setCosts(doc, costs);
        doc.m_bMengenpruefung = quantityCheck;
        doc.m_bPlausibel = plausibleBefore;
        doc.m_strDetailTippText = CString(previousTip);
        // The check must not touch this key; choosing the next quantity is up to UpdateDetailTips.
        doc.m_strDetailTipp = "DaMenge";

        doc.CheckPlausibility();

        QCOMPARE(doc.m_strPruefung.ToQString(), report);
        QCOMPARE(doc.m_bPlausibel, plausible);
        QCOMPARE(doc.m_strDetailTippText.ToQString(), tip);
        QCOMPARE(doc.m_strDetailTipp, CString("DaMenge"));
        // The fields were assigned directly and the check stores nothing but findings, so the
        // document must not ask to be saved.
        QVERIFY(!doc.IsModified());
    }

    // The tip leads through the seven quantities in order, then reports what the check found.
    void detailTipFollowsTheQuantities()
    {
        const QStringList keys = {"BgMenge", "GrMenge", "AwMenge", "IwMenge", "DeMenge", "DaMenge", "TeMenge"};
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        doc.m_strPruefung = "alter Bericht";
        Quantities quantities(7, 0);
        // In round i the first i quantities are filled, so key i is the first one missing. The
        // value is added after the comparison and counts from the next round: round 0 has all
        // zeros and gives BgMenge, round 1 has Baugrube at 100 and gives GrMenge.
        for (int i = 0; i < keys.size(); ++i) {
            setQuantities(doc, quantities);
            doc.UpdateDetailTips();
            QCOMPARE(doc.m_strDetailTipp.ToQString(), keys.at(i));
            quantities[i] = inBounds.at(i);
        }
        // The last round put Technik into the local list but not into the document, which
        // therefore still asks for it.
        QCOMPARE(doc.m_strDetailTippText,
                 CString(" Bitte klicken Sie im Register \"Technik\" auf den Text \"Menge\". Sie\n"
                         " ermitteln jetzt die Bruttogrundfläche (BGF). Tragen Sie das Ergebnis ein."));
        // Missing quantities are the tip's business alone: the check has not run.
        QCOMPARE(doc.m_strPruefung, CString("alter Bericht"));
        QCOMPARE(doc.m_bPlausibel, 0);

        // Now the document has all seven, so the same call runs the check and replaces the old
        // report.
        setQuantities(doc, quantities);
        doc.UpdateDetailTips();
        QCOMPARE(doc.m_strPruefung.ToQString(), allFine);
        QCOMPARE(doc.m_bPlausibel, 1);
        QCOMPARE(doc.m_strDetailTipp, CString());
        QCOMPARE(doc.m_strDetailTippText.ToQString(), experimentTip);
    }

    void detailTipTakesTheCheckWarning_data()
    {
        QTest::addColumn<Quantities>("quantities");
        QTest::addColumn<Costs>("costs");
        QTest::addColumn<QString>("tip");
        QTest::newRow("quantity too high")
            << with(inBounds, 0, 1001) << noCosts << " Die Mengenangabe der Baugrube ist wahrscheinlich zu hoch!";
        // 20 000 of 100 000 is 20 %, against a usual 13 % for Dächer.
        QTest::newRow("share off") << inBounds << withCost(typicalCosts, 6, 20000)
                                   << " Die Plausibilitätsprüfung hat einen Hinweis zu den Dächern!";
    }

    void detailTipTakesTheCheckWarning()
    {
        QFETCH(Quantities, quantities);
        QFETCH(Costs, costs);
        QFETCH(QString, tip);
        // The quantity check is not switched on here, so the first row relies on OnNewDocument
        // doing it.
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        setQuantities(doc, quantities);
        setCosts(doc, costs);
        doc.UpdateDetailTips();
        // No quantity is missing, so the key is empty, and the warning takes the place of the
        // invitation to experiment.
        QCOMPARE(doc.m_strDetailTipp, CString());
        QCOMPARE(doc.m_strDetailTippText.ToQString(), tip);
    }
};

WL_TEST_MAIN(TestPlausibility)
#include "tst_plausibility.moc"
