#include "diary/scriptprint/print/elements/layout.h"
#include "diary/scriptprint/print/output/fixed/fixedtextitem.h"
#include "diary/scriptprint/print/output/flow/flowfactories.h"
#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "diary/scriptprint/print/output/flow/flowimageitem.h"
#include "diary/scriptprint/print/output/flow/flowtextitem.h"
#include "diary/scriptprint/print/output/layoutoutput.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"
#include "tests/diary/scriptprint/flowrun.h"
#include "tests/diary/scriptprint/pageitems.h"
#include "tests/support/testmain.h"

using namespace print;
using output::flow::FlowFrame;
using output::flow::FlowTextItem;

namespace {

// Highlighted runs are drawn in "gelb".
struct Run : FlowRun
{
    Run() { manager.setHighlightColor("gelb"); }
};

// Both ends of a range are inclusive, so a single find of "ab" at the start reads "0-1". No ranges
// give an empty string, which is what the "not found" row expects.
QString rangesText(const std::vector<FlowTextItem::Range> &ranges)
{
    QStringList parts;
    for (const FlowTextItem::Range &range : ranges)
        parts << QStringLiteral("%1-%2").arg(range.first).arg(range.second);
    return parts.join(',');
}

} // namespace

// Running text broken into lines beside placed items, continued in the next frame, with the search text
// marked.
class TestFlowTextItem : public QObject
{
    Q_OBJECT

private slots:
    // A false result means that text is left over. The item cuts the placed lines off its own
    // content, so the same item has to be given the next frame to go on.
    void linesFillTheFrameWhileALineStaysAboveItsBottom()
    {
        Run run;
        auto text = output::flow::createText("f", "schwarz", "aaaa bbbb cccc dddd eeee ffff");
        // Three lines end at 1500: a frame ending there takes only two (the line must stay strictly above).
        FlowFrame frame(FlowRun::box(0, 0, 1000, 1500));
        QVERIFY(!text->layout(frame, run.page, run.manager, false));
        // "aaaa bbbb " with its blank is ten characters, 1000 units, just the frame's width. The
        // blank at the break stays on the upper line, hence the two blanks before the rectangle.
        QCOMPARE(PageItems::describe(run.page), (QStringList{"text aaaa bbbb  0,0-1000,500 schwarz",
                                                             "text cccc dddd  0,500-1000,1000 schwarz"}));
        QCOMPARE(frame.cursor(), 1000);
        QCOMPARE(text->content, QString("eeee ffff"));
        // Lines move the cursor only; bands come from boxes entered with place().
        QVERIFY(frame.bands().empty());

        // The rest starts at the top of the next frame.
        output::PageOutput next(run.manager, QString());
        FlowFrame second(FlowRun::box(0, 2000, 1000, 5000));
        // The last argument is the forced state, which an item gets after failing in the frame
        // before. Text that fits is laid out normally with it.
        QVERIFY(text->layout(second, next, run.manager, true));
        QCOMPARE(PageItems::describe(next), QStringList{"text eeee ffff 0,2000-1000,2500 schwarz"});
        QCOMPARE(second.cursor(), 2500);
    }

    // Shows which fixed item a flow text turns into once the whole pagination has run.
    void fixedTextsAreSingleLineTopAlignedWithoutVariables()
    {
        Run run;
        run.manager.createLayout("A", "A", "", "r")->createElement("r", "", FlowRun::box(0, 0, 5000, 5000));
        output::LayoutOutput *flow = run.manager.createOutputLayout("A");
        flow->addItem(output::flow::createTextRightAligned("f", "schwarz", "Seite ${page.cur}"));
        QVERIFY(run.manager.prepare());
        QCOMPARE(flow->pageCount(), 1u);

        const output::PageOutput &page = *flow->pages().front();
        // The page holds items by their base type; the cast gives null for another kind, so it is
        // verified before the fields are read.
        const auto *text = dynamic_cast<const output::fixed::FixedTextItem *>(page.items().front().get());
        QVERIFY(text);
        QCOMPARE(text->align, helper::ALIGN_RIGHT);
        QCOMPARE(text->valign, helper::VALIGN_TOP);
        QVERIFY(!text->useVars);
        QVERIFY(text->singleLine);
        // The rectangle spans the whole frame width although the text is only 17 characters long:
        // right alignment needs the full interval to work in.
        QCOMPARE(PageItems::rect(text->pos), QString("0,0-5000,500"));
        QVERIFY(run.manager.renderPage(0));
        // With useVars off the placeholder is drawn literally and not replaced by a page number.
        QVERIFY(run.backend.lastPass().contains("drawText Seite ${page.cur}"));
    }

