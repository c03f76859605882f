/*
 * Fills in a cost estimate, prints or draws it and checks the outcome in two ways. The command
 * tests send print messages to the panes and read the text and page count of the PDF file or
 * preview; the layout tests draw into a recording device context and compare the recorded
 * positions, fonts and colours. A BaukostenRun, made anew for each test, supplies the application,
 * the documents and the prepared answers to dialogs, which must be queued before the action that
 * opens the dialog. Positions are twips with y falling down the page, so a lower line has a
 * smaller y.
 */
#include "platform/gdi/cprintinfo.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/platform/mfc-core/cstringtestoutput.h"
#include "tests/ramvero/documents/baukostenrun.h"
#include "tests/ramvero/views/pagerecords.h"
#include "tests/support/testmain.h"

#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

using namespace PageRecords;

namespace {

// Measured on the recording printer with the fonts the pages use, so expected positions follow the
// font metrics instead of being fixed. A twip is a twentieth of a point: the title height of 350
// is 17.5 points, the text height of 200 is 10 points.
const int titleHeight = PageRecords::titleLineHeight();
const int textHeight = PageRecords::textLineHeight();
const int boldHeight = PageRecords::boldLineHeight();

} // namespace

// The printout of a cost estimate: the input page drawn by the form, the result page, the print
// commands of both panes to a PDF file, the print dialog and the preview, and the layout of both
// pages on the recording device context.
class TestBaukostenPages : public QObject
{
    Q_OBJECT

private:
    // Replaced before each test and each data row, so documents, printer settings and queued
    // dialog answers do not carry over.
    std::unique_ptr<BaukostenRun> m_run;
    // Lives as long as the test object, so the tests share one folder and need different file
    // names. The print dialog test relies on this when it checks that its file does not exist yet.
    QTemporaryDir m_files;

    // The project name and the date are set after FillExample so that the page heads hold known
    // text. With calculated false the document has no result yet and prints one page; with true it
    // prints two.
    CBaukostenDoc *exampleDocument(bool calculated)
    {
        CBaukostenDoc *document = m_run->NewDocument();
        BaukostenRun::FillExample(document);
        BaukostenRun::SetText(document, IDC_PROJEKT, QStringLiteral("Neubau"));
        BaukostenRun::SetText(document, IDC_DATUM, QStringLiteral("1.4.2014"));
        if (calculated) {
            // The calculation shows a message box, so its answer is queued first; the dialog
            // records are cleared afterwards to leave the test with its own dialogs only.
            m_run->dialogs.answer(QMessageBox::Ok);
            document->OnBerechnen();
            m_run->dialogs.clear();
        }
        return document;
    }

    // Prints both pages into the recording device context through the result view's print loop.
    QVector<GdiRecord> printRecords(CBaukostenDoc *document)
    {
        CRecordingDC dc;
        CPrintInfo info;
        BaukostenRun::Result(document)->PrintPages(&dc, &info);
        // Returned by value, so the records outlive the device context.
        return dc.records();
    }

    // The file name is set on the application's printer before the message is sent, because the
    // direct command asks for no file. It stays set until the next change, so each call needs its
    // own name.
    QString printDirect(CWnd *pane, const QString &name)
    {
        const QString path = m_files.filePath(name);
        m_run->app->GetPrinter()->setOutputFileName(path);
        pane->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return path;
    }

private slots:
    void init()
    {
        m_run = std::make_unique<BaukostenRun>();
        QVERIFY(m_run->Start());
    }

    // Runs after a failed test as well, so the next one does not meet a leftover run.
    void cleanup() { m_run.reset(); }

