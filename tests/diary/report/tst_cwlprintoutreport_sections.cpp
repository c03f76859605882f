/*
 * Exercises how the diary report lays out sections of one to four text columns beside a title:
 * where separators and row rules fall, how far the page position moves and where rows break over
 * pages. The tests get a fresh report from a shared layout fixture, print through a probe that
 * opens the report's own metrics, and read back the position and the lines and texts a recording
 * paint device took. Expected places are worked out again from margin, gap and line height, so a
 * change of layout rule must be made here as well. Several tests run once without and once with
 * drawing, since both runs must agree.
 */
#include "tests/diary/report/reportprobe.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/testmain.h"

#include <algorithm>

namespace {

// The values pass through the test data as plain ints and do not equal the column count:
// FourColumns is 3 and ThreeColumnRows is 4. columnCount() does that mapping.
enum SectionKind { OneColumn, TwoColumns, ThreeColumns, FourColumns, ThreeColumnRows };

// blankSections() and keptRowTallerThanAPage() look this text up again, so changing it means
// changing them too.
const CWlTextCell Title{CWlTextItem(QStringLiteral("Titel:"))};

// Prints a section of the kind from the first columns given (missing ones empty); whether it was printed.
bool printSection(ReportProbe *probe, int kind, const CWlTextCell &title, QVector<CWlTextColumn> columns)
{
    // The columns come in by value, so filling up to four here leaves the caller's list alone and
    // makes columns[0] to columns[3] valid for every kind.
    columns.resize(4);
    QPainter *painter = probe->painter();
    // The print functions do not agree on their result: the one- and two-column ones give 1 for a
    // printed section, the three-column one gives 0, the last two something true. The switch turns
    // them all into one bool.
    switch (kind) {
    case OneColumn:
        return probe->printOneColumnSection(painter, title, columns[0]) == 1;
    case TwoColumns:
        // The trailing 0 is the mode in which the two columns share the width evenly.
        return probe->printTwoColumnSection(painter, title, columns[0], columns[1], 0) == 1;
    case ThreeColumns:
        return probe->printThreeColumnSection(painter, title, columns[0], columns[1], columns[2], 0.2, 0.6, 0.2) == 0;
    case FourColumns:
        return probe->printFourColumnSection(painter, title, columns[0], columns[1], columns[2], columns[3]);
    default:
        return probe->printThreeColumnRows(painter, title, columns[0], columns[1], columns[2]);
    }
}

// ThreeColumns and ThreeColumnRows both fall through to 3. Tests fill just this many columns, and
// printSection() pads the rest.
int columnCount(int kind)
{
    return kind == OneColumn ? 1 : kind == TwoColumns ? 2 : kind == FourColumns ? 4 : 3;
}

// The x of every vertical line, each once, in order.
QVector<int> verticalLineXs(const RecordingPaintDevice &recorder)
{
    QVector<int> xs;
    for (const QLineF &line : recorder.lines()) {
        // The x is rounded before the lookup, so the pieces of one separator, on several pages for
        // example, count once.
        if (line.x1() == line.x2() && !xs.contains(qRound(line.x1())))
            xs << qRound(line.x1());
    }
    // Sorting makes the result independent of the order in which the separators were drawn.
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Keeps the drawing order and any repeats, unlike verticalLineXs(), so a test comparing the whole
// list also checks the order and number of the rules.
QVector<QLineF> horizontalLines(const RecordingPaintDevice &recorder)
{
    QVector<QLineF> lines;
    for (const QLineF &line : recorder.lines()) {
        if (line.y1() == line.y2())
            lines << line;
    }
    return lines;
}

} // namespace

// The fixture is set up once for the whole run, while each test, and often each pass of its loop,
// starts a report of its own so that position and recording begin afresh.
class TestCWlPrintoutReportSections : public QObject
{
    Q_OBJECT

private:
    // Hands out the probes as plain pointers, which the tests do not delete.
    ReportLayoutFixture m_layout;

    // With drawing false the report only measures: positions move on, but rowRules() expects
    // nothing on the recorder.
    ReportProbe *startReport(bool drawing) { return m_layout.startReport(drawing); }