    // Each line asks for the free interval at its own height, so the width may change from line to
    // line, and a height without any room is skipped.
    void linesTakeTheWidthBesidePlacedItems()
    {
        Run run;
        FlowFrame frame(FlowRun::box(0, 0, 1000, 5000));
        // Leaves 400 to 1000 free down to 800. The second line, 500 to 1000, still overlaps the
        // box and is narrowed as well.
        frame.place(FlowRun::box(0, 0, 400, 800)); // beside the first two lines
        frame.place(FlowRun::box(0, 1000, 1000, 1500)); // covers the third line completely
        auto text = output::flow::createText("f", "schwarz", "aaaaa bbbbb ccccc ddddd");
        QVERIFY(text->layout(frame, run.page, run.manager, false));
        // 600 units hold six characters, so "aaaaa " and "bbbbb " take a line each. From 1000 to
        // 1500 nothing is free, and "ccccc " starts at 1500; adding "ddddd" would make 11
        // characters where ten fit.
        QCOMPARE(PageItems::describe(run.page), (QStringList{"text aaaaa  400,0-1000,500 schwarz",
                                                             "text bbbbb  400,500-1000,1000 schwarz",
                                                             "text ccccc  0,1500-1000,2000 schwarz",
                                                             "text ddddd 0,2000-1000,2500 schwarz"}));
        QCOMPARE(frame.cursor(), 2500);
        QCOMPARE(frame.bands().size(), std::size_t(2));
    }

    // The line feed stays in the text of the line it ends, and blanks directly after it go with
    // that line too, so "cd" starts without indentation. A line feed alone still takes a full line
    // height, here 1000 to 1500.
    void lineFeedsEndLines()
    {
        Run run;
        FlowFrame frame(FlowRun::box(0, 0, 5000, 5000));
        auto text = output::flow::createText("f", "schwarz", "ab\n  cd\n\nef");
        QVERIFY(text->layout(frame, run.page, run.manager, false));
        QCOMPARE(PageItems::describe(run.page),
                 (QStringList{"text ab\n   0,0-5000,500 schwarz", "text cd\n 0,500-5000,1000 schwarz",
                              "text \n 0,1000-5000,1500 schwarz", "text ef 0,1500-5000,2000 schwarz"}));
    }

    void emptyTextAndUnknownFont()
    {
        Run run;
        FlowFrame frame(FlowRun::box(0, 0, 1000, 5000));
        // Empty text counts as finished: true, without an item and without moving the cursor.
        QVERIFY(output::flow::createText("f", "schwarz", QString())->layout(frame, run.page, run.manager, false));
        QCOMPARE(frame.cursor(), 0);
        QVERIFY(run.page.items().empty());

        auto unknown = output::flow::createText("nicht da", "schwarz", "Text");
        // Without its font the text cannot be measured. Forcing does not help, and the content
        // must stay whole since nothing was placed.
        QVERIFY(!unknown->layout(frame, run.page, run.manager, false));
        QVERIFY(!unknown->layout(frame, run.page, run.manager, true));
        QCOMPARE(unknown->content, QString("Text"));
        QCOMPARE(frame.cursor(), 0);
    }

    // Items that can never be placed end the pagination with a failure instead of adding pages for ever.
    void unplaceableItemsEndThePagination()
    {
        // The text fails for its unregistered font, the image for "fehlt.png"; both have to end
        // the same way.
        for (bool image : {false, true}) {
            Run run;
            run.manager.createLayout("A", "A", "", "r")->createElement("r", "", FlowRun::box(0, 0, 5000, 5000));
            output::LayoutOutput *flow = run.manager.createOutputLayout("A");
            if (image)
                flow->addItem(output::flow::createExternalImage(helper::POSITION_LEFT, helper::FITTING_AUTO,
                                                                helper::Scale(helper::UNIT_PERCENT, 50),
                                                                helper::Scale(), "fehlt.png"));
            else
                flow->addItem(output::flow::createText("nicht da", "schwarz", "Text"));
            QVERIFY(!run.manager.prepare());
            QVERIFY(flow->pageCount() <= 2);
            // The failing item is not dropped but stays in the queue.
            QCOMPARE(flow->itemCount(), std::size_t(1));
        }
    }

    void highlightSearch_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<QString>("ranges");