    // Prints from both panes before and after the calculation: first one page without the result,
    // then two pages with the same text whichever pane received the command.
    void bothPanesPrintTheSamePages()
    {
        CBaukostenDoc *document = exampleDocument(false);
        const QString formOnly = printDirect(BaukostenRun::Form(document), QStringLiteral("vorher.pdf"));
        QCOMPARE(tests::PdfText::pageCount(formOnly), 1);
        QVERIFY(pdfPages(formOnly).at(0).contains(QStringLiteral("Eingabe - Baukostenüberschlag")));
        QVERIFY(!tests::PdfText::text(formOnly).contains(QStringLiteral("Ergebnis")));
        const QString resultOnly = printDirect(BaukostenRun::Result(document), QStringLiteral("vorher2.pdf"));
        QCOMPARE(tests::PdfText::pageCount(resultOnly), 1);

        // This document was made without calculating, so the answer is queued here and the message
        // box stays in the dialog record counted at the end.
        m_run->dialogs.answer(QMessageBox::Ok);
        document->OnBerechnen();
        const QString fromForm = printDirect(BaukostenRun::Form(document), QStringLiteral("form.pdf"));
        const QString fromResult = printDirect(BaukostenRun::Result(document), QStringLiteral("ergebnis.pdf"));
        QCOMPARE(tests::PdfText::pageCount(fromForm), 2);
        const QStringList pages = pdfPages(fromForm);
        QVERIFY(pages.at(0).contains(QStringLiteral("Eingabe - Baukostenüberschlag")));
        QVERIFY(pages.at(0).contains(QStringLiteral("Projekt: Neubau")));
        QVERIFY(pages.at(0).contains(QStringLiteral("200.000 EUR")));
        QVERIFY(pages.at(1).contains(QStringLiteral("Ergebnis - Baukostenüberschlag")));
        QVERIFY(pages.at(1).contains(QStringLiteral("1.993.066 EUR")));
        // Compares the extracted text, since PDF files can differ in their bytes while showing the
        // same pages.
        QCOMPARE(tests::PdfText::text(fromResult), tests::PdfText::text(fromForm));
        // The one call is the message box of the calculation; the four direct prints opened no
        // dialog.
        QCOMPARE(m_run->dialogs.calls().size(), 1);
    }

    void printAndPreviewCommandsAskThroughTheDialogSeam()
    {
        CBaukostenDoc *document = exampleDocument(true);
        const QString path = m_files.filePath(QStringLiteral("dialog.pdf"));
        m_run->dialogs.answerDialog(int(QDialog::Rejected));
        BaukostenRun::Form(document)->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        QCOMPARE(m_run->dialogs.last().dialogClass, QStringLiteral("QPrintDialog"));
        QVERIFY(!QFile::exists(path));

        // The function plays the user while the dialog is open: it redirects the dialog's printer
        // to the file and accepts. The file name found on the application's printer afterwards
        // shows that the choice was taken over.
        m_run->dialogs.answerDialog([&path](QDialog *dialog) {
            qobject_cast<QPrintDialog *>(dialog)->printer()->setOutputFileName(path);
            return int(QDialog::Accepted);
        });
        BaukostenRun::Form(document)->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        QCOMPARE(tests::PdfText::pageCount(path), 2);
        // The printer chosen stays the application's.
        QCOMPARE(m_run->app->GetPrinter()->outputFileName(), path);

        int previewPages = 0;
        // The page count has to be read in here, while the preview dialog exists, and
        // updatePreview lays out the pages first. If the function were not called, the count would
        // stay 0 and the comparison with 2 would fail.
        m_run->dialogs.answerDialog([&previewPages](QDialog *dialog) {
            auto *preview = dialog->findChild<QPrintPreviewWidget *>();
            preview->updatePreview();
            previewPages = preview->pageCount();
            return int(QDialog::Rejected);
        });
        BaukostenRun::Form(document)->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        QCOMPARE(m_run->dialogs.last().dialogClass, QStringLiteral("QPrintPreviewDialog"));
        QCOMPARE(previewPages, 2);
    }

