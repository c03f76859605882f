/*
 * Prints the quick and the detail report from a running application and checks the result as
 * drawing records, as preview pages and as PDF text. Each test row gets a run of its own from
 * init, with its own folder and scripted dialogs. Layout tests call the view's print loop directly
 * with a recording context, while the preview and PDF tests go through the commands. A logo has to
 * be in the run's folder, and answers to expected messages scripted, before printing starts.
 */
#include "baukosten/app/cbaukostenapp.h"
#include "baukosten/resource.h"
#include "platform/gdi/cprintinfo.h"
#include "platform/gdi/crecordingdc.h"
#include "tests/baukosten/app/baukostenrun.h"
#include "tests/baukosten/report/bmpfixture.h"
#include "tests/platform/gdi/gditestoutput.h"
#include "tests/support/pdftext.h"
#include "tests/support/testmain.h"

#include <QPrintPreviewWidget>
#include <QPrinter>

// The report as the view prints it: its page count by the report chosen, the logo from the
// program folder, tenths of a millimetre on paper, real PDF files and the preview.
class TestReportPrinting : public QObject
{
    Q_OBJECT

    std::unique_ptr<BaukostenRun> m_run;

    // The pages the view's print loop draws on a recording printer.
    QVector<GdiRecord> PrintRecorded(bool quick, CRect *area = nullptr)
    {
        CBaukostenView *view = m_run->View();
        // The flag chooses the report, and the last page set below has to match it: 1 for the
        // quick report, 2 for the detail report.
        view->m_bSchnellDruck = quick;
        CRecordingDC dc;
        CPrintInfo info;
        info.SetMaxPage(quick ? 1 : 2);
        view->PrintPages(&dc, &info);
        // The print loop works out the drawing rectangle, so it can be read only after PrintPages.
        if (area)
            *area = info.m_rectDraw;
        return dc.records();
    }

    static QVector<GdiRecord> OfKind(const QVector<GdiRecord> &records, GdiRecord::Kind kind, int page)
    {
        QVector<GdiRecord> found;
        for (const GdiRecord &record : records) {
            if (record.kind == kind && record.page == page)
                found << record;
        }
        return found;
    }

