/*
 * Checks how report rows split at the foot of a page: after which line a row breaks, when a whole
 * row moves on, and how a paragraph taller than a page continues. The helpers measure text with
 * the probe's own painter and font, then set m_y so that a chosen number of lines fits above
 * bodyBottom. The row functions read that position and are compared with expected break lines, or
 * their printed output is looked up in the recorder by page and position. Page counting and
 * drawing are run as separate passes that must agree on the pages, and a last test reads the words
 * back from a real PDF.
 */
#include "tests/diary/report/reportprobe.h"
#include "tests/support/pdftext.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/shellrecorder.h"
#include "tests/support/testmain.h"

#include <QHash>

namespace {

// The words of the cells whose lines are counted, and the words that fill a paragraph of as many lines.
const QStringList CellWords = {"eins", "zwei", "drei", "vier", "ende", "Wand"};

// Words that wrap one per line in a column as wide as the widest of CellWords (wordColumnWidth).
QString wordLines(int count)
{
    // The trailing blank is trimmed, so the text ends with a word and a count of 0 gives an empty
    // string.
    return QStringLiteral("Wand ").repeated(count).trimmed();
}

// One paragraph that runs over more than a page body.
QString tallText()
{
    // There is no newline, so this stays a single paragraph. The first and last words occur once
    // and the 3000 in between can be counted, so lost or repeated lines show up in the totals.
    return QStringLiteral("Anfang ") + QStringLiteral("Beton ").repeated(3000) + QStringLiteral("Schluss");
}

} // namespace

// Friend of the report printout: reaches its row members.
class TestCWlPrintoutReportRows : public QObject
{
    Q_OBJECT

private:
    using RowCells = CWlPrintoutReport::RowCells;
    using RowCell = CWlPrintoutReport::RowCell;

    // Shared by the test functions of the class: set up once before them and torn down once after
    // the last.
    ReportLayoutFixture m_layout;

    // With drawing false the report is laid out without the checks on recorded output. Callers
    // verify the pointer before using it and do not delete it.
    ReportProbe *startReport(bool drawing) { return m_layout.startReport(drawing); }

    // m_y where exactly `lines` lines of the normal font fit above the body's end.
    static int topForLines(ReportProbe *probe, int lines)
    {
        // The + 1 is there because a QRect's bottom is its last row inside. With bodyBottom 1000
        // and a line height of 50, three lines give 851, and 150 rows from there end at exactly
        // 1000. For 0 lines the result lies one below the body.
        return probe->bodyBottom - lines * probe->m_lineHeight + 1;
    }

    // Measures by wrapping into a rectangle of the given width and height 0, with the same flags
    // the report uses. The painter keeps the normal font afterwards.
    static int paragraphHeight(ReportProbe *probe, const QString &text, int width)
    {
        probe->painter()->setFont(probe->normalFont);
        return CWlPrintout::textRect(probe->painter(), QRect(0, 0, width, 0), text, CWlPrintoutReport::WrapFlags)
            .height();
    }

    // A column that holds one of CellWords a line, none broken.
    static int wordColumnWidth(ReportProbe *probe)
    {
        // Widths depend on the painter's current font, so it is set before measuring.
        probe->painter()->setFont(probe->normalFont);
        int width = 0;
        for (const QString &word : CellWords)
            width = qMax(width, CWlPrintout::singleLineTextRect(probe->painter(), word).width());
        return width;
    }

    // Lines as the rows count them: the paragraph's height in whole line heights.
    static int paragraphLines(ReportProbe *probe, const QString &text, int width)
    {
        // Integer division drops a remainder, so a height slightly under n line heights counts as
        // n - 1.
        return paragraphHeight(probe, text, width) / probe->m_lineHeight;
    }

    // The first column holds `cell`, the others one line each; every column as wide as wordColumnWidth.
    static RowCells row(ReportProbe *probe, const QString &cell, int columns)
    {
        RowCells result;
        // The columns start 100 apart whatever their width. That is enough here because these rows
        // are passed to the measuring functions and not printed.
        for (int c = 0; c < columns; ++c)
            result << RowCell{probe->marginLeft + 100 * c, wordColumnWidth(probe),
                              CWlTextCell{CWlTextItem(c == 0 ? cell : QStringLiteral("x"))}};
        return result;
    }

private slots:
    void initTestCase() { QVERIFY(m_layout.setUp()); }
    void cleanupTestCase() { m_layout.tearDown(); }