    void inputPageLayout()
    {
        CBaukostenDoc *document = exampleDocument(false);
        BaukostenRun::SetText(document, IDC_STRASSE, QStringLiteral("Hauptstr. 1"));
        const QVector<GdiRecord> records = printRecords(document);
        // Without a calculation the print loop draws the input page alone.
        QVERIFY(onPage(records, 2).isEmpty());
        // Kept in a named variable because the pointers from textOn point into this vector.
        const QVector<GdiRecord> page = onPage(records, 1);

        const GdiRecord *title = textOn(page, QStringLiteral("Eingabe - Baukostenüberschlag"));
        QVERIFY(title);
        QCOMPARE(title->point, CPoint(2000, -2000));
        QCOMPARE(title->font.lfHeight, -350);
        QCOMPARE(title->font.lfWeight, FW_BOLD);
        QCOMPARE(title->faceName(), QStringLiteral("Arial"));
        QCOMPARE(title->textColor, RGB(0, 0, 136));
        QCOMPARE(title->bkColor, RGB(255, 255, 255));

        // The head: the project line and the date right-aligned on its line; then the first rule.
        const int head = -2100 - 2 * titleHeight;
        const GdiRecord *date = textOn(page, QStringLiteral("1.4.2014"));
        QVERIFY(date);
        // The rectangle is 6580 wide, the length of the rules, so right alignment ends the date at
        // the rule's right end, 8580. Its bottom is smaller than its top because y falls down the
        // page.
        QCOMPARE(date->rect, CRect(2000, head, 8580, head - textHeight));
        // Masked so that other format flags do not matter.
        QCOMPARE(date->format & DT_RIGHT, DT_RIGHT);
        const GdiRecord *project = textOn(page, QStringLiteral("Projekt: Neubau, Hauptstr. 1"));
        QVERIFY(project);
        QCOMPARE(project->point, CPoint(2000, head));
        QCOMPARE(project->font.lfWeight, FW_BOLD);

        const QVector<int> rules = ruleTops(page, 2000);
        // ruleTops returns an empty list unless the lines form complete groups of 17 adjacent
        // ones, so this also checks the thickness of the rules. The tops are sorted from the
        // highest down; first() is the rule under the head.
        QCOMPARE(rules.size(), 6);
        QCOMPARE(rules.first(), head - titleHeight);

        // A section: heading, two lines down the rows with their values right-aligned.
        const int heading = rules.at(0) + 100 - boldHeight;
        // The heading starts one bold line less 100 below the top of the rule: with a rule at
        // -3300 and a bold line of 230 it would stand at -3430.
        QCOMPARE(textOn(page, QStringLiteral("Eingabe Kostengruppe 100:"))->point, CPoint(2000, heading));
        const int firstRow = heading - 2 * textHeight;
        QCOMPARE(textOn(page, QStringLiteral("Grundstückspreis"))->point, CPoint(2000, firstRow));
        const GdiRecord *price = textOn(page, QStringLiteral("200.000 EUR"));
        QCOMPARE(price->rect, CRect(6000, firstRow, 8580, firstRow - textHeight));
        // Input rows follow each other at one text line plus 60; the rows of the result page use
        // plus 100.
        QCOMPARE(textOn(page, QStringLiteral("Maklercourtage"))->point.y, firstRow - textHeight - 60);
        // A list entry that ends in its percent sign keeps that one sign; the caption is the form's.
        QVERIFY(textOn(page, QStringLiteral("3,5 %")));
        QVERIFY(textOn(page, QStringLiteral("Notar- und Gerichtskosten")));
        // The last row before a rule is 100 above it.
        QCOMPARE(textOn(page, QStringLiteral("Entschädigung"))->point.y - textHeight - 100, rules.at(1));

        // The usage table and the parking line.
        QCOMPARE(textOn(page, QStringLiteral("EUR/m²HNF:"))->point.x, 6500);
        // The use type gives the y of its table row; caption, type and price have to share it.
        const GdiRecord *useType = textOn(page, QStringLiteral("Einfamilienhaus"));
        QCOMPARE(useType->point.x, 3500);
        QCOMPARE(textOn(page, QStringLiteral("Nutzung A *"))->point.y, useType->point.y);
        QCOMPARE(textOn(page, QStringLiteral("2.000"))->point, CPoint(6500, useType->point.y));
        QCOMPARE(textOn(page, QStringLiteral("Nutzung B"))->point.y, useType->point.y - textHeight - 60);
        QVERIFY(textOn(page, QStringLiteral("Herstellbare PKW-Stellplätze")));
        QCOMPARE(textOn(page, QStringLiteral("15.000 EUR"))->rect.left, 7200);

        // Tick boxes, left at 2000 and right at 6000.
        const GdiRecord *basement = textOn(page, QStringLiteral("[X]  Keller oder Tiefgarage?"));
        QVERIFY(basement);
        QCOMPARE(basement->point.x, 2000);
        // An empty box is drawn with two blanks between the brackets, and textOn compares the
        // whole string, so the blanks count.
        QCOMPARE(textOn(page, QStringLiteral("[  ]  Beengte Baustelle?"))->point, CPoint(6000, basement->point.y));
        QVERIFY(textOn(page, QStringLiteral("[  ]  Aufwendige Gründung?")));
        // The last row of tick boxes stands above the sixth and last rule with the same gap of 100
        // as the rows before.
        QCOMPARE(textOn(page, QStringLiteral("[  ]  Zentrale Lage?"))->point.y - textHeight - 100, rules.at(5));
    }

