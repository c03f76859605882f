/*
 * Pours queues of flow items through frames and layouts and checks where the pieces land, how many
 * pages arise and when the pagination gives up. A test registers layouts with a PrintManager,
 * opens an output for the first one, adds items and calls prepare(); an item that does not fit is
 * offered the next frame, then the next page, now in the forced state. Most items are fakes that
 * report each placement and each forced flag to two lists of the test object, emptied before every
 * test. The last test uses real texts and tables to check that a heading stays with its first
 * line.
 */
#include "diary/scriptprint/print/elements/layout.h"
#include "diary/scriptprint/print/output/flow/flowfactories.h"
#include "diary/scriptprint/print/output/flow/flownewspaceitem.h"
#include "diary/scriptprint/print/output/flow/flowtableitem.h"
#include "diary/scriptprint/print/output/flow/flowtextitem.h"
#include "diary/scriptprint/print/output/layoutoutput.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"
#include "tests/diary/scriptprint/fakebackend.h"
#include "tests/diary/scriptprint/fakeflowitem.h"
#include "tests/diary/scriptprint/pageitems.h"
#include "tests/support/testmain.h"

using namespace print;
using helper::Position;
using helper::Scale;

namespace {
// A frame rectangle in millimetres: left, top, right, bottom.
Position millimetres(int left, int top, int right, int bottom)
{
    // The constructor takes left, bottom, right, top; the swap here lets the tests write
    // rectangles in reading order.
    return Position(helper::UNIT_MILLIMETRE, left, bottom, right, top);
}

// The same order in hundredths of a millimetre, the unit in which placements are reported: 15 mm
// read 1500.
Position device(int left, int top, int right, int bottom)
{
    return Position(helper::UNIT_HIMETRIC, left, bottom, right, top);
}
} // namespace

// Pouring flow items through the frames of a layout chain, page after page.
class TestLayoutOutput : public QObject
{
    Q_OBJECT

    QVector<FakeFlowItem::Placed> m_placed;
    // One entry for every attempt to lay an item out, failed ones included, so it can be longer
    // than m_placed.
    QVector<bool> m_forced;

    // A full-width box of the height in millimetres, reporting to this test.
    std::unique_ptr<FakeFlowItem> box(const QString &label, int heightMm,
                                      helper::Placement position = helper::POSITION_LEFT, int widthPercent = 100)
    {
        std::unique_ptr<FakeFlowItem> item(FakeFlowItem::box(label, position, Scale(helper::UNIT_PERCENT, widthPercent),
                                                             Scale(helper::UNIT_MILLIMETRE, heightMm)));
        watch(*item);
        return item;
    }

    // For the kinds other than plain boxes: 10 mm high and full width unless the test changes it.
    std::unique_ptr<FakeFlowItem> item(FakeFlowItem::Kind kind, const QString &label)
    {
        auto made = std::make_unique<FakeFlowItem>(kind, label);
        made->height = Scale(helper::UNIT_MILLIMETRE, 10);
        made->width = Scale(helper::UNIT_PERCENT, 100);
        watch(*made);
        return made;
    }

    // The item keeps pointers to the lists of this object, which outlive it because the managers
    // are local to the tests. Items made without this call would leave no trace here.
    void watch(FakeFlowItem &item)
    {
        item.placed = &m_placed;
        item.forcedFlags = &m_forced;
    }

    // Page index of every piece placed, in order.
    static QVector<int> pagesOf(const output::LayoutOutput &flow, const QVector<FakeFlowItem::Placed> &placed)
    {
        QVector<int> pages;
        for (const FakeFlowItem::Placed &piece : placed) {
            int index = 0;
            // Pages are told apart by address. The search ends only at a match, so every piece
            // must lie on a page of this very flow.
            while (flow.pages().at(index).get() != piece.page)
                ++index;
            pages << index;
        }
        return pages;
    }

    // Needed before anything is measured or drawn as text; plain boxes are laid out without it.
    static void registerFont(PrintManager &manager)
    {
        manager.createFont("f", "Arial", Scale(helper::UNIT_POINT, 10), false, false);
    }

private slots:
    // Qt Test calls this before every test function and every data row. The lists belong to the
    // one test object, so pieces of an earlier run would otherwise shift the indices.
    void init()
    {
        m_placed.clear();
        m_forced.clear();
    }