    // Finds the first record whose whole text matches, trailing blanks included, or gives nullptr.
    // The pointer leads into the caller's vector, which must outlive it unchanged.
    static const GdiRecord *TextOn(const QVector<GdiRecord> &records, const QString &text, int page)
    {
        for (const GdiRecord &record : records) {
            if (record.kind == GdiRecord::Text && record.text == text && record.page == page)
                return &record;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        m_run = std::make_unique<BaukostenRun>();
        QVERIFY(m_run->Start());
    }

    // Ends the run before init makes the next. Left to the assignment in init, the old run would
    // still be alive while the new one is built.
    void cleanup() { m_run.reset(); }

    void previewShowsOnePageOrTwo_data()
    {
        QTest::addColumn<UINT>("command");
        QTest::addColumn<int>("pages");
        QTest::newRow("quick") << UINT(ID_VORSCHAU_SCHNELL) << 1;
        QTest::newRow("detail") << UINT(ID_VORSCHAU_DETAIL) << 2;
    }

    void previewShowsOnePageOrTwo()
    {
        QFETCH(UINT, command);
        QFETCH(int, pages);
        // Stays -1 if the command opens no preview, so the comparison below fails.
        int previewPages = -1;
        // The answer runs while the command has its dialog open, so the local it captures by
        // reference is still alive.
        m_run->dialogs.answerDialog([&previewPages](QDialog *dialog) {
            auto *preview = dialog->findChild<QPrintPreviewWidget *>();
            // Has the pages drawn now, so that the count below is that of the finished report.
            preview->updatePreview();
            previewPages = preview->pageCount();
            return int(QDialog::Rejected);
        });
        m_run->Command(command);
        QCOMPARE(previewPages, pages);
    }

    void pagesAreInTenthsOfAMillimetreWithTheLogoOfTheProgramFolder_data()
    {
        QTest::addColumn<bool>("quick");
        QTest::newRow("quick report") << true;
        QTest::newRow("detail report") << false;
    }

    void pagesAreInTenthsOfAMillimetreWithTheLogoOfTheProgramFolder()
    {
        QFETCH(bool, quick);
        // The logo is looked for in the install path, so this has to be the run's folder or the
        // file written below would go unnoticed.
        QCOMPARE(CBaukostenApp::GetInstallPath(), m_run->folder.path());
        BmpFixture logo;
        logo.width = 500;
        logo.height = 200;
        QVERIFY(logo.write(m_run->folder.path() + QStringLiteral("/Logo.bmp")));

        // A4 at 600 dpi is about 4960 by 7016 pixels. Less 200 each way that leaves 4760 by 6816,
        // and times 254 / 600 it gives 2015 by 2885 tenths of a millimetre.
        CRect area;
        const QVector<GdiRecord> records = PrintRecorded(quick, &area);
        // A4 at 600 dpi, less 100 pixels on every side, in tenths of a millimetre with y upwards.
        QCOMPARE(area, CRect(0, 0, 2015, -2885));
        const int pages = quick ? 1 : 2;
        for (int page = 1; page <= pages; ++page) {
            const QVector<GdiRecord> images = OfKind(records, GdiRecord::Image, page);
            QCOMPARE(images.size(), 1);
            // 500 by 200 pixels come out as 500 by 200 units, 50 by 20 mm, from the top left
            // corner downwards.
            QCOMPARE(images.first().rect, CRect(0, 0, 500, -200));
            const QString title = page == 2 ? QStringLiteral("Baukostenermittlung [Gewerkeschlüssel]: ")
                                            : QStringLiteral("Baukostenermittlung: ");
            const GdiRecord *titleText = TextOn(records, title, page);
            // Stops the test before the null pointer of a missing title is used.
            QVERIFY(titleText);
            // The title stands at -152 without a logo and 350 units lower with one, at -502.
            QCOMPARE(titleText->point, CPoint(100, -350 - 152));
            QCOMPARE(titleText->font.lfHeight, 70);
        }
        // No image on a page after the last: the print loop kept to the page count it was given.
        QCOMPARE(OfKind(records, GdiRecord::Image, pages + 1).size(), 0);
        QVERIFY(m_run->dialogs.calls().isEmpty());
    }

    void withoutLogoTheHeaderStartsAtTheTop()
    {
        const QVector<GdiRecord> records = PrintRecorded(true);
        QVERIFY(OfKind(records, GdiRecord::Image, 1).isEmpty());
        QCOMPARE(TextOn(records, QStringLiteral("Baukostenermittlung: "), 1)->point, CPoint(100, -152));
    }

    void brokenLogoIsReportedOncePerPage()
    {
        BmpFixture logo;
        // 30 bytes end inside the info header, so the logo is found but cannot be read.
        logo.cutTo = 30;
        QVERIFY(logo.write(m_run->folder.path() + QStringLiteral("/Logo.bmp")));
        // Two answers for two pages: the logo is read anew for each page, and each failed read
        // shows its message.
        m_run->dialogs.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        const QVector<GdiRecord> records = PrintRecorded(false);
        QCOMPARE(m_run->dialogs.calls().size(), 2);
        QCOMPARE(m_run->dialogs.last().message.text, QStringLiteral("Lesefehler"));
        QCOMPARE(m_run->dialogs.last().message.title, QStringLiteral("Baukosten"));
        QVERIFY(OfKind(records, GdiRecord::Image, 1).isEmpty());
        // The head keeps the place it has below a good logo, -152 - 350 = -502, although no image
        // was drawn.
        QCOMPARE(TextOn(records, QStringLiteral("Baukostenermittlung: "), 1)->point, CPoint(100, -502));
    }

    void printingTwiceDrawsWithTheSameFonts()
    {
        // Both runs use the same view, so a font height changed by the first run and left behind
        // would show in the second.
        const QVector<GdiRecord> first = PrintRecorded(false);
        const QVector<GdiRecord> second = PrintRecorded(false);
        // Equal sizes have to be settled first, because the loop indexes both lists by the length
        // of the first.
        QCOMPARE(second.size(), first.size());
        for (int i = 0; i < first.size(); ++i) {
            QCOMPARE(second[i].text, first[i].text);
            QCOMPARE(second[i].font.lfHeight, first[i].font.lfHeight);
        }
    }

    void detailReportGoesToAPdfOfTwoPages()
    {
        BmpFixture logo;
        logo.width = 300;
        logo.height = 100;
        QVERIFY(logo.write(m_run->folder.path() + QStringLiteral("/Logo.bmp")));
        const QString pdf = m_run->folder.filePath(QStringLiteral("detail.pdf"));
        // The name has to be set before the command prints. QPrinter takes the .pdf ending as the
        // choice of PDF output.
        m_run->app->GetPrinter()->setOutputFileName(pdf);
        m_run->Command(ID_DIREKTDRUCK_DETAIL);
        QCOMPARE(tests::PdfText::pageCount(pdf), 2);
        const QString text = tests::PdfText::text(pdf);
        // The quantities are left as the start made them, so the notice of an incomplete list is
        // due. The count runs over the whole file: two hits for two pages.
        QCOMPARE(text.count(QStringLiteral("Hinweis: Ihre Mengenermittlung ist noch nicht vollständig")), 2);
        QCOMPARE(text.count(QStringLiteral("Bauherr: Bauherr")), 2);
    }
};

WL_TEST_MAIN(TestReportPrinting)
#include "tst_reportprinting.moc"