    void breakLines_data()
    {
        // A break line is the number of lines that stay on the page. 0 moves the whole row, and -1
        // is expected where the row needs no such break, as when it fits or two lines are left for
        // the next page.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("longLines"); // lines of the paragraph that replaces %1
        QTest::addColumn<int>("fitting");   // the leading paragraphs that fill the page exactly
        QTest::addColumn<int>("oneColumn");
        QTest::addColumn<int>("twoColumns");
        QTest::addColumn<int>("threeColumns");

        // Three of four lines fit, which would leave "vier" alone on the next page. Breaking at 2
        // sends "drei" along with it.
        QTest::newRow("lone last line takes the line before") << "eins\nzwei\ndrei\nvier" << 0 << 3 << 2 << 2 << 2;
        // The paragraph fills the page and "ende" is left over. With twelve lines the single
        // column breaks after the paragraph, while at eleven the result is 0 and the row moves as
        // a whole.
        QTest::newRow("twelve lines stay") << "%1\nende" << 12 << 1 << 12 << -1 << -1;
        QTest::newRow("eleven lines move, the row starts anew") << "%1\nende" << 11 << 1 << 0 << 0 << 0;
        QTest::newRow("two lines on the page") << "eins\nzwei\ndrei\nvier" << 0 << 2 << -1 << -1 << -1;
        QTest::newRow("fits") << "eins\nzwei" << 0 << 2 << -1 << -1 << -1;
        QTest::newRow("one line fits") << "eins" << 0 << 1 << 0 << -1 << -1;
        // Two columns count an empty paragraph as a line, three columns measure it 0 high and pass over it.
        QTest::newRow("empty line before the lone line") << "eins\nzwei\n\nvier" << 0 << 2 << 2 << 2 << 1;
    }

    void breakLines()
    {
        QFETCH(QString, cell);
        QFETCH(int, longLines);
        QFETCH(int, fitting);
        QFETCH(int, oneColumn);
        QFETCH(int, twoColumns);
        QFETCH(int, threeColumns);

        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        QPainter *painter = probe->painter();
        const QFont font = probe->normalFont;
        const int width = wordColumnWidth(probe);
        // The column may take more than one word on a line, so words are added until the wanted
        // line count is reached. The comparison then guards against overshooting it. Rows without
        // %1 skip this step.
        if (longLines > 0) {
            int words = longLines;
            while (paragraphLines(probe, wordLines(words), width) < longLines)
                ++words;
            QCOMPARE(paragraphLines(probe, wordLines(words), width), longLines);
            cell = cell.arg(wordLines(words));
        }
        // Adds up the measured heights of the leading paragraphs, so that they end exactly at the
        // body's end and the next one overflows.
        int room = 0;
        for (const QString &paragraph : cell.split('\n').mid(0, fitting))
            room += paragraphHeight(probe, paragraph, width);

        const int top = probe->bodyBottom - room + 1;
        // The two and three column variants get no origin, so the position has to be in m_y; the
        // single column gets the same point as an argument.
        probe->m_y = top;
        // 11 and 12 are arbitrary marks, different from each other, so that a changed or swapped
        // value is noticed below.
        probe->m_columnLineTop = 11;
        probe->m_columnLineBottom = 12;
        probe->m_pageBreakInSection = false;
        const QPoint origin(probe->marginLeft, top);
        // The three calls share one probe with no reset in between, so state left behind by one
        // would also distort the next.
        QCOMPARE(probe->rowBreakLine(painter, font, origin, width, {CWlTextItem(cell)}), oneColumn);
        QCOMPARE(probe->rowBreakLine2(painter, font, row(probe, cell, 2)), twoColumns);
        QCOMPARE(probe->rowBreakLine3(painter, font, row(probe, cell, 3)), threeColumns);

        // The simulations leave no trace.
        QCOMPARE(probe->m_y, top);
        QCOMPARE(probe->currentPage, 1);
        QVERIFY(!probe->m_pageBreakInSection);
        QVERIFY(probe->m_drawing);
        QCOMPARE(probe->m_columnLineTop, 11);
        QCOMPARE(probe->m_columnLineBottom, 12);
        QVERIFY(probe->recorder()->isEmpty());
    }