    // Within a page the frames follow each other by element name, and after the last one the
    // layout's next name decides the following page.
    void firstLayoutThenItsNext()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        elements::Layout *first = manager.createLayout("A", "B", "", "a1");
        first->createElement("a1", "a2", millimetres(0, 0, 100, 20));
        first->createElement("a2", "", millimetres(0, 30, 100, 50));
        // Exactly as high as an item, 10 to 25 mm: a box may touch the frame's bottom, unlike a
        // line of text. B names itself as next and so repeats as long as items are left.
        manager.createLayout("B", "B", "", "b1")->createElement("b1", "", millimetres(0, 10, 100, 25));
        output::LayoutOutput *flow = manager.createOutputLayout("A");
        for (const QString label : {"1", "2", "3", "4", "5"})
            flow->addItem(box(label, 15));

        QVERIFY(manager.prepare());
        QCOMPARE(flow->pageCount(), 4u);
        QCOMPARE(flow->itemCount(), std::size_t(0));
        // Frames a1 and a2 are 20 mm high and take one 15 mm box each, so items 1 and 2 share page
        // 0. Items 3, 4 and 5 get a page of layout B each.
        QCOMPARE(pagesOf(*flow, m_placed), (QVector<int>{0, 0, 1, 2, 3}));
        // Frames converted to device units at use: a1, a2, then b1 on every further page.
        QCOMPARE(m_placed.at(0).rect, device(0, 0, 10000, 1500));
        QCOMPARE(m_placed.at(1).rect, device(0, 3000, 10000, 4500));
        QCOMPARE(m_placed.at(2).rect, device(0, 1000, 10000, 2500));
        QCOMPARE(m_placed.at(4).rect, device(0, 1000, 10000, 2500));

