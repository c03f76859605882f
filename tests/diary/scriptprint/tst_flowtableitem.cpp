/*
 * Builds tables of text cells and checks where the cells, lines and bands end up. Most tests call
 * layout once on a single frame and compare the page as strings. The continuation test instead
 * gives the table to a layout output and lets the manager's prepare run it over two pages, since
 * there the unfinished cells must carry on and the finished ones must not be repeated. The helper
 * table adds columns, then rows, then items, the order the building rules demand.
 */
#include "diary/scriptprint/print/elements/layout.h"
#include "diary/scriptprint/print/output/fixed/fixedlineitem.h"
#include "diary/scriptprint/print/output/flow/flowfactories.h"
#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "diary/scriptprint/print/output/flow/flowtableitem.h"
#include "diary/scriptprint/print/output/flow/flowtextitem.h"
#include "diary/scriptprint/print/output/layoutoutput.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"
#include "tests/diary/scriptprint/flowrun.h"
#include "tests/diary/scriptprint/fakeflowitem.h"
#include "tests/diary/scriptprint/pageitems.h"
#include "tests/support/testmain.h"

#include <QRegularExpression>

using namespace print;
using helper::Scale;
using output::flow::FlowFrame;
using output::flow::FlowTableItem;

namespace {

Scale percent(int value)
{
    return Scale(helper::UNIT_PERCENT, value);
}

// A table of the given column percentages with one row of cell texts per entry.
std::unique_ptr<FlowTableItem> table(helper::Placement position, int widthPercent, const QVector<int> &columns,
                                     const QVector<QStringList> &rows)
{
    auto made = output::flow::createTable(position, percent(widthPercent));
    // Columns come first because addColumn refuses once a row exists.
    for (int column : columns)
        made->addColumn(percent(column));
    for (const QStringList &row : rows) {
        made->addRow();
        // addItem puts the item into the row added last, so each row is filled before the next one
        // is begun.
        for (int cell = 0; cell < row.size(); ++cell)
            made->addItem(cell, output::flow::createText("f", "schwarz", row.at(cell)));
    }
    return made;
}

} // namespace

// Rows of cells laid out cell by cell, with scaled columns, spacing and lines, continued in the next frame.
class TestFlowTableItem : public QObject
{
    Q_OBJECT

private slots:
    void buildingRefusals()
    {
        FlowTableItem made;
        // A row gets its cells from the columns, so without columns there is nothing to create.
        QVERIFY(!made.addRow());
        std::unique_ptr<output::flow::FlowItemBase> item = output::flow::createText("f", "schwarz", "x");
        // std::move is just a cast; the pointer is emptied when addItem really takes the item.
        // That is why the same variable can be offered again after each refusal below.
        QVERIFY(!made.addItem(0, std::move(item)));
        QVERIFY(item); // refused items stay with the caller

        QVERIFY(made.addColumn(percent(50)));
        QVERIFY(made.addColumn(percent(50)));
        // Columns alone are not enough: an item needs a row to go into.
        QVERIFY(!made.addItem(0, std::move(item)));
        QVERIFY(made.addRow());
        // The new row has one cell list per column. Adding a column later would leave it one cell
        // short, so the next call is refused and the sizes stay equal.
        QCOMPARE(made.rows.back().size(), std::size_t(2));
        QVERIFY(!made.addColumn(percent(10)));
        QCOMPARE(made.columns.size(), std::size_t(2));
        // Runs parallel to columns, and the refused column must not have lengthened it either.
        QCOMPARE(made.columnFailed.size(), std::size_t(2));
        // Valid cells are 0 and 1. Both the first index past the end and a negative one are
        // refused without taking the item.
        QVERIFY(!made.addItem(2, std::move(item)));
        QVERIFY(!made.addItem(-1, std::move(item)));
        QVERIFY(item);
        QVERIFY(made.addItem(1, std::move(item)));
        QVERIFY(!item);
        QCOMPARE(made.rows.back()[1].size(), std::size_t(1));
    }

    void tableWithoutRowsPlacesAnEmptyBand()
    {
        FlowRun run;
        FlowFrame frame(FlowRun::box(0, 0, 12000, 5000));
        frame.setCursor(700);
        auto empty = table(helper::POSITION_LEFT, 100, {50, 50}, {});
        // Lines belong to rows, so even with the border switched on nothing is drawn.
        empty->setDrawBorder(true);
        QVERIFY(empty->layout(frame, run.page, run.manager, false));
        QVERIFY(run.page.items().empty());
        QCOMPARE(frame.bands().size(), std::size_t(1));
        // The band begins and ends at the cursor, so the table succeeds without using any height.
        QCOMPARE(frame.bands().front().top, 700);
        QCOMPARE(frame.bands().front().bottom, 700);
        QCOMPARE(frame.cursor(), 700);
    }

    void columnsAndExtent_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("widthPercent");
        QTest::addColumn<QVector<int>>("columns");
        QTest::addColumn<QStringList>("cells");