    void rowStartChecks_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("linesOnPage");
        QTest::addColumn<bool>("firstLine");
        QTest::addColumn<bool>("rowStart");

        // firstLine tells whether not even one line fits. rowStart is stricter: it is also true
        // when one line of several would stand alone at the foot of the page, but not when the
        // cell has just that one line.
        QTest::newRow("no line fits") << "eins\nzwei" << 0 << true << true;
        QTest::newRow("one line fits") << "eins\nzwei" << 1 << false << true;
        QTest::newRow("two lines fit") << "eins\nzwei\ndrei" << 2 << false << false;
        QTest::newRow("a single line fits") << "eins" << 1 << false << false;
    }

    void rowStartChecks()
    {
        QFETCH(QString, cell);
        QFETCH(int, linesOnPage);
        QFETCH(bool, firstLine);
        QFETCH(bool, rowStart);

        ReportProbe *probe = startReport(false);
        QVERIFY(probe);
        QPainter *painter = probe->painter();
        const QFont font = probe->normalFont;
        // Puts the row so that linesOnPage lines fit; for 0 it starts just below the body.
        probe->m_y = topForLines(probe, linesOnPage);
        QCOMPARE(probe->firstLineOverflows2(painter, font, row(probe, cell, 2)), firstLine);
        QCOMPARE(probe->firstLineOverflows3(painter, font, row(probe, cell, 3)), firstLine);
        QCOMPARE(probe->rowStartOverflows(painter, font, QPoint(probe->marginLeft, probe->m_y), wordColumnWidth(probe),
                                          {CWlTextItem(cell)}),
                 rowStart);
        QCOMPARE(probe->rowStartOverflows2(painter, font, row(probe, cell, 2)), rowStart);
        QCOMPARE(probe->rowStartOverflows3(painter, font, row(probe, cell, 3)), rowStart);
    }

    void printRowBreaksEveryColumnAtTheBreakLine()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        QPainter *painter = probe->painter();
        const int lineHeight = probe->m_lineHeight;
        const int top = topForLines(probe, 3);
        // The column line starts at the row's top, which is where the separator checked at the end
        // has to begin.
        probe->m_y = probe->m_columnLineTop = probe->m_columnLineBottom = top;
        const int x2 = probe->marginLeft + 2000;
        // 1000 is meant to be wide enough for these short words, so that a line of the cell is one
        // printed line and both columns have four.
        const RowCells cells{RowCell{probe->marginLeft, 1000, {CWlTextItem(QStringLiteral("eins\nzwei\ndrei\nvier"))}},
                             RowCell{x2, 1000, {CWlTextItem(QStringLiteral("a1\nb2\nc3\nd4"))}}};

        // Three of the four lines fit, so the break falls at 2 to keep the last line from standing
        // alone. The result is handed on to printRow2, which applies it to both columns.
        const int breakLine = probe->rowBreakLine2(painter, probe->normalFont, cells);
        QCOMPARE(breakLine, 2);
        const int end = probe->printRow2(painter, probe->normalFont, cells, breakLine);

        const RecordingPaintDevice &recorder = *probe->recorder();
        for (const char *text : {"eins", "zwei", "a1", "b2"})
            QCOMPARE(recordedPage(recorder, text), 1);
        for (const char *text : {"drei", "vier", "c3", "d4"})
            QCOMPARE(recordedPage(recorder, text), 2);
        // After the break m_y is the top of the row's rest on the new page. The row's end comes
        // back as the return value, two lines further down, and m_y is not moved there.
        const int newTop = probe->m_y;
        QCOMPARE(qRound(recorder.findText(QStringLiteral("drei")).rect.top()), newTop);
        QCOMPARE(qRound(recorder.findText(QStringLiteral("c3")).rect.top()), newTop);
        QCOMPARE(end, newTop + 2 * lineHeight);
        QCOMPARE(probe->m_columnLineTop, newTop);
        QCOMPARE(probe->m_columnLineBottom, newTop);
        // The separator of the broken row runs down to the body's end on the first page.
        const int separatorX = x2 - probe->m_halfXyWidth;
        QVector<QLineF> separators;
        for (const QLineF &line : recorder.lines()) {
            if (line.x1() == separatorX)
                separators << line;
        }
        // Comparing the whole list also proves that no second separator has been drawn at this x
        // for the rest of the row on page 2.
        QCOMPARE(separators, QVector<QLineF>{QLineF(separatorX, top, separatorX, probe->bodyBottom)});
    }

    void widowMovesTheRow_data()
    {
        QTest::addColumn<bool>("firstRow");
        QTest::newRow("first row, with the title") << true;
        QTest::newRow("second row") << false;
    }

    void widowMovesTheRow()
    {
        QFETCH(bool, firstRow);
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        // Has to match the width the section gives its two text columns; otherwise the paragraph
        // would wrap differently here than in print and the start position would be off.
        const int width = (probe->contentWidth - probe->m_titleColumnWidth - 3 * probe->m_xyWidth) / 2;
        // A first paragraph of several lines, then a single line that would stand alone on the next page.
        QString paragraph = QStringLiteral("Mauerwerk");
        while (paragraphLines(probe, paragraph, width) < 3)
            paragraph += QStringLiteral(" Mauerwerk");
        const int lines = paragraphLines(probe, paragraph, width);
        // From twelve lines on a paragraph may stay on its page although a single line follows, as
        // breakLines shows. The row moves as a whole only below that.
        QVERIFY2(lines >= 2 && lines < 12, qPrintable(QString::number(lines)));
        CWlTextColumn left = textColumn({paragraph + QStringLiteral("\nende")});
        CWlTextColumn right = textColumn({QStringLiteral("rechts")});
        if (!firstRow) {
            left.prepend(CWlTextCell{CWlTextItem(QStringLiteral("kurz"))});
            right.prepend(CWlTextCell{CWlTextItem(QStringLiteral("x"))});
        }
        // The short row before takes two line heights, so the start is raised by as much. With
        // bodyBottom 1000, line height 50 and a paragraph of 150, m_y is 751 and the second row
        // again begins at 851.
        const int rowGap = firstRow ? 0 : 2 * probe->m_lineHeight;
        probe->m_y = probe->bodyBottom - paragraphHeight(probe, paragraph, width) + 1 - rowGap;

        QCOMPARE(
            probe->printTwoColumnSection(probe->painter(), {CWlTextItem(QStringLiteral("Titel:"))}, left, right, 0), 1);
        const RecordingPaintDevice &recorder = *probe->recorder();
        // The title moves along with the first row. Once a row has been printed beside it, it
        // stays on page 1.
        QCOMPARE(recordedPage(recorder, QStringLiteral("Titel:")), firstRow ? 2 : 1);
        QCOMPARE(recordedPage(recorder, QStringLiteral("Mauerwerk")), 2);
        QCOMPARE(recordedPage(recorder, QStringLiteral("ende")), 2);
        QCOMPARE(recordedPage(recorder, QStringLiteral("rechts")), 2);
        QCOMPARE(probe->currentPage, 2);
    }

    void tallParagraph_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("two columns") << 2;
        QTest::newRow("three columns") << 3;
    }

    // A paragraph taller than a page's body goes on line by line over the pages, whole and inside the body of
    // each.
    void tallParagraph()
    {
        QFETCH(int, columns);
        const CWlTextCell title{CWlTextItem(QStringLiteral("Titel:"))};
        const CWlTextColumn tall = textColumn({QStringLiteral("vorher"), tallText()});
        const CWlTextColumn other = textColumn({QStringLiteral("x"), QStringLiteral("y")});
        QVector<int> pages;
        // The first pass lays out without drawing, the second draws. Both must end on the same
        // page, or a page count taken beforehand would be wrong.
        for (bool drawing : {false, true}) {
            ReportProbe *probe = startReport(drawing);
            QVERIFY(probe);
            const int section = columns == 2 ? probe->printTwoColumnSection(probe->painter(), title, tall, other, 0)
                                             : probe->printThreeColumnSection(probe->painter(), title, tall, other,
                                                                              other, 0.4, 0.3, 0.3);
            QCOMPARE(section, columns == 2 ? 1 : 0);
            pages << probe->currentPage;
            QVERIFY(probe->m_y <= probe->bodyBottom + probe->m_lineHeight);
            if (!drawing)
                continue;
            const RecordingPaintDevice &recorder = *probe->recorder();
            QCOMPARE(recorder.textStrings().filter(QStringLiteral("Anfang")).size(), 1);
            QCOMPARE(recorder.textStrings().filter(QStringLiteral("Schluss")).size(), 1);
            QCOMPARE(recordedPage(recorder, QStringLiteral("vorher")), 1);
            QCOMPARE(recordedPage(recorder, QStringLiteral("Schluss")), probe->currentPage);
            int betons = 0;
            for (const RecordingPaintDevice::Text &text : recorder.texts()) {
                if (!text.text.contains(QStringLiteral("Beton")))
                    continue;
                // One recorded text can hold several of the words, so occurrences are added up and
                // not texts. The sum of 3000 rules out lines lost or printed twice at a page
                // change.
                betons += text.text.count(QStringLiteral("Beton"));
                QVERIFY2(text.rect.top() >= probe->bodyTop && text.rect.bottom() <= probe->bodyBottom + 2,
                         qPrintable(QStringLiteral("%1..%2").arg(text.rect.top()).arg(text.rect.bottom())));
            }
            QCOMPARE(betons, 3000);
        }
        QCOMPARE(pages.first(), pages.last());
        // More than two pages means that at least one page in the middle is filled by the
        // paragraph alone.
        QVERIFY(pages.first() > 2);
    }

    // In a PDF the tall paragraph's pages each end above their footer, and every word of it is there once.
    void tallParagraphInPdf()
    {
        tests::ScriptedDialogs dialogs;
        tests::ShellRecorder shell;
        const QString pdf = m_layout.filePath(QStringLiteral("hoch.pdf"));
        int pageCount = 0;
        {
            // The probe lives in an inner block, so it is gone before the file is read; the page
            // count is copied out for that reason.
            ReportProbe probe({1});
            QVERIFY(probe.layOutOnPdf(pdf));
            probe.m_currentEntryId = 1;
            // The order matters: the pass without drawing fills pageCount, which is then known
            // when the drawing pass prints its pages and the last footer.
            for (bool drawing : {false, true}) {
                probe.startFirstPage(drawing);
                // Starts four lines above the body's end, so the paragraph has to break soon after
                // it begins. It is set again in both passes because startFirstPage comes before
                // it.
                probe.m_y = topForLines(&probe, 4);
                QCOMPARE(probe.printTwoColumnSection(probe.painter(), {CWlTextItem(QStringLiteral("Titel:"))},
                                                     textColumn({tallText()}), textColumn({QStringLiteral("rechts")}),
                                                     0),
                         1);
                if (drawing)
                    probe.printFooter(probe.painter());
                else
                    probe.pageCount = probe.currentPage;
            }
            QCOMPARE(probe.currentPage, probe.pageCount);
            pageCount = probe.pageCount;
            probe.endRecording();
        }
        QVERIFY(pageCount > 2);
        QCOMPARE(tests::PdfText::pageCount(pdf), pageCount);
        QHash<QString, int> counts;
        // Whole words are counted, so a word cut at a line or page change would be missing from
        // the totals. value() gives 0 for a word that is not there.
        for (const tests::PdfWord &word : tests::PdfText::words(pdf))
            ++counts[word.text];
        QCOMPARE(counts.value(QStringLiteral("Anfang")), 1);
        QCOMPARE(counts.value(QStringLiteral("Beton")), 3000);
        QCOMPARE(counts.value(QStringLiteral("Schluss")), 1);
        const QStringList overlaps = tests::PdfText::overlappingWords(pdf);
        QVERIFY2(overlaps.isEmpty(), qPrintable(tests::PdfText::overlapSummary(overlaps)));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here, after the class definition.
WL_TEST_MAIN(TestCWlPrintoutReportRows)
#include "tst_cwlprintoutreport_rows.moc"