    // The first text column begins after the margin, the title column and one gap: a margin of 50,
    // a title column of 150 and a gap of 20 give 220.
    static int left(ReportProbe *probe) { return probe->marginLeft + probe->m_titleColumnWidth + probe->m_xyWidth; }
    // What the title column and its gap leave of the content: 700 less 150 and 20 is 530, so
    // left() plus width() is again the right content edge, 750 in both counts.
    static int width(ReportProbe *probe) { return probe->contentWidth - probe->m_titleColumnWidth - probe->m_xyWidth; }

private slots:
    // If the set-up fails here, Qt Test skips all the test functions, so they need not check the
    // fixture themselves.
    void initTestCase() { QVERIFY(m_layout.setUp()); }
    void cleanupTestCase() { m_layout.tearDown(); }

    // The mode picks the section: 0, 1 and 2 go to the two-column one as even, left-fitted and
    // right-fitted, -1 stands for the three-column one. The rule names the formula by which
    // columnWidths() works out the expected widths.
    void columnWidths_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("c1");
        QTest::addColumn<QStringList>("c2");
        QTest::addColumn<QStringList>("c3");
        QTest::addColumn<int>("mode");

        const QStringList a{QStringLiteral("Kurz"), QStringLiteral("Etwas breiter")};
        const QStringList b{QStringLiteral("rechts")};
        const QString longWord = QStringLiteral("Baustelleneinrichtungsflächenbegrenzung");
        QTest::newRow("halves") << "halves" << a << b << QStringList() << 0;
        QTest::newRow("left fitted") << "left" << a << b << QStringList() << 1;
        QTest::newRow("right fitted") << "right" << b << a << QStringList() << 2;
        QTest::newRow("ratio widths") << "ratios" << a << b << QStringList{"x"} << -1;
        // A word wider than its share breaks inside its column; the other columns keep theirs.
        QTest::newRow("third word wider than its share") << "ratios" << a << b << QStringList{longWord} << -1;
        // Each of the three columns holds a word it cannot take on one line. The separators must
        // still stand at the plain ratios.
        QTest::newRow("words wider than the width")
            << "ratios" << QStringList{longWord.repeated(3)} << QStringList{longWord.repeated(3)}
            << QStringList{longWord.repeated(3)} << -1;
    }

    // Works out the widths of all columns but the last, turns them into separator positions and
    // compares these with the vertical lines recorded.
    void columnWidths()
    {
        QFETCH(QString, rule);
        QFETCH(QStringList, c1);
        QFETCH(QStringList, c2);
        QFETCH(QStringList, c3);
        QFETCH(int, mode);

        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        QPainter *painter = probe->painter();
        const QFont font = probe->normalFont;
        const int x1 = left(probe);
        const int a = width(probe);
        const int g = probe->m_xyWidth;
        // The limit for a fitted column takes off one gap, the even split below two: with a at 530
        // and g at 20 that is 255 against 245.
        const int half = (a - g) / 2;
        // Measures each cell by itself in the cell font, wrapped at the given width; no cells give
        // 0.
        const auto widest = [&](const QStringList &cells, int at) {
            int result = 0;
            for (const QString &cell : cells)
                result = qMax(result, probe->blockRect(painter, font, at, {CWlTextItem(cell)}).width());
            return result;
        };

        // The last column is left out, as no separator follows it.
        QVector<int> widths;
        if (rule == "halves") {
            widths = {(a - 2 * g) / 2};
        } else if (rule == "left") {
            widths = {widest(c1, half)};
            // A text reaching the limit would give the same width whether fitted or not, and the
            // case would prove nothing.
            QVERIFY(widths[0] < half);
        } else if (rule == "right") {
            // The right column is fitted and the left one gets the rest: 530 less a right text of
            // 100 and a gap of 20 is 410.
            widths = {a - widest(c2, half) - g};
        } else {
            const int inner = a - 2 * g;
            // The fractions are cut off, not rounded: an inner width of 487 gives 97 and 292. The
            // cast has to match the report's own to the pixel.
            widths = {int(inner * 0.2), int(inner * 0.6)};
        }
        QVector<int> separators;
        int x = x1;
        for (int w : widths) {
            // x moves to the start of the next column, and the separator stands half a gap before
            // it: from 220 a width of 245 and a gap of 20 lead to 485, so with a half gap of 10
            // the line is at 475.
            x += w + g;
            separators << x - probe->m_halfXyWidth;
        }

        const int top = probe->m_y;
        const int result = mode >= 0
                               ? probe->printTwoColumnSection(painter, Title, textColumn(c1), textColumn(c2), mode)
                               : probe->printThreeColumnSection(painter, Title, textColumn(c1), textColumn(c2),
                                                                textColumn(c3), 0.2, 0.6, 0.2);
        QVERIFY(probe->m_y > top);
        // Success is 1 for the two-column section but 0 for the three-column one.
        QCOMPARE(result, mode >= 0 ? 1 : 0);
        QCOMPARE(verticalLineXs(*probe->recorder()), separators);
        // Every column's first text starts at its column.
        QVERIFY(qAbs(probe->recorder()->findText(c1.first().left(4)).rect.left() - x1) < g / 2);
    }

