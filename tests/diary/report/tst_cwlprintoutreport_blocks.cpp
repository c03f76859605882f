/*
 * Checks how CWlPrintoutReport measures blocks of text, prints them and breaks them across pages.
 * The cases work on a ReportProbe whose painter draws onto a recorder, so texts, fonts and
 * positions can be read back without a PDF. startReport() puts a new probe on the first page in
 * the measuring or the drawing pass, and the expected positions are built from paragraph heights
 * measured with the same text function and flags. Both passes have to break at the same places, so
 * the page break cases run in each of them.
 */
#include "tests/diary/document/diarytestsetup.h"
#include "tests/diary/document/projectfixture.h"
#include "tests/diary/printing/printingproject.h"
#include "tests/diary/report/reportprobe.h"
#include "tests/support/testmain.h"

#include <QLocale>
#include <QTemporaryDir>

namespace {

// Four paragraphs of one short word, each a single line high, so a position can be given in whole
// lines.
const QString FourLines = QStringLiteral("eins\nzwei\ndrei\nvier");

// Where a block printed by both passes ends up.
struct BlockResult {
    // The value printBlock() returned: the first y below the block, on the page where the block
    // ended.
    int y = 0;
    int page = 0;
    int pageY = 0; // m_y after the block
};

} // namespace

