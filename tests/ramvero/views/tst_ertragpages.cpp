/*
 * Checks what sale and rental documents draw, on the screen, on paper and in a PDF file. The views
 * draw into a recording DC, and the tests look up the recorded texts and rules and compare their
 * positions, rectangles and fonts. Positions are twips with y falling down the page, summed from
 * measured line heights. The figures come either from a filled-in example that the document
 * calculates or from a result handed straight to the view, which allows values the example would
 * not give. The PDF tests send the print command and read the pages back.
 */
#include "platform/gdi/cprintinfo.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "ramvero/views/formatamount.h"
#include "tests/ramvero/documents/ertragrun.h"
#include "tests/ramvero/views/pagerecords.h"
#include "tests/support/testmain.h"

#include <QTemporaryDir>
#include <QPrinter>

#include <cmath>
#include <limits>

using namespace PageRecords;

namespace {

// Expected positions are sums of these three heights and fixed gaps, so they follow the font
// metrics in use and need no fixed coordinate for a line.
const int titleHeight = titleLineHeight();
const int textHeight = textLineHeight();
const int boldHeight = boldLineHeight();

// Called from the _data functions, so that a test runs once for the sale and once for the rental
// document.
void addTwinRows()
{
    QTest::addColumn<Twin>("twin");
    QTest::newRow("sale") << Twin::Verkauf;
    QTest::newRow("rental") << Twin::Vermietung;
}

// Keeps the drawing order. Tests rely on this when they step from a label to its value by index.
// The result holds copies, so a pointer into it is valid only while that vector lives.
QVector<GdiRecord> texts(const QVector<GdiRecord> &records)
{
    QVector<GdiRecord> found;
    for (const GdiRecord &record : records) {
        if (record.kind == GdiRecord::Text)
            found << record;
    }
    return found;
}

// The result page as the screen shows it, from (200, -300) twips.
QVector<GdiRecord> screenRecords(CErtragOutputView *view)
{
    CRecordingDC dc(RecordingDevice::screen());
    // In MFC's view model this call sets up mapping and origin for OnDraw, so it has to come
    // first; recorded positions would otherwise be in other coordinates.
    view->OnPrepareDC(&dc);
    view->OnDraw(&dc);
    return dc.records();
}

// A sale result that names a usage, for the rows whose values a test sets.
CCalcDataVerkauf saleResult()
{
    CCalcDataVerkauf result;
    // The first name decides whether there is a result page at all: if it is empty, the view draws
    // only its background, as resultWithoutUsageNameHasNoPage shows.
    result.m_strNutzung[0] = "Wohnen";
    return result;
}

// Only the name and the rent factor are set. The factor may be outside the plausible range or not
// a number, which a calculated example would hardly yield.
CCalcDataVermietung rentalResult(double rentFactor)
{
    CCalcDataVermietung result;
    result.m_strNutzung[0] = "Wohnen";
    result.m_dMietfaktor = rentFactor;
    return result;
}

} // namespace

// The printout of a sale or rental document: the input page drawn by the form with its table of
// differences, the result pages of both, the print job to a PDF file and the verdict on the rent
// factor.
class TestErtragPages : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ErtragRun> m_run;
    // One directory serves the whole test object and is removed with it. Data rows that use the
    // same file name write to the same path, so a test must read its PDF before the next row
    // prints.
    QTemporaryDir m_files;

    // The example with four parking spaces and the project head; calculated on request.
    CErtragDoc *exampleDocument(Twin twin, bool calculated, double price = 0)
    {
        CErtragDoc *document = m_run->NewErtrag(twin);
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // document; qFatal ends the run instead.
        if (!document)
            qFatal("no new document");
        // A price of 0 selects the usual one per square metre: 2400 for a sale, 10 for a rental.
        ErtragRun::FillExample(document, price > 0 ? price : twin == Twin::Verkauf ? 2400 : 10);
        ErtragRun::SetNumber(document, IDC_STELLPLAETZE, 4);
        ErtragRun::SetNumber(document, IDC_PREIS_PRO_STELLPLATZ, 10000);
        ErtragRun::SetText(document, IDC_PROJEKT, QStringLiteral("Neubau"));
        ErtragRun::SetText(document, IDC_ORT, QStringLiteral("Köln"));
        ErtragRun::SetText(document, IDC_DATUM, QStringLiteral("1.4.2014"));
        if (calculated)
            document->OnBerechnen(true);
        // Drops the dialogs recorded while the form was filled and calculated, so a later check on
        // the calls sees only those of the test itself.
        m_run->dialogs.clear();
        return document;
    }

    // Printing starts at the result view, which also has the input page drawn: page 1 is the
    // input, page 2 the result if there is one.
    static QVector<GdiRecord> printRecords(CErtragDoc *document)
    {
        CRecordingDC dc;
        CPrintInfo info;
        ErtragRun::Result(document)->PrintPages(&dc, &info);
        return dc.records();
    }

    // The file name has to be set before the command, which prints at once on the application's
    // printer. QPrinter chooses PDF output by the suffix, so the name should end in .pdf.
    QString printDirect(CErtragDoc *document, const QString &name)
    {
        const QString path = m_files.filePath(name);
        m_run->app->GetPrinter()->setOutputFileName(path);
        ErtragRun::Form(document)->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return path;
    }