        // Rendering page n of the output draws that generated page; a second prepare adds nothing.
        registerFont(manager);
        // The queue is empty by now, so there is nothing left to paginate.
        QVERIFY(manager.prepare());
        QCOMPARE(flow->pageCount(), 4u);
        // Page numbers start at 0: page 2 holds item 4, and with four pages the number 4 is
        // already out of range.
        QVERIFY(flow->renderPage(2));
        QCOMPARE(backend.calls.last(), QString("drawText 4"));
        QVERIFY(!flow->renderPage(4));
    }

    // Order comes before filling gaps: once an item moves on to the next frame, the items behind
    // it may not go back to the room it left.
    void anItemTooTallForAFrameTakesTheFollowingItemsAlong()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        elements::Layout *first = manager.createLayout("A", "A", "", "a1");
        first->createElement("a1", "a2", millimetres(0, 0, 100, 20));
        first->createElement("a2", "", millimetres(0, 30, 100, 80));
        output::LayoutOutput *flow = manager.createOutputLayout("A");
        flow->addItem(box("klein", 10));
        // After "klein" 10 of the 20 mm in a1 are left, so 30 mm fail there; a2 offers 50.
        flow->addItem(box("gross", 30));
        flow->addItem(box("passte noch in a1", 5));

        QVERIFY(manager.prepare());
        QCOMPARE(flow->pageCount(), 1u);
        QCOMPARE(m_placed.at(0).rect, device(0, 0, 10000, 1000));
        QCOMPARE(m_placed.at(1).rect, device(0, 3000, 10000, 6000));
        QCOMPARE(m_placed.at(2).rect, device(0, 6000, 10000, 6500));
        // The tall item was told in a2 that it had failed before; the next one starts unforced.
        QCOMPARE(m_forced, (QVector<bool>{false, false, true, false}));
    }

    // A box goes to the highest place where its width is free. The halves at the left and right do
    // not overlap and share the top edge; the centred one, 2500 to 7500, would cut into both and
    // starts below them at 2000.
    void boxesSideBySideAndBelow()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        manager.createLayout("A", "A", "", "r")->createElement("r", "", millimetres(0, 0, 100, 200));
        output::LayoutOutput *flow = manager.createOutputLayout("A");
        flow->addItem(box("links", 20, helper::POSITION_LEFT, 50));
        flow->addItem(box("rechts", 20, helper::POSITION_RIGHT, 50));
        flow->addItem(box("mitte", 30, helper::POSITION_CENTER, 50));

        QVERIFY(manager.prepare());
        QCOMPARE(m_placed.size(), 3);
        QCOMPARE(m_placed.at(0).rect, device(0, 0, 5000, 2000));
        QCOMPARE(m_placed.at(1).rect, device(5000, 0, 10000, 2000));
        QCOMPARE(m_placed.at(2).rect, device(2500, 2000, 7500, 5000));
    }

    // An unknown first layout does no harm while the queue is empty: prepare() succeeds and adds
    // no page.
    void emptyFlow()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        output::LayoutOutput *flow = manager.createOutputLayout("nirgends");
        QVERIFY(manager.prepare());
        QCOMPARE(flow->pageCount(), 0u);
        QCOMPARE(manager.pageCount(), 0u);
    }

    void templateUnderEveryGeneratedPage()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        registerFont(manager);
        manager.createPage("kopf")->createText(millimetres(0, 0, 100, 10), "f", "schwarz", helper::ALIGN_LEFT,
                                               helper::VALIGN_TOP, "Seite ${page.cur}/${page.count}", true, true);
        manager.createLayout("A", "A", "kopf", "r")->createElement("r", "", millimetres(0, 20, 100, 40));
        output::LayoutOutput *flow = manager.createOutputLayout("A");
        flow->addItem(box("eins", 20));
        flow->addItem(box("zwei", 20));

        QVERIFY(manager.prepare());
        QCOMPARE(flow->pageCount(), 2u);
        // The generated page carries only the name of its template.
        QCOMPARE(flow->pages().at(1)->referencePage(), QString("kopf"));
        QVERIFY(manager.renderPage(1));
        // The template is drawn first, so the flow's content lies on top of it. Page index 1 is
        // shown as 2, and the count comes from the finished pagination.
        QCOMPARE(backend.lastPass(), (QStringList{"drawText Seite 2/2", "drawText zwei", "endPass"}));
    }

    // Names nobody registered end the flow, or the page's frame chain, without a crash.
    void unknownNames_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("pageTemplate");
        QTest::addColumn<QString>("nextFrame");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<unsigned>("pages");
        QTest::addColumn<int>("left");

        // Without a first layout not even one page is made, and both items stay queued.
        QTest::newRow("first layout") << "Tippfehler" << "A" << "" << "" << false << 0u << 2;
        // The frame is as high as one item: "eins" fills page 0, and "zwei" has nowhere to go once
        // the next layout is not found.
        QTest::newRow("next layout") << "A" << "Tippfehler" << "" << "" << false << 1u << 1;
        QTest::newRow("page template") << "A" << "A" << "Tippfehler" << "" << false << 1u << 1;
        // The frame chain of each page ends at the unknown frame; the next page goes on.
        QTest::newRow("next frame") << "A" << "A" << "" << "Tippfehler" << true << 2u << 0;
    }

    void unknownNames()
    {
        QFETCH(QString, first);
        QFETCH(QString, next);
        QFETCH(QString, pageTemplate);
        QFETCH(QString, nextFrame);
        QFETCH(bool, prepared);
        QFETCH(unsigned, pages);
        QFETCH(int, left);
        FakeBackend backend;
        PrintManager manager(backend);
        manager.createLayout("A", next, pageTemplate, "r")->createElement("r", nextFrame, millimetres(0, 0, 100, 20));
        output::LayoutOutput *flow = manager.createOutputLayout(first);
        flow->addItem(box("eins", 20));
        flow->addItem(box("zwei", 20));

        // Whatever could be placed before the unknown name was reached remains, as the page and
        // item counts show.
        QCOMPARE(manager.prepare(), prepared);
        QCOMPARE(flow->pageCount(), pages);
        QCOMPARE(flow->itemCount(), std::size_t(left));
        // The page exists and is counted, but drawing it fails because its template cannot be
        // found.
        if (!pageTemplate.isEmpty())
            QVERIFY(!manager.renderPage(0));
    }

    // Flows that would add pages for ever end with false; the pages made so far stay.
    void flowWithoutProgress_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("chain");
        QTest::addColumn<unsigned>("pages");

        // The chain A → B → A... or A → A; the item never fits, or no page takes flow at all.
        QTest::newRow("frame lower than a line") << int(FakeFlowItem::Lines) << "r" << "A" << 2u;
        QTest::newRow("frame lower than a line, two layouts") << int(FakeFlowItem::Lines) << "r" << "B" << 3u;
        // No frame means that not even "davor" is placed, so the first page is already the one in
        // vain.
        QTest::newRow("no start element") << int(FakeFlowItem::Lines) << "" << "A" << 1u;
        QTest::newRow("item too tall even forced") << int(FakeFlowItem::Box) << "r" << "A" << 2u;
        // The frame names itself as its successor, a loop inside a single page that has to end as
        // well.
        QTest::newRow("frame chain back to itself") << int(FakeFlowItem::Box) << "r" << "self" << 2u;
    }

    void flowWithoutProgress()
    {
        QFETCH(int, kind);
        QFETCH(QString, start);
        QFETCH(QString, chain);
        QFETCH(unsigned, pages);
        FakeBackend backend;
        PrintManager manager(backend);
        registerFont(manager);
        // 4 mm are lower than one line (5 mm) and than the 10 mm item.
        const QString next = chain == "B" ? "B" : "A";
        const QString nextFrame = chain == "self" ? "r" : "";
        manager.createLayout("A", next, "", start)->createElement("r", nextFrame, millimetres(0, 0, 100, 4));
        manager.createLayout("B", "A", "", start)->createElement("r", "", millimetres(0, 0, 100, 4));
        output::LayoutOutput *flow = manager.createOutputLayout("A");
        // Zero height fits any frame, so this item is gone before the stuck one is reached.
        flow->addItem(box("davor", 0));
        auto stuck = item(FakeFlowItem::Kind(kind), "hakt");
        stuck->lines = 3;
        flow->addItem(std::move(stuck));

        QVERIFY(!manager.prepare());
        QCOMPARE(flow->pageCount(), pages);
        // The stuck item stays in the queue, together with "davor" where there was no frame to
        // start in.
        QCOMPARE(flow->itemCount(), std::size_t(start.isEmpty() ? 2 : 1));
    }

    // A repeated layout alone must not end the flow. Pages 1 to 3 all use B and begin with a
    // forced item, but each of them places something.
    void progressInTheForcedStateGoesOn()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        manager.createLayout("A", "B", "", "a1")->createElement("a1", "", millimetres(0, 0, 100, 20));
        manager.createLayout("B", "B", "", "b1")->createElement("b1", "", millimetres(0, 0, 100, 20));
        output::LayoutOutput *flow = manager.createOutputLayout("A");
        flow->addItem(box("eins", 20));
        // Each of these fails unforced on a full page and is placed forced on the next one.
        flow->addItem(item(FakeFlowItem::NeedsForce, "zwei"));
        flow->addItem(item(FakeFlowItem::NeedsForce, "drei"));
        flow->addItem(item(FakeFlowItem::NeedsForce, "vier"));

        QVERIFY(manager.prepare());
        QCOMPARE(flow->pageCount(), 4u);
        QCOMPARE(pagesOf(*flow, m_placed), (QVector<int>{0, 1, 2, 3}));
        // "eins" needs one attempt; the other three fail unforced at the end of one page and
        // succeed forced on the next, 1 + 3 * 2 = 7 flags. The forced state ends with the item it
        // helped.
        QCOMPARE(m_forced, (QVector<bool>{false, false, true, false, true, false, true}));
    }

    // Progress cannot be judged by drawn items alone: reserved room has to count too, or this flow
    // would be given up as stuck.
    void progressWithoutDrawingGoesOn()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        manager.createLayout("A", "A", "", "r")->createElement("r", "", millimetres(0, 0, 100, 20));
        output::LayoutOutput *flow = manager.createOutputLayout("A");
        // Room reserved over four pages: nothing is drawn and the item finishes only on the last page.
        auto spaces = item(FakeFlowItem::Spaces, "leer");
        spaces->lines = 7;
        flow->addItem(std::move(spaces));

        QVERIFY(manager.prepare());
        QCOMPARE(flow->pageCount(), 4u);
        QVERIFY(m_placed.isEmpty());
    }

    void pageBoundOfOneFlow()
    {
        FakeBackend backend;
        PrintManager manager(backend);
        manager.createLayout("A", "A", "", "r")->createElement("r", "", millimetres(0, 0, 100, 20));
        output::LayoutOutput *flow = manager.createOutputLayout("A");
        // Draws on every page and never finishes: progress that never ends.
        flow->addItem(item(FakeFlowItem::Scribble, "endlos"));
        output::LayoutOutput *after = manager.createOutputLayout("A");
        after->addItem(box("danach", 10));

        QVERIFY(!manager.prepare());
        // The page limit is what stops a flow that makes progress on every page, since the check
        // for a lack of progress never applies to it.
        QCOMPARE(flow->pageCount(), unsigned(output::LayoutOutput::maxPages));
        // The failure of one flow ends prepare(), so the flow behind it gets no page although its
        // item would fit.
        QCOMPARE(after->pageCount(), 0u);
        // The last page allowed is still filled like the others.
        QCOMPARE(flow->pages().back()->items().size(), std::size_t(1));
    }

    // A heading begins a frame only where the first line after it begins there too; on a frame still empty it
    // begins all the same. Lines of 5 mm, a line placed where its bottom stays above the frame's.
    void headingGoesOnWithItsFirstLine_data()
    {
        QTest::addColumn<int>("frameHeight"); // millimetres
        QTest::addColumn<int>("linesBefore");
        QTest::addColumn<bool>("heading");
        QTest::addColumn<bool>("table"); // the line after it in a table's cell, 1 mm inside it
        QTest::addColumn<QVector<int>>("pages"); // of the heading and the line after it
        // Two lines and the title end at 15 mm; the next line would end at 20, the frame's bottom,
        // which is not above it. The heading therefore moves along, while plain text in the next
        // row stays behind.
        QTest::newRow("last line left, heading") << 20 << 2 << true << false << QVector<int>{1, 1};
        QTest::newRow("last line left, plain text") << 20 << 2 << false << false << QVector<int>{0, 1};
        // With one line less the title ends at 10 and the line after it at 15, above 20.
        QTest::newRow("room for both") << 20 << 1 << true << false << QVector<int>{0, 0};
        // The title ends at 5 and the next line would end at 10. Moving the title would gain
        // nothing, as every further frame is just as low.
        QTest::newRow("frame of one line") << 9 << 0 << true << false << QVector<int>{0, 1};
        // The heading ends at 15 mm; the cell's line, 1 mm below, would end at 21 mm.
        QTest::newRow("table, its first line out of the frame") << 21 << 2 << true << true << QVector<int>{1, 1};
        // The cell's line ends at 21 mm, now above the frame's bottom.
        QTest::newRow("table, room for its first line") << 23 << 2 << true << true << QVector<int>{0, 0};
    }

    void headingGoesOnWithItsFirstLine()
    {
        QFETCH(int, frameHeight);
        QFETCH(int, linesBefore);
        QFETCH(bool, heading);
        QFETCH(bool, table);
        QFETCH(QVector<int>, pages);
        FakeBackend backend;
        PrintManager manager(backend);
        registerFont(manager);
        manager.createLayout("A", "A", "", "r")->createElement("r", "", millimetres(0, 0, 100, frameHeight));
        output::LayoutOutput *flow = manager.createOutputLayout("A");
        for (int line = 1; line <= linesBefore; ++line) {
            flow->addItem(output::flow::createText("f", "black", QStringLiteral("Zeile%1").arg(line)));
            // Adds no height here; the trace in the data rows counts 5 mm per text only.
            flow->addItem(output::flow::createNewSpace());
        }
        std::unique_ptr<output::flow::FlowTextItem> title = output::flow::createText("f", "black", "Titel");
        // The only difference between a heading and plain text in this test.
        title->keepWithNext = heading;
        flow->addItem(std::move(title));
        // This item stands between the title and the following line, so looking ahead for that
        // line has to go past it.
        flow->addItem(output::flow::createNewSpace());
        if (table) {
            std::unique_ptr<output::flow::FlowTableItem> cells =
                output::flow::createTable(helper::POSITION_LEFT, Scale(helper::UNIT_PERCENT, 100));
            cells->addColumn(Scale(helper::UNIT_PERCENT, 100));
            // One millimetre on every side, which pushes the cell's first line down to 16 mm when
            // the title ends at 15.
            cells->setCellSpacing(millimetres(1, 1, 1, 1));
            cells->addRow();
            cells->addItem(0, output::flow::createText("f", "black", "Inhalt"));
            flow->addItem(std::move(cells));
        } else {
            flow->addItem(output::flow::createText("f", "black", "Inhalt"));
        }

        QVERIFY(manager.prepare());
        // Collects the pages of the title first, then those of the line. A text missing or shown
        // on two pages changes the length of the list and fails the comparison too.
        QVector<int> shown;
        for (const QString &text : {"Titel", "Inhalt"}) {
            for (int page = 0; page < int(flow->pageCount()); ++page) {
                if (PageItems::describe(*flow->pages().at(page)).join('|').contains(QStringLiteral("text ") + text))
                    shown << page;
            }
        }
        QCOMPARE(shown, pages);
    }
};

// As the class with Q_OBJECT is defined in this source file, its moc output is included after it.
WL_TEST_MAIN(TestLayoutOutput)
#include "tst_layoutoutput.moc"
