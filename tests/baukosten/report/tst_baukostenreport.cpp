/*
 * Builds a document for each case, prints it and compares the drawing with expected texts and
 * positions. Most cases go through ReportRun::Print, which returns the recorded drawing calls; the
 * PDF cases go through printPdf and read the finished file back as text. Positions are written as
 * distances below T, because y grows upwards in MM_LOMETRIC, and a baseline's texts are compared
 * as one sorted list built by expectedRow. Inputs have to be in the document before it is
 * calculated, and calculated before it is printed. The cases share nothing but the temporary
 * folder that holds logos and PDF files.
 */
#include "baukosten/model/cbaukostendoc.h"
#include "fees/roundtounit.h"
#include "platform/gdi/printdestination.h"
#include "platform/mfc-ui/syscolor.h"
#include "tests/baukosten/model/referencehouse.h"
#include "tests/baukosten/report/bmpfixture.h"
#include "tests/baukosten/report/reportrun.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <QPagedPaintDevice>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

// Lets a BmpFixture travel through a QTest data column and QFETCH, which store values as QVariant.
// The macro specialises a Qt template, so it has to stand outside the anonymous namespace and
// ahead of the first use.
Q_DECLARE_METATYPE(BmpFixture)

namespace {

using Row = QStringList;

// Both input rows of a quick report that the estimate does not give: region, building type, the
// areas and all thirteen options.
void fillQuickInputs(CBaukostenDoc &doc, bool cellar)
{
    // The report shows this index as "Bayern", which is what quickReportRowsFollowTheGivenInputs
    // expects in the first row.
    doc.m_nRegion = 2;
    doc.m_nWohnflaeche = 150;
    // Zero stands for no cellar and drops the cellar row from the report, so the rows below it
    // move up by one.
    doc.m_nKellerflaeche = cellar ? 80 : 0;
    // The option strings from here on reach the printed page unchanged, so the expected values in
    // quickReportRowsFollowTheGivenInputs have to be edited together with them.
    doc.m_strGeometrie = "komplex";
    doc.m_strGeschosse = "2";
    doc.m_strDachform = "Walmdach";
    doc.m_strGrundrisse = "offen, klare Struktur";
    doc.m_strGruendung = "Flachgründung";
    doc.m_strBaukonstruktion = "massiv";
    doc.m_strFertigteile = "nein";
    doc.m_strWintergarten = "ohne";
    doc.m_strGlasanteil = "viel";
    doc.m_strAusbau = "gehoben";
    doc.m_strZuwegung = "normal";
    doc.m_strLage = "zentral";
    doc.m_strKonjunktur = "hoch";
    // Has to come last, since it works from the inputs set above. The tests read the m_strSchnell
    // strings afterwards as the expected amounts.
    doc.CalcSchnell();
}

// Fills the seven quantities whose absence the detail pages report, with values that pass the
// plausibility check. No calculation is started, so the tables print but their amounts stay at
// zero unless a test sets them itself.
void giveAllQuantities(CBaukostenDoc &doc)
{
    doc.m_nBgMenge = 300;
    doc.m_nGrMenge = 120;
    doc.m_nAwMenge = 250;
    doc.m_nIwMenge = 200;
    doc.m_nDeMenge = 150;
    doc.m_nDaMenge = 150;
    doc.m_nTeMenge = 200;
}

// The expected texts of a row: text, then 'L' or 'R' and the x offset from L; "R-100" stands for
// right at R - 100.
Row expectedRow(const PrintedPage &page, std::initializer_list<std::pair<QString, QString>> texts)
{
    Row row;
    for (const auto &[text, where] : texts) {
        // Turns the page-dependent right margin into the offset from L that PrintedPage::row
        // reports. On an area from 0 to 1900, "R-100" becomes "R1800"; other places are used as
        // written.
        const QString place =
            where == QLatin1String("R-100") ? QStringLiteral("R%1").arg(page.R() - 100 - page.L()) : where;
        // Must match the format of PrintedPage::row character for character: side, offset, one
        // blank, text. "Haus am See" at "L100" gives "L100 Haus am See".
        row << place + QLatin1Char(' ') + text;
    }
    // PrintedPage::row sorts its result as well, so neither the order in which the report draws
    // nor the order of a test's list affects the comparison.
    row.sort();
    return row;
}

} // namespace