private slots:
    void init()
    {
        m_run = std::make_unique<ErtragRun>();
        QVERIFY(m_run->Start());
    }

    // Ends the run before init builds the next one, so that two applications do not exist side by
    // side.
    void cleanup() { m_run.reset(); }

    void inputPageLayout_data() { addTwinRows(); }

    void inputPageLayout()
    {
        QFETCH(Twin, twin);
        const bool sale = twin == Twin::Verkauf;
        // Not calculated, so the printout has to end after the input page.
        CErtragDoc *document = exampleDocument(twin, false);
        const QVector<GdiRecord> records = printRecords(document);
        QVERIFY(onPage(records, 2).isEmpty());
        const QVector<GdiRecord> page = onPage(records, 1);

        // The sale page starts 500 twips lower than the rental page; the positions below are
        // derived from this top.
        const int top = sale ? -1500 : -1000;
        const GdiRecord *title = textOn(page, sale ? "Eingabe - Verkauf" : "Eingabe - Vermietung");
        QVERIFY(title);
        QCOMPARE(title->point, CPoint(2000, top));
        // A negative lfHeight in GDI gives the height of the characters without the internal
        // leading.
        QCOMPARE(title->font.lfHeight, -350);
        QCOMPARE(title->font.lfWeight, FW_BOLD);
        const int head = top - 100 - 2 * titleHeight;
        // Date and project line share this row: the date has the full width from 2000 to 8580 as
        // its rectangle, the project starts at the left edge. The bottom is smaller than the top
        // because y falls down the page.
        QCOMPARE(textOn(page, "1.4.2014")->rect, CRect(2000, head, 8580, head - textHeight));
        QCOMPARE(textOn(page, "Projekt: Neubau, Köln")->point, CPoint(2000, head));

        const QVector<int> rules = ruleTops(page, 2000);
        QCOMPARE(rules.size(), 3);
        QCOMPARE(rules.at(0), head - titleHeight);

        // Five rows, the values right-aligned from 6000; a rate keeps the one percent sign of its
        // list entry.
        int y = rules.at(0) + 100 - textHeight;
        const std::pair<QString, QString> rows[] = {
            {"Gesamtsumme Kosten brutto *", "1.000.000 EUR"},
            {"Eigenkapital", "200.000 EUR"},
            {sale ? "Zinssatz Zwischenfinanzierung" : "Zins+Tilgung (langfrist. Kredit)", "6,5 %"},
            {"Eigenkapitalverzinsung", "4,0 %"},
            {"Erzielbare Hauptnutzfläche *", "500 m2"},
        };
        for (const auto &[caption, value] : rows) {
            const GdiRecord *captionRecord = textOn(page, caption);
            // Names the missing caption and leaves the test before the null pointer is used.
            QVERIFY2(captionRecord, qPrintable(caption));
            QCOMPARE(captionRecord->point, CPoint(2000, y));
            QCOMPARE(captionRecord->font.lfWeight, FW_NORMAL);
            QCOMPARE(textOn(page, value)->rect, CRect(6000, y, 8580, y - textHeight));
            QCOMPARE(textOn(page, value)->format & DT_RIGHT, DT_RIGHT);
            y -= textHeight + 60;
        }
        // The loop has also subtracted the gap of 60 after the last row. Adding it back gives the
        // lower edge of that row, and the rule stands 100 below it.
        QCOMPARE(rules.at(1), y + 60 - 100);

        // The use rows and the parking line.
        y = rules.at(1) - 20 - 2 * textHeight;
        QCOMPARE(textOn(page, "Nutzung A *")->point, CPoint(2000, y));
        QCOMPARE(textOn(page, "Wohnen")->point, CPoint(4000, y));
        QCOMPARE(textOn(page, "100 %")->point, CPoint(6000, y));
        QCOMPARE(textOn(page, sale ? "2.400 EUR / m2" : "10 EUR / m2")->rect, CRect(7000, y, 8580, y - textHeight));
        // Row D is three rows below row A, a row being one text line plus a gap of 60.
        QCOMPARE(textOn(page, "Nutzung D")->point.y, y - 3 * (textHeight + 60));
        QVERIFY(textOn(page, "- keine -"));
        y -= 4 * (textHeight + 60);
        QCOMPARE(textOn(page, sale ? "Verkauf von PKW-Stellplätzen" : "Vermietung von PKW-Stellplätzen")->point,
                 CPoint(2000, y));
        QCOMPARE(textOn(page, "4")->point, CPoint(6000, y));
        // A price wider than the room from x 7000 reaches further left, beside the count.
        const GdiRecord *parkingPrice = textOn(page, "10.000 EUR / Stpl.");
        // The left edge depends on the width of the text, so it is replaced by 7000 here and the
        // other three edges are compared exactly. The next check bounds the real left edge between
        // the count at 6000 and 7000.
        QCOMPARE(CRect(7000, parkingPrice->rect.top, parkingPrice->rect.right, parkingPrice->rect.bottom),
                 CRect(7000, y, 8580, y - textHeight));
        QVERIFY(parkingPrice->rect.left <= 7000 && parkingPrice->rect.left > textOn(page, "4")->point.x);
        QCOMPARE(rules.at(2), y - textHeight - 100);
        // The list entry already carries its percent sign; adding another one would print this.
        QVERIFY(!textOn(page, "6,5 % %"));
    }

    void listWithoutSelectionPrintsAnEmptyValue_data() { addTwinRows(); }

    void listWithoutSelectionPrintsAnEmptyValue()
    {
        QFETCH(Twin, twin);
        CErtragDoc *document = exampleDocument(twin, false);
        // Clears three lists of different kinds: a rate, a use type and a share.
        ErtragRun::List(document, IDC_ZINSSATZ)->SetCurSel(-1);
        ErtragRun::List(document, IDC_NUTZTYP_A)->SetCurSel(-1);
        ErtragRun::List(document, IDC_ANTEIL_A)->SetCurSel(-1);
        const QVector<GdiRecord> page = onPage(printRecords(document), 1);
        // A rate without a selection prints nothing, not its sign alone.
        QVERIFY(!textOn(page, " %"));
        const int row = textOn(page, "Nutzung A *")->point.y;
        int empty = 0;
        for (const GdiRecord &record : page) {
            // An empty text is still recorded with its position, so it can be counted. The row's
            // price was filled in and does not add to the count.
            if (record.kind == GdiRecord::Text && record.point.y == row && record.text.isEmpty())
                ++empty;
        }
        // The use type at x 4000 and the share at x 6000.
        QCOMPARE(empty, 2);
    }

    void twinInputPagesDifferOnlyInTheirTable()
    {
        // Indexed by the value of Twin: the sale has to be 0 and the rental 1, as the comparison
        // below takes them in that order.
        QVector<GdiRecord> pages[2];
        for (const Twin twin : {Twin::Verkauf, Twin::Vermietung}) {
            // Both get the price 2400. With their usual prices of 2400 and 10 the use row would
            // differ too and show up in the list.
            pages[int(twin)] = texts(onPage(printRecords(exampleDocument(twin, false, 2400)), 1));
        }
        // Has to hold before the loop, which reads both pages with one index.
        QCOMPARE(pages[0].size(), pages[1].size());
        QStringList differing;
        for (int i = 0; i < pages[0].size(); ++i) {
            const GdiRecord &sale = pages[0].at(i);
            const GdiRecord &rental = pages[1].at(i);
            // The rental page stands 500 twips higher.
            QCOMPARE(rental.point, CPoint(sale.point.x, sale.point.y + 500));
            if (sale.text != rental.text)
                differing << sale.text + QStringLiteral(" / ") + rental.text;
        }
        // The price fields of the rows without a usage print empty, on both pages.
        QCOMPARE(differing, QStringList({"Eingabe - Verkauf / Eingabe - Vermietung",
                                         "Zinssatz Zwischenfinanzierung / Zins+Tilgung (langfrist. Kredit)",
                                         "Verkauf von PKW-Stellplätzen / Vermietung von PKW-Stellplätzen"}));
    }

    void printoutGoesToPdf_data() { addTwinRows(); }

    // The same document is printed twice. Before the calculation the file has the input page
    // alone; afterwards the result follows as a second page.
    void printoutGoesToPdf()
    {
        QFETCH(Twin, twin);
        const QString kind = twin == Twin::Verkauf ? "Verkauf" : "Vermietung";
        CErtragDoc *document = exampleDocument(twin, false);
        const QString inputOnly = printDirect(document, QStringLiteral("eingabe.pdf"));
        QCOMPARE(tests::PdfText::pageCount(inputOnly), 1);
        QVERIFY(pdfPages(inputOnly).at(0).contains(QStringLiteral("Eingabe - ") + kind));

        document->OnBerechnen(true);
        const QString both = printDirect(document, QStringLiteral("beide.pdf"));
        QCOMPARE(tests::PdfText::pageCount(both), 2);
        const QStringList pages = pdfPages(both);
        QVERIFY(pages.at(0).contains(QStringLiteral("Eingabe - ") + kind));
        QVERIFY(pages.at(0).contains(QStringLiteral("Projekt: Neubau, Köln")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Ergebnis - ") + kind));
        QVERIFY(pages.at(1).contains(QStringLiteral("Gesamtnutzen")));
        // The calls were cleared when the example was built, so neither printing nor the
        // calculation in between may have raised a dialog.
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }

    void resultWithoutUsageNameHasNoPage_data() { addTwinRows(); }

    // Takes a fully calculated result and blanks nothing but the first usage name, so a missing
    // page can be due only to that name and not to missing figures.
    void resultWithoutUsageNameHasNoPage()
    {
        QFETCH(Twin, twin);
        CErtragDoc *document = exampleDocument(twin, true);
        CErtragOutputView *view = ErtragRun::Result(document);
        if (twin == Twin::Verkauf) {
            // A copy is changed and handed to the view; the document's own m_calc is not edited
            // here.
            CCalcDataVerkauf result = static_cast<CVerkaufDoc *>(document)->m_calc;
            result.m_strNutzung[0] = CString();
            static_cast<CVerkaufOutputView *>(view)->SetResults(result);
        } else {
            CCalcDataVermietung result = static_cast<CVermietungDoc *>(document)->m_calc;
            result.m_strNutzung[0] = CString();
            static_cast<CVermietungOutputView *>(view)->SetResults(result);
        }
        const QVector<GdiRecord> screen = screenRecords(view);
        // The background is still filled, so the screen shows an empty page and no remains of an
        // earlier one.
        QCOMPARE(screen.size(), 1);
        QCOMPARE(screen.first().kind, GdiRecord::Fill);
        const QVector<GdiRecord> printed = printRecords(document);
        QVERIFY(!onPage(printed, 1).isEmpty());
        QVERIFY(onPage(printed, 2).isEmpty());
        const QString path = printDirect(document, QStringLiteral("leer.pdf"));
        QCOMPARE(tests::PdfText::pageCount(path), 1);
    }

    // With a loan of 800.000 at 6,5 % the interest is 52.000, and 4 % on 200.000 of own capital is
    // 8.000, so the costs come to 1.060.000. Selling 500 m² at 2400 brings 1.200.000. That leaves
    // 140.000, which is 13,21 % of the costs.
    void saleResultPage()
    {
        CErtragDoc *document = exampleDocument(Twin::Verkauf, false);
        ErtragRun::SetNumber(document, IDC_STELLPLAETZE, 0);
        ErtragRun::SetNumber(document, IDC_PREIS_PRO_STELLPLATZ, 0);
        document->OnBerechnen(true);
        const QVector<GdiRecord> records = screenRecords(ErtragRun::Result(document));
        const int x = 200;
        QCOMPARE(textOn(records, "Ergebnis - Verkauf")->point, CPoint(x, -300));
        const QVector<int> rules = ruleTops(records, x);
        QCOMPARE(rules.size(), 3);
        QCOMPARE(rules.at(0), -300 - 3 * titleHeight);

        const int step = textHeight + 100;
        int y = -300 - 4 * titleHeight;
        // Checks one line of the table at the current y, which the lambda captures by reference
        // and the test lowers between calls. A failed check returns from the lambda only: the
        // failure is recorded, but the test goes on with the next line.
        const auto row = [&](const QString &label, const QString &value, int valueLeft, int weight) {
            const GdiRecord *labelRecord = textOn(records, label);
            QVERIFY2(labelRecord, qPrintable(label));
            QCOMPARE(labelRecord->point, CPoint(x, y));
            QCOMPARE(labelRecord->font.lfWeight, weight);
            const int at = int(labelRecord - records.data());
            const GdiRecord *valueRecord = nullptr;
            // The search starts behind the label because an amount can occur twice: 1.200.000 EUR
            // stands beside "Verkauf Wohnen" and again beside "Gesamtnutzen".
            for (int i = at + 1; i < records.size() && !valueRecord; ++i) {
                if (records.at(i).kind == GdiRecord::Text && records.at(i).text == value)
                    valueRecord = &records.at(i);
            }
            QVERIFY2(valueRecord, qPrintable(value));
            QCOMPARE(valueRecord->rect, CRect(x + valueLeft, y, x + 6580, y - textHeight));
            QCOMPARE(valueRecord->font.lfWeight, weight);
        };
        row("Investitionskosten", "1.000.000 EUR", 3900, FW_NORMAL);
        y -= step;
        row("Zwischenfinanzierung (1 Jahr)", "52.000 EUR", 3900, FW_NORMAL);
        y -= step;
        row("Eigenkapitalverzinsung (1 Jahr)", "8.000 EUR", 3900, FW_NORMAL);
        // Totals stand two text lines below the line before them, where ordinary rows are one line
        // plus 100 apart.
        y -= 2 * textHeight;
        row("Gesamtkosten", "1.060.000 EUR", 3900, FW_BOLD);
        y -= 2 * textHeight;
        row("Verkauf Wohnen", "1.200.000 EUR", 3900, FW_NORMAL);
        // Rows without a usage are drawn all the same.
        QCOMPARE(textOn(records, "Verkauf ")->point, CPoint(x, y - step));
        // Four use rows are passed, three of them without a usage, before the parking line.
        y -= 4 * step;
        row("Verkauf der Stellplätze", "0 EUR", 3900, FW_NORMAL);
        y -= 2 * textHeight;
        row("Gesamtnutzen", "1.200.000 EUR", 3900, FW_BOLD);
        y -= 2 * textHeight;
        row("ÜBERSCHUSS", "140.000 EUR", 4100, FW_BOLD);
        const GdiRecord *beforeTax = textOn(records, "vor Steuern");
        QCOMPARE(beforeTax->point, CPoint(x + 3600, y));
        QCOMPARE(beforeTax->font.lfWeight, FW_NORMAL);
        y -= boldHeight;
        row("Rendite", "13,21 %", 4100, FW_BOLD);
        QCOMPARE(rules.at(1), y - titleHeight - 100);

        // The advice, with empty lines before its 10th and 13th line.
        const int rule = rules.at(1);
        QCOMPARE(textOn(records, "Optimierungspotential besteht event. noch bei den Finanzierungskosten,")->point,
                 CPoint(x, rule - textHeight));
        const int savingLine = rule - 7 * textHeight;
        QCOMPARE(textOn(records, "Im Optimalfall lassen sich so vielleicht nochmal")->point, CPoint(x, savingLine));
        // The line runs past the amount's place on the screen: the amount and the word after it stand a line lower,
        // and so does the rest of the advice.
        const GdiRecord *saving = textOn(records, "13.000 EUR");
        QCOMPARE(saving->point, CPoint(x + 4300, savingLine - textHeight));
        QCOMPARE(saving->font.lfWeight, FW_BOLD);
        QCOMPARE(textOn(records, "einsparen.")->point, CPoint(x + 5500, savingLine - textHeight));
        QCOMPARE(textOn(records, "Optimierungspotential besteht weiterhin durch steuerliche Betrachtung,")->point.y,
                 rule - 12 * textHeight);
        QCOMPARE(textOn(records, "Außerdem sollten Sie berücksichtigen, daß Sie die Mehrwertsteuer,")->point.y,
                 rule - 16 * textHeight);
        const GdiRecord *last = textOn(records, "belegen.");
        QCOMPARE(last->point.y, rule - 20 * textHeight);
        QCOMPARE(rules.at(2), last->point.y - textHeight - 100);
    }

    // The loan is 1.000.000 less 800.000, and 5 % of it is 10.000, so the advice has to name
    // 2.500. In saleResultPage the same quarter of 52.000 gives 13.000.
    void saleAdviceNamesAQuarterOfTheInterest()
    {
        CErtragDoc *document = exampleDocument(Twin::Verkauf, false);
        ErtragRun::SetNumber(document, IDC_EIGENKAPITAL, 800000);
        ErtragRun::Pick(document, IDC_ZINSSATZ, QStringLiteral("5,0 %"));
        document->OnBerechnen(true);
        QCOMPARE(document->Results().m_dZins, 10000.0);
        const QVector<GdiRecord> records = screenRecords(ErtragRun::Result(document));
        // Only x is compared, as the line on which the amount stands is the concern of
        // saleResultPage.
        QCOMPARE(textOn(records, "2.500 EUR")->point.x, 200 + 4300);
    }

    // The five yearly costs add up to 74.000: 54.600, 6.000, 2.400, 3.000 and 8.000. Rent is 500
    // m² at 10 for twelve months, or 60.000, which leaves -14.000. Against costs of 1.000.000 that
    // rent is 6,00 %, and the factor is 16.67, shown as 17.
    void rentalResultPage()
    {
        CErtragDoc *document = exampleDocument(Twin::Vermietung, false);
        ErtragRun::SetNumber(document, IDC_STELLPLAETZE, 0);
        ErtragRun::SetNumber(document, IDC_PREIS_PRO_STELLPLATZ, 0);
        document->OnBerechnen(true);
        // Paper this time: the page starts at (2000, -1000).
        CRecordingDC dc(RecordingDevice::printerA4());
        CErtragOutputView *view = ErtragRun::Result(document);
        view->OnPrepareDC(&dc);
        view->OnDraw(&dc);
        const QVector<GdiRecord> records = dc.records();
        const int x = 2000;
        QCOMPARE(textOn(records, "Ergebnis - Vermietung")->point, CPoint(x, -1000));
        const QVector<int> rules = ruleTops(records, x);
        // One more than on the sale page, because the surplus and the key figures have a block of
        // their own below the totals.
        QCOMPARE(rules.size(), 4);

        const int step = textHeight + 100;
        int y = -1000 - 4 * titleHeight;
        // Like the helper in saleResultPage, but it goes by drawing order: the label, then the tag
        // if one is expected, then the value, with no other text between them. An empty tag means
        // that the value follows the label directly.
        const auto row = [&](const QString &label, const QString &tag, const QString &value, int weight) {
            const QVector<GdiRecord> drawn = texts(records);
            const GdiRecord *labelRecord = textOn(drawn, label);
            QVERIFY2(labelRecord, qPrintable(label));
            QCOMPARE(labelRecord->point, CPoint(x, y));
            QCOMPARE(labelRecord->font.lfWeight, weight);
            const int at = int(labelRecord - drawn.data());
            int next = at + 1;
            if (!tag.isEmpty()) {
                QCOMPARE(drawn.at(next).text, tag);
                // "jährlich" starts at 3900; the wider "vor Steuern" starts at 3600, so that both
                // end before the value at 4100.
                QCOMPARE(drawn.at(next).point, CPoint(x + (tag == "jährlich" ? 3900 : 3600), y));
                ++next;
            }
            QCOMPARE(drawn.at(next).text, value);
            QCOMPARE(drawn.at(next).rect, CRect(x + 4100, y, x + 6580, y - textHeight));
        };
        row("Finanzierungskosten", "jährlich", "54.600 EUR", FW_NORMAL);
        y -= step;
        row("Instandhaltungskosten", "jährlich", "6.000 EUR", FW_NORMAL);
        y -= step;
        row("Verwaltungskosten", "jährlich", "2.400 EUR", FW_NORMAL);
        y -= step;
        row("Mietausfallwagnis", "jährlich", "3.000 EUR", FW_NORMAL);
        y -= step;
        row("Eigenkapitalverzinsung (1 Jahr)", "jährlich", "8.000 EUR", FW_NORMAL);
        y -= 2 * textHeight;
        row("Gesamtkosten", QString(), "74.000 EUR", FW_BOLD);
        y -= 2 * textHeight;
        row("Vermietung Wohnen", "jährlich", "60.000 EUR", FW_NORMAL);
        y -= 4 * step;
        row("Vermietung der Stellplätze", "jährlich", "0 EUR", FW_NORMAL);
        y -= 2 * textHeight;
        row("Gesamtnutzen", QString(), "60.000 EUR", FW_BOLD);
        QCOMPARE(rules.at(1), y - titleHeight - 100);
        y = rules.at(1) - 2 * textHeight;
        row("UNTERDECKUNG", "vor Steuern", "-14.000 EUR", FW_BOLD);
        y -= boldHeight;
        row("Anfängliche Nettomietrendite", "vor Steuern", "6,00 %", FW_BOLD);
        y -= boldHeight;
        row("Mietfaktor", "vor Steuern", "17", FW_BOLD);
        QCOMPARE(rules.at(2), y - titleHeight - 100);

        // The explanation, then the verdict in bold, a bold line apart.
        const GdiRecord *explanation = textOn(records, "Überschuss, die Unterdeckung, oder die Rendite.");
        QCOMPARE(explanation->point.y, rules.at(2) - 7 * textHeight);
        const GdiRecord *lower = textOn(records, "Je niedriger der Mietfaktor, desto wirtschaftlicher ist Ihr Vorhaben.");
        QCOMPARE(lower->point.y, explanation->point.y - 2 * textHeight);
        QCOMPARE(lower->font.lfWeight, FW_BOLD);
        const QString verdict[] = {"Ihr Vorhaben ist bei einem Faktor von 17 nicht besonders",
                                   "aussichtsreich. Denken Sie über grundlegende Maßnahmen zur", "Optimierung nach."};
        for (int i = 0; i < 3; ++i) {
            const GdiRecord *line = textOn(records, verdict[i]);
            QVERIFY2(line, qPrintable(verdict[i]));
            QCOMPARE(line->point, CPoint(x, lower->point.y - (i + 1) * boldHeight));
            QCOMPARE(line->font.lfWeight, FW_BOLD);
        }
        const GdiRecord *tax = textOn(records, "Optimierungspotential besteht durch steuerliche Betrachtung, die jedoch");
        // Three verdict lines and one empty line lie between, hence five bold lines; verdictLines
        // checks the same distance for other verdict lengths.
        QCOMPARE(tax->point.y, lower->point.y - 5 * boldHeight);
        QCOMPARE(tax->font.lfWeight, FW_NORMAL);
        const GdiRecord *last = textOn(records, "Ihren Steuerberater.");
        QCOMPARE(last->point.y, tax->point.y - 2 * textHeight);
        QCOMPARE(rules.at(3), last->point.y - textHeight - 100);
    }

    // The rows sit around the changes of wording: 6 and 26 are outside the plausible range, 7 and
    // 25 inside it. 7 and 10 share a text, 11 has the next one and 14 another. A factor that is
    // not a number compares false with any limit and has to yield no line.
    void verdictLines_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QStringList>("lines");
        const QStringList implausible{"nicht zu beurteilen.", "Prüfen Sie bitte die Eingabendaten."};
        QTest::newRow("6") << 6.0 << implausible;
        QTest::newRow("26") << 26.0 << implausible;
        QTest::newRow("7") << 7.0 << QStringList{"sehr vielversprechend!"};
        QTest::newRow("10") << 10.0 << QStringList{"sehr vielversprechend!"};
        QTest::newRow("11") << 11.0
                            << QStringList{"durchaus positiv zu", "bewerten. Nehmen Sie nun genauere Berechnungen vor."};
        QTest::newRow("14") << 14.0
                            << QStringList{"nicht uninteressant und",
                                           "sollte auf Optimierungsmöglichkeiten überprüft werden."};
        QTest::newRow("25") << 25.0
                            << QStringList{"nicht besonders", "aussichtsreich. Denken Sie über grundlegende Maßnahmen zur",
                                           "Optimierung nach."};
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QStringList();
    }

    void verdictLines()
    {
        QFETCH(double, factor);
        QFETCH(QStringList, lines);
        // The bare lines are checked first, then the same lines as the page draws them, where the
        // first one is preceded by a lead-in.
        QCOMPARE(CVermietungOutputView::VerdictLines(factor), lines);

        CErtragDoc *document = m_run->NewErtrag(Twin::Vermietung);
        auto *view = static_cast<CVermietungOutputView *>(ErtragRun::Result(document));
        view->SetResults(rentalResult(factor));
        const QVector<GdiRecord> records = screenRecords(view);
        const GdiRecord *lower = textOn(records, "Je niedriger der Mietfaktor, desto wirtschaftlicher ist Ihr Vorhaben.");
        QVERIFY(lower);
        const QVector<GdiRecord> drawn = texts(records);
        const int at = int(textOn(drawn, lower->text) - drawn.data());
        QStringList verdict;
        // Collects the texts under the heading down to a limit between verdict and tax advice.
        // With three lines they stand one to three bold lines below, the limit is four and the
        // advice five. With no line the limit is one and the advice two, so nothing is collected.
        for (int i = at + 1; drawn.at(i).point.y > lower->point.y - (lines.size() + 1) * boldHeight; ++i)
            verdict << drawn.at(i).text;
        // The view puts the lead-in with the formatted factor before the first line only. An empty
        // list has no first element and must be skipped.
        if (!lines.isEmpty())
            lines.first() = QStringLiteral("Ihr Vorhaben ist bei einem Faktor von %1 %2")
                                .arg(FormatAmount(factor, 0).ToQString(), lines.first());
        QCOMPARE(verdict, lines);
        // The tax advice follows two bold lines below the verdict.
        QCOMPARE(drawn.at(at + 1 + lines.size()).point.y, lower->point.y - (lines.size() + 2) * boldHeight);
    }

    // Zero counts as a shortfall: only an amount above 0 gets the word for a surplus. Surplus and
    // yield are given separately and need not fit together, as in the first row with 1 EUR and
    // 13,21 %.
    void surplusAndReturn_data()
    {
        QTest::addColumn<double>("surplus");
        QTest::addColumn<double>("yield");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("percent");
        QTest::newRow("surplus") << 1.0 << 13.2075 << "ÜBERSCHUSS" << "1 EUR" << "13,21 %";
        QTest::newRow("nothing left") << 0.0 << 0.0 << "UNTERDECKUNG" << "0 EUR" << "0,00 %";
        QTest::newRow("shortfall") << -2500.0 << -0.5 << "UNTERDECKUNG" << "-2.500 EUR" << "-0,50 %";
        QTest::newRow("decimals rounded") << 100.0 << 5.678 << "ÜBERSCHUSS" << "100 EUR" << "5,68 %";
        // Rounded half away from zero, the loss as the gain: -1.47998 % and 3.34612 %.
        QTest::newRow("a small loss") << -10816.0 << -10816.0 / 730816.0 * 100 << "UNTERDECKUNG" << "-10.816 EUR"
                                      << "-1,48 %";
        QTest::newRow("a small gain") << 23040.0 << 23040.0 / 688560.0 * 100 << "ÜBERSCHUSS" << "23.040 EUR"
                                      << "3,35 %";
    }

    void surplusAndReturn()
    {
        QFETCH(double, surplus);
        QFETCH(double, yield);
        QFETCH(QString, word);
        QFETCH(QString, amount);
        QFETCH(QString, percent);
        QCOMPARE(CErtragOutputView::SurplusWord(surplus), CString(word));
        CErtragDoc *document = m_run->NewErtrag(Twin::Verkauf);
        // The result is set directly and nothing is calculated, so the test covers only the choice
        // of word, the signs and the rounding.
        CCalcDataVerkauf result = saleResult();
        result.m_dSumme = surplus;
        result.m_dRendite = yield;
        static_cast<CVerkaufOutputView *>(ErtragRun::Result(document))->SetResults(result);
        const QVector<GdiRecord> drawn = texts(screenRecords(ErtragRun::Result(document)));
        const int at = int(textOn(drawn, word) - drawn.data());
        QVERIFY(at >= 0);
        // Follows the drawing order from the word on: tag, amount, then the label of the return.
        // The percentage comes two texts after that label, at offset 5; the text between them is
        // not compared.
        QCOMPARE(drawn.at(at + 1).text, QStringLiteral("vor Steuern"));
        QCOMPARE(drawn.at(at + 2).text, amount);
        QCOMPARE(drawn.at(at + 3).text, QStringLiteral("Rendite"));
        QCOMPARE(drawn.at(at + 5).text, percent);
    }
};

WL_TEST_MAIN(TestErtragPages)
#include "tst_ertragpages.moc"