        // The frame is 12000 wide; each cell's text spans its cell.
        QTest::newRow("25 and 75") << int(helper::POSITION_LEFT) << 100 << QVector<int>{25, 75}
                                   << QStringList{"0,0-3000,500", "3000,0-12000,500"};
        // Together 140 percent, so each column gets 70 / 140 of 12000, which is 6000.
        QTest::newRow("70 and 70 scaled to the table") << int(helper::POSITION_LEFT) << 100 << QVector<int>{70, 70}
                                                       << QStringList{"0,0-6000,500", "6000,0-12000,500"};
        // A sum below 100 percent is not stretched: 2400 and 3600 end at 6000 and leave the rest
        // of the table empty.
        QTest::newRow("narrower columns stay") << int(helper::POSITION_LEFT) << 100 << QVector<int>{20, 30}
                                               << QStringList{"0,0-2400,500", "2400,0-6000,500"};
        // Column percentages refer to the table and not to the frame: the table is 6000 wide from
        // 3000 on, and half of that is 3000.
        QTest::newRow("centred half") << int(helper::POSITION_CENTER) << 50 << QVector<int>{50, 50}
                                      << QStringList{"3000,0-6000,500", "6000,0-9000,500"};
        QTest::newRow("right half") << int(helper::POSITION_RIGHT) << 50 << QVector<int>{50, 50}
                                    << QStringList{"6000,0-9000,500", "9000,0-12000,500"};
        // 150 percent would be 18000; the table is held to the frame's 12000 before the columns
        // are shared out.
        QTest::newRow("wider than the frame, clamped") << int(helper::POSITION_CENTER) << 150 << QVector<int>{50, 50}
                                                       << QStringList{"0,0-6000,500", "6000,0-12000,500"};
    }

    void columnsAndExtent()
    {
        QFETCH(int, position);
        QFETCH(int, widthPercent);
        QFETCH(QVector<int>, columns);
        QFETCH(QStringList, cells);

        FlowRun run;
        FlowFrame frame(FlowRun::box(0, 0, 12000, 5000));
        auto made = table(helper::Placement(position), widthPercent, columns, {{"a", "b"}});
        // Both texts are short, so the row is one line of 500 high and the band ends there.
        QVERIFY(made->layout(frame, run.page, run.manager, false));
        QCOMPARE(PageItems::describe(run.page), (QStringList{"text a " + cells.at(0) + " schwarz",
                                                             "text b " + cells.at(1) + " schwarz"}));
        // The table is one band; the cursor stays.
        QCOMPARE(frame.bands().size(), std::size_t(1));
        QCOMPARE(frame.bands().front().bottom, 500);
        QCOMPARE(frame.cursor(), 0);
    }

    void lines_data()
    {
        QTest::addColumn<bool>("drawBorder");
        QTest::addColumn<bool>("drawCellBorder");
        QTest::addColumn<QStringList>("lines");

        // Two rows of one line each; verticals are drawn again, longer, after every row.
        QTest::newRow("border") << true << false
                                << QStringList{"line 1000,200-1000,700", "line 4000,200-4000,700",
                                               "line 13000,200-13000,700", "line 1000,700-13000,700",
                                               "line 1000,200-1000,1200", "line 4000,200-4000,1200",
                                               "line 13000,200-13000,1200"};
        // Just the inner lines: the column boundary at 1000 + 25 percent of 12000 = 4000, and the
        // row boundary at 700. The border setting adds the outer verticals at 1000 and 13000 to
        // these, so "both" expects the same list as "border". None of the lists has a horizontal
        // at the table's top, 200, or at its bottom, 1200.
        QTest::newRow("cell border") << false << true
                                     << QStringList{"line 4000,200-4000,700", "line 1000,700-13000,700",
                                                    "line 4000,200-4000,1200"};
        QTest::newRow("both") << true << true
                              << QStringList{"line 1000,200-1000,700", "line 4000,200-4000,700",
                                             "line 13000,200-13000,700", "line 1000,700-13000,700",
                                             "line 1000,200-1000,1200", "line 4000,200-4000,1200",
                                             "line 13000,200-13000,1200"};
        QTest::newRow("none") << false << false << QStringList();
    }

    void lines()
    {
        QFETCH(bool, drawBorder);
        QFETCH(bool, drawCellBorder);
        QFETCH(QStringList, lines);

        FlowRun run;
        // 120 mm wide, starting 10 mm from the page's left edge.
        FlowFrame frame(FlowRun::box(1000, 200, 13000, 5000));
        auto made = table(helper::POSITION_LEFT, 100, {25, 75}, {{"a", "b"}, {"c", "d"}});
        made->setDrawBorder(drawBorder);
        made->setDrawCellBorder(drawCellBorder);
        made->setBorder({"grau", Scale(helper::UNIT_MILLIMETRE, 1)});
        QVERIFY(made->layout(frame, run.page, run.manager, false));
        // The cell texts are left out but the drawing order is kept, which matters because the row
        // boundary comes between the verticals of the two rows.
        QStringList drawn = PageItems::describe(run.page).filter(QRegularExpression("^line"));
        QCOMPARE(drawn, lines);
        for (const auto &item : run.page.items()) {
            // Colour and thickness do not appear in the described strings, so they are read from
            // the items themselves.
            if (const auto *line = dynamic_cast<const output::fixed::FixedLineItem *>(item.get())) {
                QCOMPARE(line->color, QString("grau"));
                QCOMPARE(line->thickness, Scale(helper::UNIT_MILLIMETRE, 1));
            }
        }
    }

    void cellSpacingInsetsEveryCell()
    {
        FlowRun run;
        FlowFrame frame(FlowRun::box(0, 0, 12000, 5000));
        auto made = table(helper::POSITION_LEFT, 100, {50, 50}, {{"a", "b"}, {"c", "d"}});
        // 2 mm are 200 units on each side. The first cell, 0 to 6000, gives its text 200 to 5800,
        // and the row is 200 + 500 + 200 = 900 high. The second row starts at 900, so its text
        // starts at 1100.
        made->setCellSpacing(helper::Position(helper::UNIT_MILLIMETRE, 2, 2, 2, 2));
        QVERIFY(made->layout(frame, run.page, run.manager, false));
        QCOMPARE(PageItems::describe(run.page),
                 (QStringList{"text a 200,200-5800,700 schwarz", "text b 6200,200-11800,700 schwarz",
                              "text c 200,1100-5800,1600 schwarz", "text d 6200,1100-11800,1600 schwarz"}));
        // Each row is 400 higher than its line.
        QCOMPARE(frame.bands().front().bottom, 1800);
    }

    void longCellContinuesInTheNextFrame()
    {
        FlowRun run;
        QVector<FakeFlowItem::Placed> placed;
        QVector<bool> forced;
        // Frames of three lines.
        run.manager.createLayout("A", "A", "", "r")->createElement("r", "", FlowRun::box(0, 0, 12000, 1600));
        // The table runs through this output so that prepare supplies the frames; the height of
        // 1600 holds three lines of 500 and leaves 100 unused.
        output::LayoutOutput *flow = run.manager.createOutputLayout("A");
        auto made = table(helper::POSITION_LEFT, 100, {25, 75}, {{"kurz", "1\n2\n3\n4\n5"}, {"x", "y"}});
        // A box that needs the forced state: refused in the first frame, placed in the next.
        auto late = std::make_unique<FakeFlowItem>(FakeFlowItem::NeedsForce, "spaet");
        // Relative to the cell and not to the table: the box is later found 3000 wide, the width
        // of the first column.
        late->width = percent(100);
        late->height = Scale(helper::UNIT_HIMETRIC, 100);
        late->placed = &placed;
        late->forcedFlags = &forced;
        // Goes behind the text "kurz" in the same cell, so the cell is only partly done when the
        // box is refused.
        made->rows.front()[0].push_back(std::move(late));
        // The output owns the table from here on, and made is empty.
        flow->addItem(std::move(made));

        QVERIFY(run.manager.prepare());
        QCOMPARE(flow->pageCount(), 2u);
        QCOMPARE(PageItems::describe(*flow->pages().at(0)),
                 (QStringList{"text kurz 0,0-3000,500 schwarz", "text 1\n 3000,0-12000,500 schwarz",
                              "text 2\n 3000,500-12000,1000 schwarz", "text 3\n 3000,1000-12000,1500 schwarz"}));
        // The first cell's text is done; its box comes with the forced state, the second cell goes on.
        QCOMPARE(PageItems::describe(*flow->pages().at(1)),
                 (QStringList{"text spaet 0,0-3000,100 schwarz", "text 4\n 3000,0-12000,500 schwarz",
                              "text 5 3000,500-12000,1000 schwarz", "text x 0,1000-3000,1500 schwarz",
                              "text y 3000,1000-12000,1500 schwarz"}));
        // The box is asked once per frame, and the forced flag is set on the second attempt. Any
        // further entry would mean that a finished item had been laid out again.
        QCOMPARE(forced, (QVector<bool>{false, true}));
    }

    void cellsKeepOutOfItemsBesideTheTable()
    {
        FlowRun run;
        FlowFrame frame(FlowRun::box(0, 0, 12000, 5000));
        // Lies over the left part of the area that the table is going to use.
        frame.place(FlowRun::box(0, 0, 2000, 700));
        auto made = table(helper::POSITION_LEFT, 100, {50, 50}, {{"aa bb", "c"}});
        // The table is not moved below the box. The first cell still ends at 6000, but its text
        // starts at 2000, where the box ends. At 100 per character "aa bb" needs 500, so it stays
        // on one line, and the second cell is unaffected.
        QVERIFY(made->layout(frame, run.page, run.manager, false));
        QCOMPARE(PageItems::describe(run.page),
                 (QStringList{"text aa bb 2000,0-6000,500 schwarz", "text c 6000,0-12000,500 schwarz"}));
    }
};

// As Q_OBJECT is used in this source file, its moc output has to be included after the class.
WL_TEST_MAIN(TestFlowTableItem)
#include "tst_flowtableitem.moc"