// The printed report on a recording printer: logo and header, the quick report's rows and groups,
// the two detail pages with their tables or the plausibility hint, fonts, pen and alignment; and
// real PDF files read back.
class TestBaukostenReport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_files;

    // The report's pages as a print job writes them into a PDF file.
    QString printPdf(CBaukostenDoc &doc, bool quick, const QString &name)
    {
        // The file lies in the temporary folder shared by the whole test object, so each caller
        // passes a different name.
        const QString path = m_files.filePath(name);
        PrintDestination destination;
        destination.setPdfFile(path);
        CDib logo;
        BaukostenReport report;
        // The job runs inside the callback because the paint device is handed in there. The
        // callback's result tells whether the job worked, and a failed job ends as an empty path
        // for the caller.
        const bool printed = destination.run([&](QPagedPaintDevice *device) {
            CDC dc;
            // Without a device context or a started document there is nothing to end, so this
            // leaves before BeginPrinting and keeps the begin and end calls paired.
            if (!dc.CreatePrinterDC(device) || dc.StartDoc("Baukosten") <= 0)
                return false;
            // One BeginPrinting and EndPrinting pair encloses the pages of the job, the same
            // bracket that ReportRun::Print puts around its single page.
            report.BeginPrinting();
            // Pages count from 1, and the last one is included. The PDF tests expect one page for
            // the quick report and two for the detailed one.
            for (UINT page = 1; page <= BaukostenReport::PageCount(quick); ++page) {
                dc.StartPage();
                // The mapping mode has to be set before DPtoLP, which converts with the current
                // mode. The device size in pixels then becomes tenths of a millimetre, and bottom
                // turns negative because y grows upwards.
                dc.SetMapMode(MM_LOMETRIC);
                CRect area(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
                dc.DPtoLP(&area);
                // The empty install folder means that no logo is looked for, so the PDF pages
                // start with the title at its upper position.
                report.PrintPage(&dc, area, page, quick, doc, logo, QString());
                dc.EndPage();
            }
            report.EndPrinting();
            // EndDoc reports success with a value above zero, so a failure while the file is being
            // finished also counts as a failed print.
            return dc.EndDoc() > 0;
        });
        return printed ? path : QString();
    }

    // Splits the text of a PDF at the form feeds between its pages, so that a test can tell which
    // page a text stands on.
    static QStringList pdfPages(const QString &path)
    {
        QStringList pages = tests::PdfText::text(path).split(QLatin1Char('\f'));
        // A form feed after the last page leaves a blank piece at the end, which would count as an
        // extra page. One such piece is dropped; the number of pages itself is checked through
        // PdfText::pageCount.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    // Creates a program folder for the report to search and puts Logo.bmp into it. A null fixture
    // leaves the folder without that file, which is the case of an installation without a logo.
    QString logoFolder(const QString &name, const BmpFixture *fixture)
    {
        const QString folder = m_files.filePath(name);
        QDir().mkpath(folder);
        if (fixture)
            fixture->write(folder + QStringLiteral("/Logo.bmp"));
        return folder;
    }

private slots:
    void headerCarriesTheProjectData()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // Project name and client are the two fields changed here; place and planner keep what
        // OnNewDocument gave them, so the header is checked with both given and default values.
        doc.m_strProjektname = "Haus am See";
        doc.m_strBauherr = "Familie Groß";
        const PrintedPage page = ReportRun::Print(doc, true, 1);
        const int T = page.T();
        QCOMPARE(page.row(T - 152), expectedRow(page, {{"Baukostenermittlung: ", "L100"}}));
        // Both texts share one baseline, one starting at the left margin and the other ending at
        // the right margin. Comparing the whole row would also reveal an unexpected third text.
        QCOMPARE(page.row(T - 266), expectedRow(page, {{"Haus am See", "L100"}, {"Bauherr: Familie Groß", "R-100"}}));
        QCOMPARE(page.row(T - 342), expectedRow(page, {{"Projektort", "L100"}, {"Planer: Planer", "R-100"}}));
        // The rule has to span exactly from margin to margin to be found by lines(), and the
        // single entry proves that no other rule of that width is on the page.
        QCOMPARE(page.lines(page.L() + 100, page.R() - 100), QVector<int>{T - 380});
    }

    void fontsPenAndAlignment()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // With the inputs filled in and calculated, the page also has group headings, items and a
        // sum, whose fonts are looked up below.
        fillQuickInputs(doc, true);
        const PrintedPage page = ReportRun::Print(doc, true, 1);
        // QVERIFY and QCOMPARE return from the function they stand in, here the lambda. A failed
        // check therefore ends the check of that one text, is still recorded as a failure, and the
        // following calls go on.
        auto checkFont = [&page](const QString &text, int height, int weight) {
            const GdiRecord *record = page.text(text);
            QVERIFY2(record, qPrintable(text));
            QCOMPARE(record->faceName(), QStringLiteral("Arial"));
            QCOMPARE(int(record->font.lfHeight), height);
            QCOMPARE(int(record->font.lfWeight), weight);
            QCOMPARE(int(record->font.lfCharSet), int(ANSI_CHARSET));
            QCOMPARE(int(record->font.lfClipPrecision), int(CLIP_CHARACTER_PRECIS));
            QCOMPARE(int(record->font.lfQuality), int(PROOF_QUALITY));
            QCOMPARE(int(record->font.lfPitchAndFamily), int(FF_ROMAN));
        };
        // Heights are in tenths of a millimetre: 70 is 7 mm for the title, 45 is 4.5 mm for
        // headings and sums, 40 is 4 mm for ordinary items.
        checkFont(QStringLiteral("Baukostenermittlung: "), 70, FW_BOLD);
        checkFont(QStringLiteral("Projektname"), 45, FW_BOLD);
        checkFont(QStringLiteral("Berechnungsergebnis: "), 45, FW_BOLD);
        checkFont(QStringLiteral("Baukosten: "), 45, FW_BOLD);
        checkFont(QStringLiteral("Summe: "), 45, FW_BOLD);
        checkFont(QStringLiteral("Bauwerkstyp: "), 40, FW_NORMAL);
        checkFont(QStringLiteral("Bauwerks-Technik: "), 40, FW_NORMAL);

        for (const GdiRecord &record : page.records) {
            if (record.kind == GdiRecord::Text) {
                // TA_BASELINE consists of several bits, one of which it shares with TA_BOTTOM, so
                // the masked value is compared with the whole constant and not just tested for
                // being nonzero.
                QCOMPARE(record.align & TA_BASELINE, UINT(TA_BASELINE));
                // TA_CENTER covers both horizontal alignment bits and serves as the mask. TA_LEFT
                // is zero and could not be tested as a flag. A centred text would give TA_CENTER
                // itself and fail.
                QVERIFY((record.align & TA_CENTER) == TA_LEFT || (record.align & TA_CENTER) == TA_RIGHT);
            } else if (record.kind == GdiRecord::Line) {
                // In the page's units a width of 7 is 0.7 mm. The check runs over the header rule
                // and the rule above the sum alike.
                QCOMPARE(record.pen.width, 7);
                QCOMPARE(record.pen.style, PS_SOLID);
                QCOMPARE(record.pen.color, GetSysColor(COLOR_3DDKSHADOW));
            }
        }
    }

    void quickReportOfANewDocument()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        const PrintedPage page = ReportRun::Print(doc, true, 1);
        const int T = page.T();
        // Rows of the quick report are 55 units apart: this heading is at 9 * 55 = 495 and the
        // first input row at 11 * 55 = 605.
        QCOMPARE(page.row(T - 495), expectedRow(page, {{"Berechnungsgrundlagen: ", "L100"}}));
        QCOMPARE(page.row(T - 605), expectedRow(page, {{"Bauwerkstyp: ", "L100"}, {"Einfamilienhaus", "L600"}}));
        // The result heading follows three steps below the last input row. With a single row that
        // is 605 + 165 = 770, so it moves down as inputs are added.
        QCOMPARE(page.row(T - 770), expectedRow(page, {{"Berechnungsergebnis: ", "L100"}}));
        // The header's five texts, the two headings and one input row; no group, no sum.
        QCOMPARE(page.texts().size(), 5 + 2 + 2);
        QVERIFY(!page.text(QStringLiteral("Region: ")));
        // The one line left is the rule under the header; without a sum there is no rule above it
        // either.
        QCOMPARE(page.of(GdiRecord::Line).size(), 1);
    }

    // The distances follow from the number of rows n: the last input row is at (11 + n - 1) * 55,
    // the result heading 165 further down and the first group another 110. For n = 17 that is 27 *
    // 55 = 1485, then 1650 and 1760.
    void quickReportRowsFollowTheGivenInputs_data()
    {
        QTest::addColumn<bool>("cellar");
        QTest::addColumn<int>("lastInputRow");
        QTest::addColumn<int>("resultHeading");
        QTest::addColumn<int>("firstGroup");
        QTest::newRow("17 rows with the cellar") << true << 1485 << 1650 << 1760;
        // One row less moves everything below it up by a single step of 55: 1485 becomes 1430,
        // 1650 becomes 1595 and 1760 becomes 1705.
        QTest::newRow("16 rows without") << false << 1430 << 1595 << 1705;
    }

    void quickReportRowsFollowTheGivenInputs()
    {
        QFETCH(bool, cellar);
        QFETCH(int, lastInputRow);
        QFETCH(int, resultHeading);
        QFETCH(int, firstGroup);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        fillQuickInputs(doc, cellar);
        const PrintedPage page = ReportRun::Print(doc, true, 1);
        const int T = page.T();

        QVector<std::pair<const char *, const char *>> inputs = {
            {"Region: ", "Bayern"},
            {"Bauwerkstyp: ", "Einfamilienhaus"},
            {"Wohnfläche: ", "150 m2"},
            {"Kellerfläche: ", "80 m2"},
            {"Bauwerksgeometrie: ", "komplex"},
            {"Geschoßanzahl: ", "2"},
            {"Dachform: ", "Walmdach"},
            {"Grundriss: ", "offen, klare Struktur"},
            {"Gründung: ", "Flachgründung"},
            {"Baukonstruktion: ", "massiv"},
            {"Fertigteile: ", "nein"},
            {"Wintergarten: ", "ohne"},
            {"Glasflächen-Anteil: ", "viel"},
            {"Ausstattung / Ausbau: ", "gehoben"},
            {"Zuwegung: ", "normal"},
            {"Lage: ", "zentral"},
            {"Konjunktur: ", "hoch"},
        };
        // Index 3 is the cellar area. Removing it shifts the later entries, so the loop expects
        // them one row higher and would notice a gap left in the report.
        if (!cellar)
            inputs.remove(3);
        for (int i = 0; i < inputs.size(); ++i) {
            // Row i sits 11 + i steps below the top: Region at 605, Bauwerkstyp at 660. Labels
            // start at 100 and values at 600 from the left edge.
            QCOMPARE(page.row(T - (11 + i) * 55),
                     expectedRow(page, {{inputs[i].first, "L100"}, {inputs[i].second, "L600"}}));
        }
        // Ties the position in the data row to the length of the list, so that adding an input
        // without adapting the data fails here.
        QCOMPARE(T - (11 + inputs.size() - 1) * 55, T - lastInputRow);
        QCOMPARE(page.row(T - resultHeading), expectedRow(page, {{"Berechnungsergebnis: ", "L100"}}));

        // No land was given, so the groups are the building costs and the taxes.
        const int y = T - firstGroup;
        QCOMPARE(page.row(y), expectedRow(page, {{"Baukosten: ", "L100"},
                                                 {"Bauwerks-Konstruktion: ", "L600"},
                                                 {doc.m_strSchnellKonstruktion.ToQString(), "R1400"}}));
        QCOMPARE(page.row(y - 55),
                 expectedRow(page, {{"Bauwerks-Technik: ", "L600"}, {doc.m_strSchnellTechnik.ToQString(), "R1400"}}));
        QCOMPARE(page.row(y - 110), expectedRow(page, {{"Baunebenkosten: ", "L600"},
                                                       {doc.m_strSchnellNebenkosten.ToQString(), "R1400"}}));
        // The group name stands on the same baseline as its first item, not on a line of its own.
        // The land tax prints as zero without a plot because the group as a whole has a value
        // through the value-added tax.
        QCOMPARE(page.row(y - 165), expectedRow(page, {{"Steuern: ", "L100"},
                                                       {"Grunderwerbsteuer: ", "L600"},
                                                       {"0,00 EUR", "R1400"}}));
        QCOMPARE(page.row(y - 220), expectedRow(page, {{"Umsatzsteuer: ", "L600"},
                                                       {doc.m_strSchnellUmsatzsteuer.ToQString(), "R1400"}}));
        // A group without any value is left out together with its heading, and the taxes follow
        // directly on the building costs.
        QVERIFY(!page.text(QStringLiteral("Grundstück: ")));
        // The group totals decide, but are not printed.
        QVERIFY(!page.text(doc.m_strSchnellBaukosten.ToQString()));
        // The rule takes the place of one row after the last item, at 220 + 55 = 275, and the sum
        // follows one step later at 330. It ends at the amount column instead of the right margin,
        // which keeps the header's rule out of this search.
        QCOMPARE(page.lines(page.L() + 100, page.L() + 1400), QVector<int>{y - 275});
        QCOMPARE(page.row(y - 330),
                 expectedRow(page, {{"Summe: ", "L100"}, {doc.m_strSchnellGesamt.ToQString(), "R1400"}}));
    }

    void landGroupListsItsItems()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // A living area is given as well, so that building costs arise and the land group has to
        // find its place after them.
        doc.m_nWohnflaeche = 100;
        doc.m_nGrundstueck = 120000;
        // Derives the land group's total and the tax from the price set above; both groups checked
        // below depend on it.
        doc.CalcSchnell();
        const PrintedPage page = ReportRun::Print(doc, true, 1);
        // Region, building type and living area, then the building-costs group's three rows.
        const int y = page.T() - (11 + 3 + 2 + 2 + 3) * 55;
        // The baseline is counted as 11 + 3 input rows, 2 + 2 steps around the result heading and
        // 3 building cost rows, so 21 * 55 = 1155 below the top.
        QCOMPARE(page.row(y), expectedRow(page, {{"Grundstück: ", "L100"},
                                                 {"Grundstückspreis: ", "L600"},
                                                 {"120.000,00 EUR", "R1400"}}));
        // Once the group has a value, its items are printed even where they are zero. Five rows,
        // at steps 0 to 4, push the taxes to step 5.
        QCOMPARE(page.row(y - 55 * 4),
                 expectedRow(page, {{"Freiflächen: ", "L600"}, {"0,00 EUR", "R1400"}}));
        // The tax of 6.000,00 is 5 percent of the plot's 120.000,00.
        QCOMPARE(page.row(y - 55 * 5), expectedRow(page, {{"Steuern: ", "L100"},
                                                          {"Grunderwerbsteuer: ", "L600"},
                                                          {"6.000,00 EUR", "R1400"}}));
    }

    // A logo file moves the title from 152 down to 502, which is 350 units whatever the height of
    // the image. The shift also applies when the file exists but cannot be read; then no image is
    // drawn and the read error is reported.
    void logoIsScaledToThePageAndMovesTheHeaderDown_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("hasFixture");
        QTest::addColumn<BmpFixture>("fixture");
        QTest::addColumn<CRect>("image");
        QTest::addColumn<int>("titleBelow");
        QTest::addColumn<bool>("readError");

        BmpFixture wide;
        wide.width = 2500;
        wide.height = 500;
        BmpFixture small;
        small.width = 500;
        small.height = 200;
        // Copied from the wide fixture so that the headers still describe a 2500 by 500 image
        // while the file ends far too early for its pixels.
        BmpFixture truncated = wide;
        truncated.cutTo = 5000;
        BmpFixture malformed = small;
        // The header places the pixel data far beyond the end of the shortened file, so the reader
        // has to reject the offset and not just notice missing bytes.
        malformed.offBits = 0x7FFFFFF0;
        malformed.cutTo = 2000;
        const CRect none;
        // The image is 2500 wide on a page of 1900, so it shrinks by 0.76 in both directions and
        // its height of 500 becomes 380. The bottom is negative because the page extends downwards
        // from 0.
        QTest::newRow("wider than the page") << "wide" << true << wide << CRect(0, 0, 1900, -380) << 502 << false;
        // An image that fits is not enlarged: each pixel becomes one page unit, 500 by 200.
        QTest::newRow("narrower") << "small" << true << small << CRect(0, 0, 500, -200) << 502 << false;
        QTest::newRow("no Logo.bmp") << "empty" << false << BmpFixture() << none << 152 << false;
        QTest::newRow("no program folder") << "" << false << BmpFixture() << none << 152 << false;
        QTest::newRow("truncated") << "truncated" << true << truncated << none << 502 << true;
        QTest::newRow("malformed") << "malformed" << true << malformed << none << 502 << true;
    }

    void logoIsScaledToThePageAndMovesTheHeaderDown()
    {
        QFETCH(QString, folder);
        QFETCH(bool, hasFixture);
        QFETCH(BmpFixture, fixture);
        QFETCH(CRect, image);
        QFETCH(int, titleBelow);
        QFETCH(bool, readError);
        // Three cases are told apart: no folder at all gives an empty string, a folder without a
        // fixture has no Logo.bmp, and otherwise the file is written before printing starts.
        const QString installFolder = folder.isEmpty() ? QString() : logoFolder(folder, hasFixture ? &fixture : nullptr);

        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // Has to exist, with its answer queued, before Print is called, because the read error
        // message appears while the page is being printed.
        tests::ScriptedDialogs dialogs;
        if (readError)
            dialogs.answer(QMessageBox::Ok);
        // A fixed area with its top left corner at the origin replaces the printer's own, so the
        // scaled sizes do not depend on the device and the expected coordinates can be written as
        // plain numbers.
        const PrintedPage page = ReportRun::Print(doc, true, 1, installFolder, CRect(0, 0, 1900, -2700));

        const QVector<GdiRecord> images = page.of(GdiRecord::Image);
        // IsRectEmpty alone is not enough: it also holds for a rectangle with negative height,
        // such as (0, 0, 1900, -380). Comparing with the zero rectangle singles out the rows that
        // expect no image.
        QCOMPARE(images.isEmpty(), image.IsRectEmpty() && image == CRect());
        if (!images.isEmpty()) {
            QCOMPARE(images.size(), 1);
            QCOMPARE(images.first().rect, image);
            QVERIFY(!images.first().mirrorY);
        }
        QCOMPARE(page.text(QStringLiteral("Baukostenermittlung: "))->point, CPoint(100, -titleBelow));
        // Counting the messages also shows that a missing logo is accepted silently and that a
        // damaged one is reported once, not repeatedly.
        QCOMPARE(dialogs.calls().size(), readError ? 1 : 0);
        if (readError)
            QCOMPARE(dialogs.last().message.text, QStringLiteral("Lesefehler"));
    }

    // Combines both pages with both reasons for failing. Title and heading depend on the page,
    // while the beginning of the hint depends on the reason alone.
    void detailPagesShowTheHintWhileTheCheckFails_data()
    {
        QTest::addColumn<UINT>("pageNumber");
        QTest::addColumn<bool>("outOfBounds");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("hintStart");
        const QString costs = QStringLiteral("Baukosten nach Mengen und Bauteilen: ");
        const QString trades = QStringLiteral("Baukosten nach prozentualem Gewerkeschlüssel (Durchschnittswerte!): ");
        const QString missing = QStringLiteral("Hinweis: Ihre Mengenermittlung ist noch nicht vollständig.");
        const QString implausible = QStringLiteral("Hinweis: Ihre Mengenermittlung ist noch nicht plausibel.");
        QTest::newRow("page 1, missing") << 1u << false << "Baukostenermittlung: " << costs << missing;
        QTest::newRow("page 2, missing") << 2u << false << "Baukostenermittlung [Gewerkeschlüssel]: " << trades
                                         << missing;
        QTest::newRow("page 1, out of bounds") << 1u << true << "Baukostenermittlung: " << costs << implausible;
        QTest::newRow("page 2, out of bounds") << 2u << true << "Baukostenermittlung [Gewerkeschlüssel]: " << trades
                                               << implausible;
    }

    void detailPagesShowTheHintWhileTheCheckFails()
    {
        QFETCH(UINT, pageNumber);
        QFETCH(bool, outOfBounds);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        QFETCH(QString, hintStart);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // The other quantities are given first so that nothing is missing. Raising the excavation
        // to 1001 then leaves one finding, a value above its bound.
        if (outOfBounds) {
            giveAllQuantities(doc);
            doc.m_nBgMenge = 1001;
        }
        const PrintedPage page = ReportRun::Print(doc, false, pageNumber);
        const int T = page.T();
        QCOMPARE(page.row(T - 152), expectedRow(page, {{title, "L100"}}));
        QCOMPARE(page.row(T - 450), expectedRow(page, {{heading, "L100"}}));
        QCOMPARE(page.text(heading)->font.lfHeight, 45);

        QVector<GdiRecord> hint;
        for (const GdiRecord &record : page.of(GdiRecord::Text)) {
            // The hint is the part drawn through DrawText, which records one entry for each
            // wrapped line. PrintedPage::row skips these entries, so title and heading can be
            // compared without them.
            if (record.fromDrawText)
                hint << record;
        }
        QVERIFY(!hint.isEmpty());
        QVERIFY2(hint.first().text.startsWith(hintStart), qPrintable(hint.first().text));
        for (const GdiRecord &record : hint) {
            // Each line carries the rectangle passed to DrawText, not its own extent: from margin
            // to margin, starting 100 below the heading and reaching to the end of the page.
            QCOMPARE(record.rect, CRect(page.L() + 100, T - 550, page.R() - 100, page.area.bottom));
            QCOMPARE(record.format, UINT(DT_WORDBREAK | DT_NOCLIP));
            QVERIFY(!record.clipped);
            QCOMPARE(record.font.lfHeight, 40);
        }
        // The report wraps inside its rectangle and lists what it found.
        QStringList lines;
        for (const GdiRecord &record : hint)
            lines << record.text;
        const QStringList expected = outOfBounds ? QStringList{QStringLiteral("+ Baugrube:\tMenge zu hoch")}
                                                 : QStringList{QStringLiteral("+ Baugrube"), QStringLiteral("+ Gründung"),
                                                               QStringLiteral("+ Außenwände"), QStringLiteral("+ Innenwände"),
                                                               QStringLiteral("+ Decken"), QStringLiteral("+ Dächer"),
                                                               QStringLiteral("+ Technik")};
        // An element has to appear as a complete line of its own, since contains() on the list
        // compares whole strings. With a value out of bounds, the line also names the problem
        // after a tab.
        for (const QString &line : expected)
            QVERIFY2(lines.contains(line), qPrintable(line));
        QCOMPARE(doc.m_bPlausibel, 0);
        // Header, title and heading; no table.
        QCOMPARE(page.texts().size(), 5 + 1 + hint.size());
        QCOMPARE(page.of(GdiRecord::Line).size(), 1);
    }

    void quantityCheckOffPrintsTheTable()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        giveAllQuantities(doc);
        doc.m_nBgMenge = 1001;
        // With the check switched off, the same 1001 that produces the hint in the previous test
        // counts as plausible and is printed in the table.
        doc.m_bMengenpruefung = 0;
        const PrintedPage page = ReportRun::Print(doc, false, 1);
        QCOMPARE(doc.m_bPlausibel, 1);
        QVERIFY(page.text(QStringLiteral("1001 m3")));
        QVERIFY(!page.text(QStringLiteral("Hinweis: ")));
    }

    // Pins down the whole first detail page. Rows are 50 units apart, subtotals follow after a
    // rule, and no calculation is run, so the amounts stay at zero and the test is about texts and
    // places.
    void costPageListsEveryRow()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        giveAllQuantities(doc);
        doc.m_nNonFreiflaechen = 300;
        doc.m_nNonAusstattung = 180;
        const PrintedPage page = ReportRun::Print(doc, false, 1);
        const int T = page.T();
        const char *zero = "0,00 EUR";
        // Builds the usual six-part row: label, quantity, "x", price, "=" and amount. The two
        // positions are parameters because quantity and price are right-aligned at a place that
        // varies with their unit.
        auto priced = [&page, zero](const char *label, const char *quantity, const char *quantityAt,
                                    const char *price, const char *priceAt) {
            return expectedRow(page, {{label, "L100"},
                                      {quantity, quantityAt},
                                      {"x", "R950"},
                                      {price, priceAt},
                                      {"=", "R1520"},
                                      {zero, "R-100"}});
        };
        auto total = [&page, zero](const char *label) { return expectedRow(page, {{label, "L100"}, {zero, "R-100"}}); };

        // The unit decides the right edge: m3 ends at 800 and 1400, m2 at 784 and 1384, BGF at 805
        // and 1407. Percentages also use 805.
        QCOMPARE(page.row(T - 550), priced("Baugrube", "300 m3", "R800", "0,00 EUR / m3", "R1400"));
        QCOMPARE(page.row(T - 600), priced("Gründung", "120 m2", "R784", "0,00 EUR / m2", "R1384"));
        QCOMPARE(page.row(T - 650), priced("Außenwände", "250 m2", "R784", "0,00 EUR / m2", "R1384"));
        QCOMPARE(page.row(T - 700), priced("Innenwände", "200 m2", "R784", "0,00 EUR / m2", "R1384"));
        QCOMPARE(page.row(T - 750), priced("Decken", "150 m2", "R784", "0,00 EUR / m2", "R1384"));
        QCOMPARE(page.row(T - 800), priced("Dächer", "150 m2", "R784", "0,00 EUR / m2", "R1384"));
        QCOMPARE(page.row(T - 850), priced("Einbauten", "200 BGF", "R805", "0,00 EUR / BGF", "R1407"));
        QCOMPARE(page.row(T - 900), priced("Technik", "200 BGF", "R805", "0,00 EUR / BGF", "R1407"));
        // The building costs are a subtotal but keep the full row with quantity and price per BGF,
        // whereas the later subtotals show just a name and an amount.
        QCOMPARE(page.row(T - 1000), priced("Baukosten", "200 BGF", "R805", "0,00 EUR / BGF", "R1407"));
        QCOMPARE(page.row(T - 1150), expectedRow(page, {{"Architektenhonorar", "L100"},
                                                        {"HZ III und Mindestsatz für", "R950"},
                                                        {zero, "R1407"},
                                                        {"=", "R1520"},
                                                        {zero, "R-100"}}));
        QCOMPARE(page.row(T - 1200), priced("Baunebenkosten (sonstige)", "6,0 %", "R805", zero, "R1407"));
        QCOMPARE(page.row(T - 1300), total("Baunebenkosten"));
        QCOMPARE(page.row(T - 1450), total("Grundstückspreis"));
        QCOMPARE(page.row(T - 1500), priced("Maklercourtage", "5,0 %", "R805", zero, "R1407"));
        QCOMPARE(page.row(T - 1550), priced("Notar- / Gerichtskosten", "1,5 %", "R805", zero, "R1407"));
        QCOMPARE(page.row(T - 1600), total("Erschließungskosten"));
        QCOMPARE(page.row(T - 1650), priced("Freiflächen", "300 m2", "R784", "0,00 EUR / m2", "R1384"));
        QCOMPARE(page.row(T - 1700), priced("Ausstattung", "180 BGF", "R805", "0,00 EUR / BGF", "R1407"));
        QCOMPARE(page.row(T - 1800), total("Non-Baukosten"));
        QCOMPARE(page.row(T - 1950), priced("Grunderwerbsteuer", "3,5 %", "R805", zero, "R1407"));
        QCOMPARE(page.row(T - 2000), expectedRow(page, {{"Umsatzsteuer", "L100"},
                                                        {"19,0 %", "R805"},
                                                        {"auf alle Kosten außer Grundstück", "R1407"},
                                                        {"=", "R1520"},
                                                        {zero, "R-100"}}));
        QCOMPARE(page.row(T - 2100), total("Steuern"));
        QCOMPARE(page.row(T - 2250), total("Gesamtkosten"));
        // Each subtotal has its rule 50 above the baseline, for example 950 for the one at 1000.
        // The grand total at 2250 has a double rule at 2195 and 2200. The list runs top first, as
        // lines() returns it.
        QCOMPARE(page.lines(page.L() + 100, page.R() - 100),
                 (QVector<int>{T - 380, T - 950, T - 1250, T - 1750, T - 2050, T - 2195, T - 2200}));

        for (int below : {1000, 1300, 1800, 2100, 2250}) {
            for (const GdiRecord &record : page.of(GdiRecord::Text)) {
                // Texts on subtotal baselines use the larger height of 45. The loop looks at every
                // text of the row, so quantity and price of the building costs are included.
                if (record.point.y == T - below)
                    QCOMPARE(record.font.lfHeight, 45);
            }
        }
        QCOMPARE(page.text(QStringLiteral("Baugrube"))->font.lfHeight, 40);
    }

    // Both rows expect the same numbers: the currency setting changes the unit printed after an
    // amount and does not convert the value.
    void tradeKeyPageSpreadsTheBuildingCosts_data()
    {
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("unit");
        QTest::newRow("EUR") << 1 << "EUR";
        QTest::newRow("DM") << 0 << "DM";
    }

    void tradeKeyPageSpreadsTheBuildingCosts()
    {
        QFETCH(int, currency);
        QFETCH(QString, unit);
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        giveAllQuantities(doc);
        // Set before FormatMoney so that the base text is formed under the same currency setting
        // as the amounts on the page.
        doc.m_nWaehrung = currency;
        // The number and its text are set together because nothing here recalculates them: the
        // text is printed as the base of every row. With 100000 the amounts can be read off the
        // percentages, 17,5 % giving 17.500,00.
        doc.m_dDetailBaukosten = 100000;
        doc.m_strDetailBaukosten = doc.FormatMoney(100000);
        const PrintedPage page = ReportRun::Print(doc, false, 2);
        const int T = page.T();
        const QString base = doc.m_strDetailBaukosten.ToQString();
        auto share = [&page, &base, &unit](const char *name, const char *shareText, const char *amount) {
            return expectedRow(page, {{QString::fromUtf8(name), "L100"},
                                      {shareText, "R800"},
                                      {"von", "R950"},
                                      {base, "R1400"},
                                      {"=", "R1520"},
                                      {QString::fromUtf8(amount) + QLatin1Char(' ') + unit, "R-100"}});
        };
        QCOMPARE(page.row(T - 550), share("Baustelleneinrichtung", "1,5 %", "1.500,00"));
        QCOMPARE(page.row(T - 700), share("Betonarbeiten", "17,5 %", "17.500,00"));
        QCOMPARE(page.row(T - 750), share("Naturstein-/ Werksteinarbeiten", "1,1 %", "1.100,00"));
        QCOMPARE(page.row(T - 1000), share("Klempnerarbeiten", "1,3 %", "1.300,00"));
        // The group rows carry the sums of their trades: 52,2 + 31,8 + 16,0 make 100 percent, so
        // the three amounts together give back the building costs.
        QCOMPARE(page.row(T - 1100), share("Rohbau", "52,2 %", "52.200,00"));
        QCOMPARE(page.row(T - 1250), share("Putzarbeiten", "6,0 %", "6.000,00"));
        QCOMPARE(page.row(T - 1300), share("Fliesenarbeiten", "3,4 %", "3.400,00"));
        QCOMPARE(page.row(T - 1500), share("Schlosser- / Stahlbauarbeiten", "2,5 %", "2.500,00"));
        QCOMPARE(page.row(T - 1700), share("Trockenbauarbeiten", "1,4 %", "1.400,00"));
        QCOMPARE(page.row(T - 1800), share("Ausbau", "31,8 %", "31.800,00"));
        QCOMPARE(page.row(T - 1950), share("Heizung und Warmwasser", "6,5 %", "6.500,00"));
        QCOMPARE(page.row(T - 2100), share("Elektroanlagen", "3,0 %", "3.000,00"));
        QCOMPARE(page.row(T - 2200), share("Technik", "16,0 %", "16.000,00"));
        QCOMPARE(page.row(T - 2350), expectedRow(page, {{"Baukosten", "L100"}, {base, "R-100"}}));
        QCOMPARE(page.lines(page.L() + 100, page.R() - 100),
                 (QVector<int>{T - 380, T - 1050, T - 1750, T - 2150, T - 2295, T - 2300}));
        // 24 trades and three groups, each with six texts, and the total's two.
        QCOMPARE(page.texts().size(), 5 + 1 + 27 * 6 + 2);
        for (int below : {1100, 1800, 2200, 2350}) {
            for (const GdiRecord &record : page.of(GdiRecord::Text)) {
                if (record.point.y == T - below)
                    QCOMPARE(record.font.lfHeight, 45);
            }
        }
    }

    // A priced house prints real amounts that add up: the elements to the building costs, the
    // groups to the total, the trades to the building costs.
    void pricedHouseAddsUp()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        // The costs beside the building are entered ahead of Fill. No calculation is called in
        // this test, so the amounts rely on what Fill leaves in the document.
        doc.m_nNonGrundstueck = 100000;
        doc.m_nNonErschliessung = 20000;
        doc.m_nNonFreiflaechen = 300;
        doc.m_nNonAusstattung = 150;
        ReferenceHouse::Fill(doc);

        const PrintedPage costs = ReportRun::Print(doc, false, 1);
        QVERIFY(!costs.text(QStringLiteral("Hinweis: ")));
        const int T = costs.T();
        // Finds the amount of a row by its place, the right margin column at the given distance
        // below the top, and reads it back from the printed text. The sums below thus work with
        // rounded figures, as a reader of the page would.
        const auto amountAt = [](const PrintedPage &page, int below) {
            for (const GdiRecord &record : page.of(GdiRecord::Text)) {
                if (record.point.y == page.T() - below && record.point.x == page.R() - 100)
                    return ReferenceHouse::Amount(CString(record.text.toUtf8().constData()));
            }
            // Not-a-number fails every comparison, so a missing amount makes the checks below fail
            // instead of passing as a zero.
            return qQNaN();
        };
        // A row that can be checked by hand: 350 m3 at 10,69 EUR make 3.741,50 EUR.
        QCOMPARE(costs.row(T - 550), expectedRow(costs, {{"Baugrube", "L100"},
                                                         {"350 m3", "R800"},
                                                         {"x", "R950"},
                                                         {"10,69 EUR / m3", "R1400"},
                                                         {"=", "R1520"},
                                                         {"3.741,50 EUR", "R-100"}}));
        double elements = 0;
        for (int below = 550; below <= 900; below += 50) {
            QVERIFY(amountAt(costs, below) > 0);
            elements += amountAt(costs, below);
        }
        const double building = amountAt(costs, 1000);
        // Each printed amount may be off by half a cent. Eight elements and their total give at
        // most 9 * 0.005 = 0.045, just under the limit; the other limits below follow the same
        // count.
        QVERIFY(std::fabs(elements - building) < 0.05);
        // The exact value is scaled to cents, rounded and scaled back, because the page shows two
        // decimals while the document keeps the full precision.
        QCOMPARE(building, RoundToUnit(doc.m_dDetailBaukosten * 100) / 100);
        for (int below : {1150, 1200, 1450, 1500, 1550, 1600, 1650, 1700, 1950, 2000})
            QVERIFY2(amountAt(costs, below) > 0, qPrintable(QString::number(below)));
        QVERIFY(std::fabs(amountAt(costs, 1150) + amountAt(costs, 1200) - amountAt(costs, 1300)) < 0.02);
        double nonBuilding = 0;
        for (int below = 1450; below <= 1700; below += 50)
            nonBuilding += amountAt(costs, below);
        // Six items and their subtotal allow 7 * 0.005 = 0.035.
        QVERIFY(std::fabs(nonBuilding - amountAt(costs, 1800)) < 0.04);
        QVERIFY(std::fabs(amountAt(costs, 1950) + amountAt(costs, 2000) - amountAt(costs, 2100)) < 0.02);
        // The four groups make up the grand total; with five rounded figures the difference can
        // reach 0.025.
        QVERIFY(std::fabs(building + amountAt(costs, 1300) + amountAt(costs, 1800) + amountAt(costs, 2100)
                          - amountAt(costs, 2250))
                < 0.03);

        const PrintedPage trades = ReportRun::Print(doc, false, 2);
        QVERIFY(!trades.text(QStringLiteral("Hinweis: ")));
        double spread = 0;
        for (int below : {550, 1250, 1950}) {
            // The first two groups have ten trades each, 550 to 1000 and 1250 to 1700. The last
            // one has four, 1950 to 2100. Group rows are left out so that nothing is counted
            // twice.
            const int last = below == 1950 ? 2100 : below + 450;
            for (int y = below; y <= last; y += 50) {
                QVERIFY(amountAt(trades, y) > 0);
                spread += amountAt(trades, y);
            }
        }
        // 24 amounts, each rounded to the cent.
        QVERIFY2(std::fabs(spread - doc.m_dDetailBaukosten) < 0.12, qPrintable(QString::number(spread, 'f', 2)));
        // The group rows are added separately, as they could be wrong even when the single trades
        // are right.
        QVERIFY(std::fabs(amountAt(trades, 1100) + amountAt(trades, 1800) + amountAt(trades, 2200)
                          - doc.m_dDetailBaukosten)
                < 0.02);
        // Both pages have to show the same building costs, to the cent.
        QCOMPARE(amountAt(trades, 2350), building);
    }

    // Without quantities both pages fall back to the hint, and it has to survive the way into a
    // real file as readable text, umlauts included. The expected header values are the defaults of
    // a new document.
    void pdfOfANewDocumentHasTwoHintPages()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        const QString pdf = printPdf(doc, false, QStringLiteral("neu.pdf"));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(tests::PdfText::pageCount(pdf), 2);
        const QStringList pages = pdfPages(pdf);
        QCOMPARE(pages.size(), 2);
        for (const QString &text : pages) {
            QVERIFY(text.contains(QStringLiteral("Projektname")));
            QVERIFY(text.contains(QStringLiteral("Bauherr: Bauherr")));
            QVERIFY(text.contains(QStringLiteral("Hinweis: Ihre Mengenermittlung ist noch nicht vollständig")));
            for (const char *element : {"+ Baugrube", "+ Gründung", "+ Außenwände", "+ Innenwände", "+ Decken",
                                        "+ Dächer", "+ Technik"})
                QVERIFY2(text.contains(QString::fromUtf8(element)), element);
            // The grand total occurs in the table alone, so its absence shows that the hint
            // replaces the table.
            QVERIFY(!text.contains(QStringLiteral("Gesamtkosten")));
        }
        QVERIFY(pages.at(0).contains(QStringLiteral("Baukosten nach Mengen und Bauteilen:")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Baukostenermittlung [Gewerkeschlüssel]:")));
    }

    void pdfWithAllQuantitiesHasBothTables()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        giveAllQuantities(doc);
        const QString pdf = printPdf(doc, false, QStringLiteral("tabellen.pdf"));
        QCOMPARE(tests::PdfText::pageCount(pdf), 2);
        const QStringList pages = pdfPages(pdf);
        QVERIFY(!pages.at(0).contains(QStringLiteral("Hinweis")));
        QVERIFY(pages.at(0).contains(QStringLiteral("0,00 EUR / m3")));
        QVERIFY(pages.at(0).contains(QStringLiteral("HZ III und Mindestsatz für")));
        QVERIFY(pages.at(0).contains(QStringLiteral("auf alle Kosten außer Grundstück")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Baustelleneinrichtung")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Elektroanlagen")));
        // Every amount reads zero: the detail pages were never recalculated.
        const QRegularExpression amount(QStringLiteral("(-?[\\d.]+,\\d\\d) EUR"));
        int amounts = 0;
        for (const QString &text : pages) {
            // The counter advances in the loop header and the iterator in the comparison, once per
            // match each.
            for (auto it = amount.globalMatch(text); it.hasNext(); ++amounts)
                QCOMPARE(it.next().captured(1), QStringLiteral("0,00"));
        }
        // Without a lower bound the loop would also pass if no amount were found at all, for
        // instance when the text of the file could not be read.
        QVERIFY(amounts > 50);
    }

    // The calculated total is looked up in the file's text, which shows that the end of the quick
    // report still fits on the single page along with its 17 input rows.
    void pdfOfTheQuickReportHasOnePage()
    {
        CBaukostenDoc doc;
        QVERIFY(doc.OnNewDocument());
        fillQuickInputs(doc, true);
        const QString pdf = printPdf(doc, true, QStringLiteral("schnell.pdf"));
        QCOMPARE(tests::PdfText::pageCount(pdf), 1);
        const QString text = pdfPages(pdf).first();
        QVERIFY(text.contains(QStringLiteral("Berechnungsgrundlagen:")));
        QVERIFY(text.contains(QStringLiteral("Region:")));
        QVERIFY(text.contains(doc.m_strSchnellGesamt.ToQString()));
    }
};

// The test class with its Q_OBJECT macro is defined in a source file, so its moc output has to be
// included at the end, after the class is complete.
WL_TEST_MAIN(TestBaukostenReport)
#include "tst_baukostenreport.moc"