class TestCWlPrintoutReportBlocks : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PrintingProject> m_project;
    std::unique_ptr<QTemporaryDir> m_files;
    // Declared last and so destroyed first, before the folder and the project.
    std::unique_ptr<ReportProbe> m_probe;

    // A probe on the first page of report 1, in the given pass, with nothing recorded yet.
    ReportProbe *startReport(bool drawing)
    {
        // Replaces the probe of an earlier call, so pointers returned before become invalid. The
        // fixture keeps ownership.
        m_probe = std::make_unique<ReportProbe>(QList<int>{1});
        if (!m_probe->layOutOnRecorder(m_files->filePath(QStringLiteral("b.pdf"))))
            return nullptr;
        m_probe->m_currentEntryId = 1;
        // The pass has to be set before firstPage(), which already prints the head of the page in
        // that pass.
        m_probe->m_drawing = drawing;
        m_probe->firstPage(m_probe->painter());
        // Drops what firstPage() drew, so the recorder afterwards holds only what the tested block
        // caused.
        m_probe->recorder()->clear();
        return m_probe.get();
    }

    int paragraphHeight(ReportProbe *probe, const QString &text)
    {
        // The height depends on the painter's font, which stays changed after the call. A caller
        // measuring in another font has to set it again.
        probe->painter()->setFont(probe->normalFont);
        return CWlPrintout::textRect(probe->painter(), QRect(0, 0, probe->contentWidth, 0), text,
                                     CWlPrintoutReport::WrapFlags)
            .height();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        setUpDiaryApplication();
        m_project = std::make_unique<PrintingProject>();
        QVERIFY(m_project->isOpen());
        // The only report, which startReport() selects with id 1.
        projectfixture::setReports(m_project->document(), {{QStringLiteral("001")}});
    }

    void cleanupTestCase()
    {
        // The probe goes before the project it was created on.
        m_probe.reset();
        m_project.reset();
    }

    void init()
    {
        m_files = std::make_unique<QTemporaryDir>();
        QVERIFY(m_files->isValid());
    }

    void cleanup()
    {
        // The probe is released first, so that a file written at its end would be seen by the next
        // check. b.pdf is only a name: drawing on the recorder must not create it.
        m_probe.reset();
        QVERIFY(QDir(m_files->path()).isEmpty());
    }

    void emptyItemsAndBlocks()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        QPainter *painter = probe->painter();
        const int width = probe->contentWidth;
        const QFont font = probe->normalFont;
        const int line = probe->m_lineHeight;

        // A block without items takes no room: both rectangles are null and printing returns the y
        // it was given, 500.
        QVERIFY(probe->blockRect(painter, font, width, {}).isNull());
        QVERIFY(probe->blockRectByLines(painter, font, width, {}, CWlPrintoutReport::WrapFlags).isNull());
        QCOMPARE(probe->printBlock(painter, font, QPoint(probe->marginLeft, 500), width, {}, -1,
                                   CWlPrintoutReport::WrapFlags),
                 500);

        // One item with an empty text is not the same as no item: as a paragraph it takes a line,
        // and printing moves on from 500 to 500 + line. Only the measurement of the whole text
        // stays null.
        const CWlTextCell empty{CWlTextItem(QString())};
        QVERIFY(probe->blockRect(painter, font, width, empty).isNull());
        // The measured height is one pixel more than the line by which printBlock() moves on.
        QCOMPARE(probe->blockRectByLines(painter, font, width, empty, CWlPrintoutReport::WrapFlags),
                 QRect(0, 0, 1, line + 1));
        QCOMPARE(probe->printBlock(painter, font, QPoint(probe->marginLeft, 500), width, empty, -1,
                                   CWlPrintoutReport::WrapFlags),
                 500 + line);
        // An empty paragraph moves the position without drawing any text.
        QVERIFY(probe->recorder()->isEmpty());
    }

    void paragraphsKeepEmptyLines()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        QPainter *painter = probe->painter();
        const int width = probe->contentWidth;
        const QFont font = probe->normalFont;
        const int line = probe->m_lineHeight;
        const CWlTextCell block{CWlTextItem(QStringLiteral("Beton\n\nStahl"))};
        const int wordHeight = paragraphHeight(probe, QStringLiteral("Beton"));

        // Whole texts measure the empty line as the painter lays it out; paragraphs give it a line and a pixel.
        const QRect whole = probe->blockRect(painter, font, width, block);
        QCOMPARE(whole.topLeft(), QPoint(0, 0));
        QCOMPARE(whole.height(), paragraphHeight(probe, block.first().text()));
        // Two words, plus a line and a pixel for the empty paragraph between them.
        QCOMPARE(probe->blockRectByLines(painter, font, width, block, CWlPrintoutReport::WrapFlags).height(),
                 2 * wordHeight + line + 1);

        const int top = probe->m_y;
        // Printing advances by the plain line only, so the result is one pixel less than the
        // measured height.
        QCOMPARE(probe->printBlock(painter, font, QPoint(probe->marginLeft, top), width, block, -1,
                                   CWlPrintoutReport::WrapFlags),
                 top + 2 * wordHeight + line);
        // The empty paragraph leaves no text on the recorder; it shows only in the position of
        // "Stahl" below.
        QCOMPARE(probe->recorder()->textStrings(), (QStringList{"Beton", "Stahl"}));
        QCOMPARE(qRound(probe->recorder()->findText(QStringLiteral("Stahl")).rect.top()),
                 top + wordHeight + line);
        QCOMPARE(probe->currentPage, 1);
    }

    void itemsInTheirOwnFont()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        QPainter *painter = probe->painter();
        const QFont font = probe->normalFont;
        const int width = probe->contentWidth;
        painter->setFont(probe->m_smallFont);
        const int smallLine = CWlPrintout::singleLineTextRect(painter, QStringLiteral("Xy")).height();
        // If both lines were equally high, the sum below could not show in which font the empty
        // paragraph was measured.
        QVERIFY(smallLine < probe->m_lineHeight);

        // The line break at the end of the first item opens an empty paragraph, which belongs to
        // that item and so has the height of a small line.
        const CWlTextCell block{CWlTextItem(QStringLiteral("klein\n"), probe->m_smallFont),
                                CWlTextItem(QStringLiteral("normal"))};
        const int top = probe->m_y;
        probe->painter()->setFont(probe->m_smallFont);
        const int smallText = CWlPrintout::textRect(painter, QRect(0, 0, width, 0), QStringLiteral("klein"),
                                                    CWlPrintoutReport::WrapFlags)
                                  .height();
        const int y = probe->printBlock(painter, font, QPoint(probe->marginLeft, top), width, block, -1,
                                        CWlPrintoutReport::WrapFlags);
        // Small text, small empty line and normal text, one below the other.
        QCOMPARE(y, top + smallText + smallLine + paragraphHeight(probe, QStringLiteral("normal")));
        QCOMPARE(probe->recorder()->findText(QStringLiteral("klein")).font.pointSize(),
                 probe->m_smallFont.pointSize());
        QCOMPARE(probe->recorder()->findText(QStringLiteral("normal")).font.pointSize(), font.pointSize());
        QCOMPARE(painter->font().pointSize(), font.pointSize());
    }

    void rightAlignedParagraphs()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        const int x = probe->marginLeft + 100;
        const int width = 600;
        probe->printBlock(probe->painter(), probe->normalFont, QPoint(x, probe->m_y), width,
                          {CWlTextItem(QStringLiteral("12,50\n3,00"))}, -1, Qt::AlignRight | Qt::AlignTop);
        for (const QString &text : {QStringLiteral("12,50"), QStringLiteral("3,00")}) {
            // The right edge should be x + 600 for both paragraphs, whatever their width; two
            // pixels are left for rounding. The second text shows that each paragraph is aligned,
            // not only the first.
            const QRectF rect = probe->recorder()->findText(text).rect;
            QVERIFY2(qAbs(rect.right() - (x + width)) <= 2, qPrintable(text));
        }
    }

    void pageBreaks_data()
    {
        QTest::addColumn<bool>("drawing");
        QTest::newRow("measuring") << false;
        QTest::newRow("drawing") << true;
    }

    void pageBreaks()
    {
        QFETCH(bool, drawing);
        QVector<BlockResult> results;
        // A failing check inside the lambda leaves only the lambda, so that run adds no result.
        // The size check after the four runs catches this before the list is indexed.
        const auto run = [&](int startOffset, const QString &text, int breakLine) {
            ReportProbe *probe = startReport(drawing);
            QVERIFY(probe);
            const int height = paragraphHeight(probe, text);
            // startOffset 0: the paragraph ends exactly on the body's last y.
            const int top = startOffset < 0 ? probe->m_y : probe->bodyBottom - height + 1 + startOffset;
            const int y = probe->printBlock(probe->painter(), probe->normalFont, QPoint(probe->marginLeft, top),
                                            probe->contentWidth, {CWlTextItem(text)}, breakLine,
                                            CWlPrintoutReport::WrapFlags);
            results << BlockResult{y, probe->currentPage, probe->m_y};
            // The measuring pass draws nothing at all, not even the footer and head of a page
            // break.
            if (!drawing)
                QVERIFY(probe->recorder()->isEmpty());
        };

        run(-1, FourLines, 3);
        run(-1, FourLines, -1);
        run(0, QStringLiteral("unten"), -1);
        run(1, QStringLiteral("unten"), -1);
        QCOMPARE(results.size(), 4);

        ReportProbe *probe = startReport(drawing);
        // Taken from a new probe, because those of the runs are gone. The second page has to start
        // its body at the same y.
        const int firstBodyLine = probe->m_y;
        const int line = paragraphHeight(probe, QStringLiteral("eins"));
        QCOMPARE(line, probe->m_lineHeight);

        // Break line 3: the fourth paragraph opens the next page.
        QCOMPARE(results[0].page, 2);
        // Only one paragraph moved, so the block ends one line below the start of the new page.
        QCOMPARE(results[0].y, results[0].pageY + line);
        QCOMPARE(results[0].pageY, firstBodyLine);
        // No forced break: all four stay.
        QCOMPARE(results[1].page, 1);
        QCOMPARE(results[1].y, firstBodyLine + 4 * line);
        // Ending on the body's last y stays, one pixel lower moves.
        QCOMPARE(results[2].page, 1);
        // The returned y lies just below the block, here one pixel outside the body. That alone
        // must not cause a break.
        QCOMPARE(results[2].y, probe->bodyBottom + 1);
        QCOMPARE(results[3].page, 2);
        QCOMPARE(results[3].y, firstBodyLine + line);
    }

    void forcedBreakPaintsTheRestOnTheNewPage()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        const int top = probe->m_y;
        // Cleared first, so that the check after the call proves that the break inside the block
        // set it.
        probe->m_pageBreakInSection = false;
        const int y = probe->printBlock(probe->painter(), probe->normalFont, QPoint(probe->marginLeft, top),
                                        probe->contentWidth, {CWlTextItem(FourLines)}, 3,
                                        CWlPrintoutReport::WrapFlags);
        QVERIFY(probe->m_pageBreakInSection);
        const RecordingPaintDevice *recorder = probe->recorder();
        const QStringList texts = recorder->textStrings();
        const int eins = texts.indexOf(QStringLiteral("eins"));
        const int drei = texts.indexOf(QStringLiteral("drei"));
        const int vier = texts.indexOf(QStringLiteral("vier"));
        // A text that was not drawn has index -1. This has to hold before the parts between the
        // indexes are taken.
        QVERIFY(eins >= 0 && eins < drei && drei < vier);
        // Between them the footer of page 1 and the head of page 2.
        QCOMPARE(texts.mid(drei + 1, vier - drei - 1).filter(QStringLiteral("Seite 1/")).size(), 1);
        // Only the page number with its slash is searched for, so the check does not depend on the
        // total number of pages.
        QCOMPARE(texts.mid(drei + 1, vier - drei - 1).filter(QStringLiteral("Seite 2/")).size(), 1);
        QCOMPARE(qRound(recorder->findText(QStringLiteral("eins")).rect.top()), top);
        // After the break m_y is the start of the new page's body, and the moved paragraph stands
        // there and not at its old distance from the top.
        QCOMPARE(qRound(recorder->findText(QStringLiteral("vier")).rect.top()), probe->m_y);
        QCOMPARE(y, probe->m_y + probe->m_lineHeight);
        // The block font again, not the bold one of the report head.
        QCOMPARE(probe->painter()->font().pointSize(), probe->normalFont.pointSize());
        QVERIFY(!probe->painter()->font().bold());
    }
};

// As the class uses Q_OBJECT in a source file, its moc code is included behind it.
WL_TEST_MAIN(TestCWlPrintoutReportBlocks)
#include "tst_cwlprintoutreport_blocks.moc"