    void listWithoutSelectionPrintsAnEmptyValue()
    {
        CBaukostenDoc *document = m_run->NewDocument();
        const QVector<GdiRecord> page = onPage(printRecords(document), 1);
        const GdiRecord *caption = textOn(page, QStringLiteral("Nutzung A *"));
        QVERIFY(caption);
        // The record is looked for by position, since its text is empty and a search for an empty
        // text could find another one. A null pointer would mean that nothing was drawn in the
        // type column.
        const GdiRecord *useType = nullptr;
        for (const GdiRecord &record : page) {
            if (record.kind == GdiRecord::Text && record.point == CPoint(3500, caption->point.y))
                useType = &record;
        }
        QVERIFY(useType);
        // A null QString equals an empty one, so either passes.
        QCOMPARE(useType->text, QString());
    }

    // Without a name the street and the place are dropped too, leaving the label with its trailing
    // blank. A missing street leaves no stray comma between name and place.
    void projectLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("street");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("line");
        QTest::newRow("no name") << QString() << "Hauptstr. 1" << "Köln" << "Projekt: ";
        QTest::newRow("name and place") << "Neubau" << QString() << "Köln" << "Projekt: Neubau, Köln";
        QTest::newRow("all three") << "Neubau" << "Hauptstr. 1" << "Köln" << "Projekt: Neubau, Hauptstr. 1, Köln";
    }

    void projectLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, street);
        QFETCH(QString, place);
        QFETCH(QString, line);
        // The three texts replace those of the example before the calculation runs, so both pages
        // are drawn from the same input.
        CBaukostenDoc *document = exampleDocument(false);
        BaukostenRun::SetText(document, IDC_PROJEKT, name);
        BaukostenRun::SetText(document, IDC_STRASSE, street);
        BaukostenRun::SetText(document, IDC_ORT, place);
        m_run->dialogs.answer(QMessageBox::Ok);
        document->OnBerechnen();
        const QVector<GdiRecord> records = printRecords(document);
        for (int page : {1, 2}) {
            const QVector<GdiRecord> drawn = onPage(records, page);
            const GdiRecord *project = textOn(drawn, line);
            QVERIFY2(project, qPrintable(QStringLiteral("page %1").arg(page)));
            QCOMPARE(project->font.lfWeight, FW_BOLD);
        }
    }

    // The same page is drawn at two origins: near the corner on a tinted ground for the screen,
    // and with page margins on white for paper.
    void resultPageStartsAtItsOrigin_data()
    {
        QTest::addColumn<bool>("paper");
        QTest::addColumn<CPoint>("origin");
        QTest::addColumn<COLORREF>("background");
        QTest::newRow("screen") << false << CPoint(200, -300) << RGB(208, 235, 219);
        QTest::newRow("paper") << true << CPoint(2000, -2000) << RGB(255, 255, 255);
    }

    void resultPageStartsAtItsOrigin()
    {
        QFETCH(bool, paper);
        QFETCH(CPoint, origin);
        QFETCH(COLORREF, background);
        CBaukostenDoc *document = exampleDocument(true);
        CRecordingDC dc(paper ? RecordingDevice::printerA4() : RecordingDevice::screen());
        CBaukostenOutputView *view = BaukostenRun::Result(document);
        // The view is called directly, in the order MFC uses for painting: OnPrepareDC sets up the
        // device context, then OnDraw draws. The print loop is not involved, so the records hold
        // the result page alone.
        view->OnPrepareDC(&dc);
        view->OnDraw(&dc);
        const QVector<GdiRecord> records = dc.records();
        const int x = origin.x;

        // The background has to come first, or it would cover the text. It spans the view's full
        // size from 0, 0 and not from the origin, in both cases.
        QCOMPARE(records.first().kind, GdiRecord::Fill);
        QCOMPARE(records.first().rect, CRect(0, 0, 6800, -16270));
        QCOMPARE(records.first().color, background);
        QCOMPARE(textOn(records, QStringLiteral("Ergebnis - Baukostenüberschlag"))->point, origin);
        // Counted in title lines from the origin, the head stands at 2, the first rule at 3 and
        // the first row at 4. The input page puts its head 100 lower.
        const int head = origin.y - 2 * titleHeight;
        QCOMPARE(textOn(records, QStringLiteral("1.4.2014"))->rect, CRect(x, head, x + 6580, head - textHeight));
        QCOMPARE(textOn(records, QStringLiteral("Projekt: Neubau"))->bkColor, background);
        const QVector<int> rules = ruleTops(records, x);
        QCOMPARE(rules.size(), 3);
        QCOMPARE(rules.first(), origin.y - 3 * titleHeight);

        // The distance between result rows. With a text line of 230 it would be 330.
        const int step = textHeight + 100;
        int y = origin.y - 4 * titleHeight;
        QCOMPARE(textOn(records, QStringLiteral("KGr. 100    Grundstück"))->point, CPoint(x, y));
        // Holds only texts, in drawing order, so the entries after a label are its tag and its
        // amount. The vector is const, so data() does not detach and the pointer from textOn can
        // be turned into an index by subtraction.
        const QVector<GdiRecord> texts = dc.records(GdiRecord::Text);
        const int row = int(textOn(texts, QStringLiteral("KGr. 100    Grundstück")) - texts.data());
        QCOMPARE(texts.at(row + 1).text, QStringLiteral("netto"));
        QCOMPARE(texts.at(row + 1).point, CPoint(x + 3900, y));
        QCOMPARE(texts.at(row + 2).text, QStringLiteral("210.000 EUR"));
        // On paper, where x is 2000, the tag starts at 5900 and the amount's rectangle runs from
        // 6100 to 8580.
        QCOMPARE(texts.at(row + 2).rect, CRect(x + 4100, y, x + 6580, y - textHeight));
        // The label of cost group 400 runs past its tag's place: tag and amount stand a line lower, and so does
        // every row after it.
        const int group400 = int(textOn(texts, QStringLiteral("KGr. 400    Bauwerk - Technische Anlagen")) - texts.data());
        QCOMPARE(texts.at(group400).point, CPoint(x, y - 3 * step));
        QCOMPARE(texts.at(group400 + 1).point, CPoint(x + 3900, y - 3 * step - textHeight));
        // Group 700 is six rows below group 100, plus the extra line from group 400: with a text
        // line of 230 that is 6 * 330 + 230 = 2210 below y.
        QCOMPARE(textOn(records, QStringLiteral("KGr. 700    Baunebenkosten"))->point.y, y - 6 * step - textHeight);
        // One empty row before the unforeseen costs.
        QCOMPARE(textOn(records, QStringLiteral("Unvorhergesehenes"))->point.y, y - 8 * step - textHeight);
        QVERIFY(textOn(records, QStringLiteral("294.691 EUR")));
        const GdiRecord *total = textOn(records, QStringLiteral("Gesamtsumme"));
        QCOMPARE(total->point.y, y - 10 * step - textHeight);
        QCOMPARE(total->font.lfWeight, FW_BOLD);
        const GdiRecord *totalValue = textOn(records, QStringLiteral("1.993.066 EUR"));
        // The total's rectangle is one bold line high, unlike the amounts above, which use the
        // plain text height.
        QCOMPARE(totalValue->rect.bottom, total->point.y - boldHeight);
        QCOMPARE(rules.at(1), total->point.y - titleHeight - 100);

        // The line runs past the amount's place, which stands a line lower.
        const GdiRecord *perSquareMetre = textOn(records, QStringLiteral("3.986 EUR"));
        QCOMPARE(perSquareMetre->point, CPoint(x + 3840, rules.at(1) - 3 * textHeight));
        QCOMPARE(perSquareMetre->font.lfWeight, FW_BOLD);
        // The trailing blanks belong to the drawn text and must match exactly.
        QCOMPARE(textOn(records, QStringLiteral("oder verkaufbarer Fläche, betragen brutto       "))->point,
                 CPoint(x, rules.at(1) - 2 * textHeight));
        const GdiRecord *last = textOn(records, QStringLiteral("vornehmen."));
        // Eight text lines below the second rule in all; the closing rule follows one text line
        // and 100 further down.
        QCOMPARE(last->point.y, rules.at(1) - 5 * textHeight - 3 * textHeight);
        QCOMPARE(rules.at(2), last->point.y - textHeight - 100);
    }

    // A new document that has not been calculated draws its background and nothing else, yet the
    // view already has its map mode and full scroll size. The size is given as positive numbers,
    // while the filled rectangle reaches down to -16270.
    void resultPageStaysEmptyUntilTheFirstCalculation()
    {
        CBaukostenDoc *document = m_run->NewDocument();
        CRecordingDC dc(RecordingDevice::screen());
        CBaukostenOutputView *view = BaukostenRun::Result(document);
        view->OnPrepareDC(&dc);
        view->OnDraw(&dc);
        QCOMPARE(dc.records().size(), 1);
        QCOMPARE(dc.records().first().kind, GdiRecord::Fill);
        QCOMPARE(view->GetMapMode(), MM_TWIPS);
        QCOMPARE(view->GetTotalSize(), CSize(6800, 16270));
    }
};

// The moc output is included after the class because the class with Q_OBJECT is defined in this
// source file and not in a header.
WL_TEST_MAIN(TestBaukostenPages)
#include "tst_baukostenpages.moc"