        // "bb" is found at 0, 1 and 2. Finds that share characters become one range, 0-3, whereas
        // "abab" below gives two, as 0-1 and 2-3 only touch.
        QTest::newRow("overlapping finds merge") << "bbbb" << "bb" << false << false << "0-3";
        QTest::newRow("three letters") << "bbb" << "bb" << false << false << "0-2";
        QTest::newRow("adjacent finds stay apart") << "abab" << "ab" << false << false << "0-1,2-3";
        QTest::newRow("capitals folded") << "Wand WAND wand" << "wand" << false << false << "0-3,5-8,10-13";
        QTest::newRow("search text folded") << "wand" << "WAND" << false << false << "0-3";
        // "Ä" and "ä" count as different characters, so the first word does not match and only the
        // one at 6 to 10 is found.
        QTest::newRow("only A to Z folded") << QString::fromUtf8("ÄRGER ärger") << QString::fromUtf8("ärger")
                                            << false << false << "6-10";
        QTest::newRow("case sensitive") << "Wand wand" << "wand" << true << false << "5-8";
        // A full stop or the end of the text bounds a word; the letters around the find in
        // "wandlung" and "seitenwand" do not.
        QTest::newRow("whole word") << "wand. wandlung seitenwand Wand wand" << "wand" << false << true
                                    << "0-3,31-34";
        // The digit after the first "wand" makes it part of a longer word, while brackets are word
        // edges: 7-10 remains.
        QTest::newRow("digits join words") << "wand1 (wand)" << "wand" << false << true << "7-10";
        QTest::newRow("not found") << "Decke" << "wand" << false << false << "";
    }

    void highlightSearch()
    {
        QFETCH(QString, content);
        QFETCH(QString, search);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, wholeWord);
        QFETCH(QString, ranges);

        Run run;
        // The search settings have to be in the manager before the first layout() call, because
        // the search runs there.
        run.manager.setHighlightText(search);
        run.manager.setHighlightCaseSensitive(caseSensitive);
        run.manager.setHighlightWholeWord(wholeWord);
        auto text = output::flow::createText("f", "schwarz", content);
        // A frame lower than a line: the search runs, nothing is consumed.
        FlowFrame frame(FlowRun::box(0, 0, 10000, 400));
        // 400 is less than the line height of 500, so no line is placed and the ranges still refer
        // to the whole content.
        QVERIFY(!text->layout(frame, run.page, run.manager, false));
        QVERIFY(text->searched);
        QCOMPARE(rangesText(text->ranges), ranges);

        // Searched once: a changed search text does not count any more.
        run.manager.setHighlightText("x");
        // Searching again would replace the ranges by those for "x"; the searched flag prevents
        // it.
        text->layout(frame, run.page, run.manager, false);
        QCOMPARE(rangesText(text->ranges), ranges);
    }

    // The find "a bb" covers characters 5 to 8 and crosses a line break, so it has to be split
    // into "a " on the second line and "bb" on the third. The ranges must still hit after earlier
    // lines are consumed.
    void highlightedRunsAcrossLines()
    {
        Run run;
        run.manager.setHighlightText("a bb");
        FlowFrame frame(FlowRun::box(0, 0, 500, 5000));
        auto text = output::flow::createTextRightAligned("f", "schwarz", "xx aaa bbbb cc");
        QVERIFY(text->layout(frame, run.page, run.manager, false));
        // Runs are laid out from the interval's left edge, each as wide as its text.
        QCOMPARE(PageItems::describe(run.page), (QStringList{"text xx  0,0-300,500 schwarz",
                                                             "text aa 0,500-200,1000 schwarz",
                                                             "text a  200,500-400,1000 gelb",
                                                             "text bb 0,1000-200,1500 gelb",
                                                             "text bb  200,1000-500,1500 schwarz",
                                                             "text cc 0,1500-200,2000 schwarz"}));
    }

    void unmarkedTextIgnoresTheSearch()
    {
        Run run;
        run.manager.setHighlightText("aa");
        FlowFrame frame(FlowRun::box(0, 0, 1000, 5000));
        auto text = output::flow::createText("f", "schwarz", "aa bb");
        // Has to be set before layout(), which would otherwise search and mark "aa".
        text->highlightable = false;
        QVERIFY(text->layout(frame, run.page, run.manager, false));
        QVERIFY(!text->searched);
        // One item over the full interval, 0 to 1000, not runs as wide as their text as in the
        // highlighted case.
        QCOMPARE(PageItems::describe(run.page), QStringList{"text aa bb 0,0-1000,500 schwarz"});
    }
};

// The class uses Q_OBJECT inside a source file, so the moc output has to be included here, after
// the class.
WL_TEST_MAIN(TestFlowTextItem)
#include "tst_flowtextitem.moc"