    // However long a word of one column, each column keeps its share of the width, the word breaking inside its
    // own column in the section's font, and no box is shown; the date beside a long description stays whole.
    void longWordsBreakInsideTheirColumn_data()
    {
        // The index says which of the three columns gets the overlong word; the other two keep
        // their ordinary text.
        QTest::addColumn<int>("column");
        QTest::newRow("company") << 0;
        QTest::newRow("description") << 1;
        QTest::newRow("date") << 2;
    }

    void longWordsBreakInsideTheirColumn()
    {
        QFETCH(int, column);
        // Without a blank there is no place to wrap, so the word has to be broken between letters.
        // The single repeated letter also makes its pieces easy to tell from the other texts.
        const QString word = QStringLiteral("M").repeated(300);
        const QString date = QStringLiteral("Beseitigung bis: 05.03.12");
        QVector<CWlTextColumn> columns{textColumn({QStringLiteral("Firma")}), textColumn({QStringLiteral("Riss")}),
                                       textColumn({date})};
        columns[column] = textColumn({word});
        // The measuring pass meets the same word and must succeed without a box as well.
        for (bool drawing : {false, true}) {
            ReportProbe *probe = startReport(drawing);
            QVERIFY(probe);
            // Set to a known size before printing, so that the pieces can show the font was
            // neither shrunk nor replaced to make the word fit.
            probe->normalFont.setPointSize(9);
            // Has to exist before the section is printed in order to note a message box shown by
            // it.
            tests::ScriptedDialogs dialogs;
            QCOMPARE(probe->printThreeColumnSection(probe->painter(), Title, columns[0], columns[1], columns[2], 0.2,
                                                    0.6, 0.2),
                     0);
            QVERIFY(dialogs.calls().isEmpty());
            // The measuring pass draws nothing that could be looked at.
            if (!drawing)
                continue;
            const int inner = width(probe) - 2 * probe->m_xyWidth;
            const int g = probe->m_xyWidth;
            const QVector<int> widths{int(inner * 0.2), int(inner * 0.6), int(inner * 0.2)};
            QVector<int> lefts{left(probe)};
            // Each column starts one gap after the one before: from 220 with widths 97 and 292 and
            // a gap of 20 the lefts are 220, 337 and 649.
            lefts << lefts[0] + widths[0] + g << lefts[0] + widths[0] + widths[1] + 2 * g;
            QCOMPARE(verticalLineXs(*probe->recorder()),
                     (QVector<int>{lefts[1] - probe->m_halfXyWidth, lefts[2] - probe->m_halfXyWidth}));
            QString pieces;
            for (const RecordingPaintDevice::Text &text : probe->recorder()->texts()) {
                // Keeps the texts made of M alone. The empty text is ruled out first, since its
                // zero letters would also equal its size.
                if (text.text.isEmpty() || text.text.count(QLatin1Char('M')) != text.text.size())
                    continue;
                QCOMPARE(text.font.pointSize(), 9);
                // One pixel of play on either side allows for rounding of the recorded rectangle.
                QVERIFY2(text.rect.left() >= lefts[column] - 1
                             && text.rect.right() <= lefts[column] + widths[column] + 1,
                         qPrintable(QStringLiteral("%1..%2").arg(text.rect.left()).arg(text.rect.right())));
                pieces += text.text;
            }
            // Joined in recording order the pieces give the word back, so no letter was lost,
            // repeated or replaced by a hyphen.
            QCOMPARE(pieces, word);
            // The date's words are not broken.
            if (column != 2) {
                QVERIFY(!probe->recorder()->findText(QStringLiteral("Beseitigung")).text.isEmpty());
                QVERIFY(!probe->recorder()->findText(QStringLiteral("05.03.12")).text.isEmpty());
            }
        }
    }

    void rowRules_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rows");
        // A single row is the edge case in which no rule may be drawn.
        for (int kind : {TwoColumns, ThreeColumns, FourColumns, ThreeColumnRows}) {
            for (int rows : {1, 3})
                QTest::addRow("kind %d, %d rows", kind, rows) << kind << rows;
        }
    }

    // Prints equal one-line cells in all columns and checks rules, separators and end position
    // against the line height.
    void rowRules()
    {
        QFETCH(int, kind);
        QFETCH(int, rows);
        QStringList cells;
        for (int i = 0; i < rows; ++i)
            cells << QStringLiteral("Zeile %1").arg(i);
        // The same cells in each column make the rows equally high, so the formulas below need no
        // maximum over columns.
        const QVector<CWlTextColumn> columns(columnCount(kind), textColumn(cells));

        for (bool drawing : {false, true}) {
            ReportProbe *probe = startReport(drawing);
            QVERIFY(probe);
            const int top = probe->m_y;
            QVERIFY(printSection(probe, kind, Title, columns));
            const RecordingPaintDevice &recorder = *probe->recorder();
            if (!drawing) {
                QVERIFY(recorder.isEmpty());
                continue;
            }
            const QVector<QLineF> rules = horizontalLines(recorder);
            // Rules stand between rows: three rows have two, and none follows the last.
            QCOMPARE(rules.size(), rows - 1);
            const int x1 = left(probe);
            // The last pixel inside the content, hence the one taken off.
            const int lastX = x1 + width(probe) - 1;
            const int rowHeight = probe->m_lineHeight;
            for (int i = 0; i < rules.size(); ++i) {
                // One line per row, a row gap of one line below it, the rule in the gap's middle.
                QCOMPARE(rules.at(i), QLineF(x1, top + (2 * i + 1) * rowHeight + probe->m_halfLineHeight, lastX,
                                             top + (2 * i + 1) * rowHeight + probe->m_halfLineHeight));
            }
            // The separators run from the first row's top down to the last row's bottom.
            int bottom = top;
            // Each vertical line has to begin at the section's top; the lowest end found is taken
            // as the bottom.
            for (const QLineF &line : recorder.lines()) {
                if (line.x1() == line.x2()) {
                    QCOMPARE(qRound(line.y1()), top);
                    bottom = qMax(bottom, qRound(line.y2()));
                }
            }
            // Three rows are three lines and two gaps, five line heights: from 100 with 16 a line
            // the separators end at 180.
            QCOMPARE(bottom, top + (2 * rows - 1) * rowHeight);
            // The position goes one more gap below the last row, to 196 in the same example, where
            // the next section may begin.
            QCOMPARE(probe->m_y, top + 2 * rows * rowHeight);
        }
    }

    // The kinds are cast because QFETCH asks for an int and Qt Test insists on the very type
    // stored. minimumEndBelowTheTitle_data() uses the same table.
    void blankSections_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("one column") << int(OneColumn);
        QTest::newRow("two columns") << int(TwoColumns);
        QTest::newRow("three columns") << int(ThreeColumns);
        QTest::newRow("four columns") << int(FourColumns);
        QTest::newRow("three-column rows") << int(ThreeColumnRows);
    }

    // Cells holding an empty string or blanks count as no content. Whether such a section prints
    // then depends on displayEmptyCategories alone.
    void blankSections()
    {
        QFETCH(int, kind);
        const QVector<CWlTextColumn> columns(columnCount(kind), textColumn({QString(), QStringLiteral("  ")}));
        for (bool shown : {false, true}) {
            ReportProbe *probe = startReport(true);
            QVERIFY(probe);
            probe->displayEmptyCategories = shown;
            const int top = probe->m_y;
            QCOMPARE(printSection(probe, kind, Title, columns), shown);
            const RecordingPaintDevice &recorder = *probe->recorder();
            if (!shown) {
                QVERIFY(recorder.isEmpty());
                // A section left out must not move the position either, or gaps would show up
                // where nothing was printed.
                QCOMPARE(probe->m_y, top);
            } else {
                QCOMPARE(recorder.findText(QStringLiteral("Titel:")).text, QStringLiteral("Titel:"));
                QVERIFY(probe->m_y > top);
            }
        }
        // Nothing at all is as blank as blank texts.
        ReportProbe *probe = startReport(true);
        probe->displayEmptyCategories = false;
        QVERIFY(!printSection(probe, kind, Title, QVector<CWlTextColumn>(columnCount(kind))));
        QVERIFY(probe->recorder()->isEmpty());
    }

    // With a blank left column the even split of mode 0 gives way, and the right column starts at
    // the left edge with all the width.
    void emptyLeftColumnTakesTheWholeWidth()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        const int half = (width(probe) - 2 * probe->m_xyWidth) / 2;
        // singleLineTextRect() measures with the painter's current font, so the cell font has to
        // be set first.
        probe->painter()->setFont(probe->normalFont);
        QString text = QStringLiteral("Wand");
        // The text grows until it is well over half the width. Printed in a halved section it
        // would have to wrap.
        while (CWlPrintout::singleLineTextRect(probe->painter(), text).width() <= half + 200)
            text += QStringLiteral(" Wand");
        // It must still fit on one line of the whole width, otherwise the comparison with the full
        // text below could not hold.
        QVERIFY(CWlPrintout::singleLineTextRect(probe->painter(), text).width() < width(probe));

        QCOMPARE(probe->printTwoColumnSection(probe->painter(), Title, textColumn({QString(), QString()}),
                                              textColumn({text, QStringLiteral("zwei")}), 0),
                 1);
        const RecordingPaintDevice &recorder = *probe->recorder();
        // One line of text, no separators and no rules.
        QCOMPARE(recorder.findText(QStringLiteral("Wand")).text, text);
        QVERIFY(qAbs(recorder.findText(QStringLiteral("Wand")).rect.left() - left(probe)) < probe->m_xyWidth / 2);
        // The two rows on the right get no rule either, nor does a separator stand beside the
        // blank column.
        QVERIFY(recorder.lines().isEmpty());
    }

    void minimumEndBelowTheTitle_data() { blankSections_data(); }

    // A title taller than its content decides where the section ends, in measuring and in drawing.
    void minimumEndBelowTheTitle()
    {
        QFETCH(int, kind);
        const CWlTextCell title{CWlTextItem(QStringLiteral("eins\nzwei\ndrei"))};
        for (bool drawing : {false, true}) {
            ReportProbe *probe = startReport(drawing);
            QVERIFY(probe);
            const int top = probe->m_y;
            // Measured as titles are printed, in the bold font and at the width of the title
            // column.
            const int titleHeight
                = probe->blockRect(probe->painter(), probe->m_boldFont, probe->m_titleColumnWidth, title).height();
            // One content row ends two line heights below the top, so a lower title would not test
            // the minimum.
            QVERIFY(titleHeight > 2 * probe->m_lineHeight);
            QVERIFY(printSection(probe, kind, title,
                                 QVector<CWlTextColumn>(columnCount(kind), textColumn({QStringLiteral("kurz")}))));
            // With top 100, a title of 48 and a line height of 16 the section ends at 163, whereas
            // the single row alone would end at 132.
            QCOMPARE(probe->m_y, top + titleHeight + probe->m_lineHeight - 1);
        }
    }

    // Cells of the first row hold an entry, an empty line and a sum. Short rules are expected
    // above the sums, one shared by count and person type and one for the hours.
    void workforceSumRules()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        // A cell font whose line height is odd, where y - 1.5 lh truncated differs from y - trunc(1.5 lh).
        int lineHeight = 0;
        // The height starts at 0, which is even, so at least one size is tried; the loop stops at
        // the first odd height.
        for (int size = 9; size < 20 && lineHeight % 2 == 0; ++size) {
            probe->normalFont.setPointSize(size);
            probe->painter()->setFont(probe->normalFont);
            lineHeight = CWlPrintout::singleLineTextRect(probe->painter(), QStringLiteral("Xy")).height();
        }
        QVERIFY(lineHeight % 2 == 1);
        const QString hours = QStringLiteral("24,00 Mannstunden");
        const CWlTextColumn c1 = textColumn({QStringLiteral("Bau GmbH"), QStringLiteral("Helfer AG")});
        // The two line breaks make three lines, the sum on the third. The second row has no empty
        // line and so must get no sum rule.
        const CWlTextColumn c2 = textColumn({QStringLiteral("3\n\n3"), QStringLiteral("1")});
        const CWlTextColumn c3 = textColumn({QStringLiteral("Maurer\n\nPersonen"), QStringLiteral("Helfer")});
        const CWlTextColumn c4 = textColumn({hours + "\n\n" + hours, QStringLiteral("8,00 Mannstunden")});

        // The columns as they are fitted from the right.
        QPainter *painter = probe->painter();
        // One gap before the count, half a gap between count and person type and one before the
        // hours.
        const double gaps = 2.5 * probe->m_xyWidth;
        const int a = width(probe);
        const auto widest = [&](const CWlTextColumn &column, int at) {
            int result = 0;
            for (const CWlTextCell &cell : column)
                result = qMax(result, probe->blockRect(painter, probe->normalFont, at, cell).width());
            return qMin(result, at);
        };
        // Fitting runs from the right, each limit depending on the widths already fixed: the hours
        // get at most a third, the type half of what is left, the count half of the remainder. The
        // first column takes the rest.
        const int w4 = widest(c4, int((a - gaps) / 3));
        const int w3 = widest(c3, int((a - w4 - gaps) / 2));
        const int w2 = widest(c2, int((a - w4 - w3 - gaps) / 2));
        const int w1 = int(a - w4 - w3 - w2 - gaps);
        const int x2 = left(probe) + w1 + probe->m_xyWidth;
        // Only half a gap separates count and person type, which read as a pair.
        const int x3 = int(x2 + w2 + probe->m_xyWidth / 2.0);
        const int x4 = x3 + w3 + probe->m_xyWidth;

        const int top = probe->m_y;
        QVERIFY(probe->printFourColumnSection(painter, Title, c1, c2, c3, c4));
        const int end = top + 3 * lineHeight; // the first row's three lines
        // With end at 148 and a height of 17 the rule is at 122, from 122.5 cut off; taking
        // int(25.5) from 148 would give 123.
        const int rule = int(end - 1.5 * lineHeight);
        // Makes sure the font found tells the two roundings apart.
        QVERIFY(rule != end - int(1.5 * lineHeight));
        const int rowRule = end + probe->m_halfLineHeight;
        // The sum rules come first, set in by 5 pixels at both ends, the pair's one running from
        // the count's column to the end of the type's. Then follows the row rule over the whole
        // width.
        QCOMPARE(horizontalLines(*probe->recorder()),
                 (QVector<QLineF>{QLineF(x2 + 5, rule, x3 + w3 - 5, rule), QLineF(x4 + 5, rule, x4 + w4 - 5, rule),
                                  QLineF(left(probe), rowRule, left(probe) + a - 1, rowRule)}));
        // Separators before the pair and before the hours, none inside the pair.
        QCOMPARE(verticalLineXs(*probe->recorder()),
                 (QVector<int>{x2 - probe->m_halfXyWidth, x4 - probe->m_halfXyWidth}));
    }

    // A person type wider than its column wraps; the count and the hours of the line below stay beside their own
    // type, and the sums beside the word after the empty line.
    void wrappedPersonTypeKeepsItsLine()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        QString longType = QStringLiteral("Abdichtung der Grundstücksentwässerungsanlage am östlichen Giebel");
        // Adds words until the type takes at least three lines at a quarter of the width, so that
        // the entry below it has to be pushed down.
        while (probe->blockRect(probe->painter(), probe->normalFont, width(probe) / 4, {CWlTextItem(longType)}).height()
               < 3 * probe->m_lineHeight)
            longType += QStringLiteral(" und Restarbeiten");
        // Makes one cell with an item for each line, where textColumn() makes a row of each
        // string.
        const auto cell = [](const QStringList &lines) {
            CWlTextCell items;
            for (const QString &line : lines)
                items << CWlTextItem(line);
            return CWlTextColumn{items};
        };
        // Items with the same index belong to one line across the last three columns. The empty
        // item keeps the line above the sums.
        QVERIFY(probe->printFourColumnSection(probe->painter(), Title, textColumn({QStringLiteral("Bau GmbH")}),
                                              cell({"2", "1", "", "3"}), cell({longType, "Helfer", "", "Personen"}),
                                              cell({"16,00 Mannstunden", "8,00 Mannstunden", "",
                                                    "24,00 Mannstunden"})));
        const RecordingPaintDevice &recorder = *probe->recorder();
        const auto top = [&recorder](const QString &text) { return qRound(recorder.findText(text).rect.top()); };
        QCOMPARE(top(QStringLiteral("2")), top(QStringLiteral("Abdichtung")));
        QCOMPARE(top(QStringLiteral("16,00 Mannstunden")), top(QStringLiteral("Abdichtung")));
        QCOMPARE(top(QStringLiteral("1")), top(QStringLiteral("Helfer")));
        QCOMPARE(top(QStringLiteral("8,00 Mannstunden")), top(QStringLiteral("Helfer")));
        QCOMPARE(top(QStringLiteral("3")), top(QStringLiteral("Personen")));
        QCOMPARE(top(QStringLiteral("24,00 Mannstunden")), top(QStringLiteral("Personen")));
        // The next type starts below the whole wrapped one, at least three lines down.
        QVERIFY(top(QStringLiteral("Helfer")) >= top(QStringLiteral("Abdichtung")) + 3 * probe->m_lineHeight);
    }

    // A person type holding line breaks takes as many lines beside it as it has: the next line's count and hours
    // stand beside their own type and the sums beside their word, on one page also where the type goes on over
    // pages.
    void personTypeParagraphsKeepTheirLines_data()
    {
        QTest::addColumn<int>("pages"); // how many pages of paragraphs the type holds, in halves
        QTest::newRow("three paragraphs") << 0;
        QTest::newRow("a page and a half of paragraphs") << 3;
    }

    void personTypeParagraphsKeepTheirLines()
    {
        QFETCH(int, pages);
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        // The product is taken before the divisions to keep the precision: 3 halves of a body of
        // 800 with lines of 16 are 75 paragraphs, one and a half pages of 50.
        const int paragraphs = pages == 0 ? 3 : pages * (probe->bodyBottom - probe->bodyTop) / probe->m_lineHeight / 2;
        QStringList type;
        for (int i = 1; i <= paragraphs; ++i)
            type << QStringLiteral("Kolonne%1").arg(i);
        const auto cell = [](const QStringList &lines) {
            CWlTextCell items;
            for (const QString &line : lines)
                items << CWlTextItem(line);
            return CWlTextColumn{items};
        };
        QVERIFY(probe->printFourColumnSection(probe->painter(), Title, textColumn({QStringLiteral("Bau GmbH")}),
                                              cell({"Anz1", "Anz2", "", "Anz3"}),
                                              cell({type.join(QLatin1Char('\n')), "Helfer", "", "Personen"}),
                                              cell({"Std1", "Std2", "", "Std3"})));
        const RecordingPaintDevice &recorder = *probe->recorder();
        // Page and height form a pair that compares by page first, so places on different pages
        // can be put in order.
        const auto place = [&recorder](const QString &text) {
            return qMakePair(recordedPage(recorder, text), qRound(recorder.findText(text).rect.top()));
        };
        for (const auto &line : {qMakePair(QStringLiteral("1"), QStringLiteral("Kolonne1")),
                                 qMakePair(QStringLiteral("2"), QStringLiteral("Helfer")),
                                 qMakePair(QStringLiteral("3"), QStringLiteral("Personen"))}) {
            QCOMPARE(place(QStringLiteral("Anz") + line.first), place(line.second));
            QCOMPARE(place(QStringLiteral("Std") + line.first), place(line.second));
        }
        // The last paragraph must stand before the next person type, be it higher on the same page
        // or on an earlier one.
        QVERIFY(place(QStringLiteral("Kolonne%1").arg(paragraphs)) < place(QStringLiteral("Helfer")));
        // Three short paragraphs leave the next type on page 1; a page and a half of them, with 3
        // halves, puts it on page 2.
        QCOMPARE(recordedPage(recorder, QStringLiteral("Helfer")), 1 + pages / 2);
    }

    // The rule names how the width is shared once blank columns have dropped out: halves, the
    // whole, a fitted middle, or the second and third alone.
    void equipmentColumns_data()
    {
        QTest::addColumn<QStringList>("c1");
        QTest::addColumn<QStringList>("c2");
        QTest::addColumn<QStringList>("c3");
        QTest::addColumn<QString>("rule");
        const QStringList first{QStringLiteral("Bagger")};
        const QStringList second{QStringLiteral("2 Std.")};
        const QStringList third{QStringLiteral("Aushub")};
        QTest::newRow("second column empty") << first << QStringList{QString()} << third << "halves";
        QTest::newRow("first column only") << first << QStringList() << QStringList() << "whole";
        QTest::newRow("all three") << first << second << third << "middle fitted";
        QTest::newRow("first column empty") << QStringList() << second << third << "no first";
    }

    void equipmentColumns()
    {
        QFETCH(QStringList, c1);
        QFETCH(QStringList, c2);
        QFETCH(QStringList, c3);
        QFETCH(QString, rule);

        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        const int g = probe->m_xyWidth;
        const int a = width(probe);
        const int x1 = left(probe);
        // The middle column is as wide as its text. In the row whose second column holds an empty
        // string the value is measured but not used.
        const int m
            = c2.isEmpty()
                  ? 0
                  : probe->blockRect(probe->painter(), probe->normalFont, a - 2 * g, {CWlTextItem(c2.first())}).width();
        QVector<int> separators;
        int thirdX = x1;
        if (rule == "halves") {
            // Without the middle column the two others share the width: from 220 with a at 530 and
            // a gap of 20 the third starts at 485.
            thirdX = x1 + (a - 2 * g) / 2 + g;
            separators << thirdX;
        } else if (rule == "middle fitted") {
            // The outer columns share what the middle leaves: with m at 60 each gets 215, the
            // second starts at 455 and the third at 535.
            const int x2 = x1 + (a - m - 2 * g) / 2 + g;
            thirdX = x2 + m + g;
            separators << x2 << thirdX;
        } else if (rule == "no first") {
            // The middle text moves to the left edge, and the third column follows it directly.
            thirdX = x1 + m + g;
            separators << thirdX;
        }
        // Up to here the list holds column starts; the separators stand half a gap before them.
        for (int &x : separators)
            x -= probe->m_halfXyWidth;

        QVERIFY(probe->printThreeColumnRows(probe->painter(), Title, textColumn(c1), textColumn(c2), textColumn(c3)));
        const RecordingPaintDevice &recorder = *probe->recorder();
        QCOMPARE(verticalLineXs(recorder), separators);
        if (!c3.isEmpty())
            QVERIFY(qAbs(recorder.findText(c3.first()).rect.left() - thirdX) < g / 2);
    }

    // A row whose cells reach over several lines is not split when it would fit on a fresh page.
    void keptRowMovesWhole()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        const int lineHeight = probe->m_lineHeight;
        // Read before m_y is moved, as the first line of a fresh page is expected at the same
        // height.
        const int firstBodyLine = probe->m_y;
        // With a bottom of 1000 and lines of 16 the section starts at 937. The first row and its
        // gap lead to 969, and the three lines of the second would end at 1017.
        probe->m_y = probe->bodyBottom - 4 * lineHeight + 1; // room for a one-line row and two lines more
        QVERIFY(probe->printFourColumnSection(probe->painter(), Title, textColumn({"Erste", "Zweite"}),
                                              textColumn({"1", "2\n\nSumme2"}), textColumn({"a", "b\n\nSumme3"}),
                                              textColumn({"x", "y\n\nSumme4"})));
        const RecordingPaintDevice &recorder = *probe->recorder();
        QCOMPARE(recordedPage(recorder, QStringLiteral("Erste")), 1);
        for (const char *text : {"Zweite", "Summe2", "Summe3", "Summe4"})
            QCOMPARE(recordedPage(recorder, text), 2);
        QCOMPARE(qRound(recorder.findText(QStringLiteral("Zweite")).rect.top()), firstBodyLine);
        // The separators of the second page start at its first body line.
        const QVector<QLineF> lines = recorder.lines();
        // The separators on the second page cover just the moved row, three lines from the first
        // body line.
        QVERIFY(std::any_of(lines.cbegin(), lines.cend(), [&](const QLineF &line) {
            return line.x1() == line.x2() && qRound(line.y1()) == firstBodyLine
                   && qRound(line.y2()) == firstBodyLine + 3 * lineHeight;
        }));
    }

    void keptRowTallerThanAPage()
    {
        ReportProbe *probe = startReport(true);
        QVERIFY(probe);
        QStringList paragraphs;
        // Twice the lines one body holds, 100 for a body of 800 and lines of 16, so the row cannot
        // fit on one page wherever it starts.
        const int count = 2 * (probe->bodyBottom - probe->bodyTop) / probe->m_lineHeight;
        for (int i = 0; i < count; ++i)
            paragraphs << QStringLiteral("Zeile %1").arg(i);
        // At the top of a body the row starts at once and breaks inside; a fresh page would not hold more of it.
        QVERIFY(probe->printThreeColumnRows(probe->painter(), Title, textColumn({paragraphs.join('\n')}),
                                            textColumn({QStringLiteral("Kran")}), textColumn({QStringLiteral("x")})));
        const RecordingPaintDevice &recorder = *probe->recorder();
        QCOMPARE(recordedPage(recorder, QStringLiteral("Titel:")), 1);
        QCOMPARE(recordedPage(recorder, QStringLiteral("Zeile 0")), 1);
        QCOMPARE(recordedPage(recorder, QStringLiteral("Zeile %1").arg(count - 1)), 3);
        // The report's own page count has to agree with the page on which the last line was
        // recorded.
        QCOMPARE(probe->currentPage, 3);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
WL_TEST_MAIN(TestCWlPrintoutReportSections)
#include "tst_cwlprintoutreport_sections.moc"
