/*
 * Lays out single image, line, space and new-row items and checks both results of a layout call:
 * the fixed items added to the page and the bands or cursor left in the frame. Items come from the
 * factories and are laid out directly, without a surrounding layout. The forced flag stands for a
 * retry: an item refused in one frame is asked again and may then exceed the room it has.
 * Coordinates are hundredths of a millimetre, so 1 mm appears as 100.
 */
#include "diary/scriptprint/print/output/fixed/fixedimageitem.h"
#include "diary/scriptprint/print/output/flow/flowfactories.h"
#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "diary/scriptprint/print/output/flow/flowimageitem.h"
#include "diary/scriptprint/print/output/flow/flowlineitem.h"
#include "diary/scriptprint/print/output/flow/flownewspaceitem.h"
#include "diary/scriptprint/print/output/flow/flowspaceitem.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"
#include "tests/diary/scriptprint/flowrun.h"
#include "tests/diary/scriptprint/pageitems.h"
#include "tests/support/testmain.h"

using namespace print;

// Lets the image test use Scale as a column type.
Q_DECLARE_METATYPE(print::helper::Scale)
using helper::Scale;
using output::flow::FlowFrame;

namespace {

// The fake backend knows the image files "breit.png" (1000 × 500) and "hoch.png" (400 × 800).
struct ItemRun : FlowRun
{
    ItemRun()
    {
        backend.images.insert("breit.png", QSize(1000, 500));
        backend.images.insert("hoch.png", QSize(400, 800));
    }
};

} // namespace

// Images, lines, spaces and new rows taking their place in a frame.
class TestFlowItems : public QObject
{
    Q_OBJECT

private slots:
    void imageBox_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("fitting");
        QTest::addColumn<Scale>("width");
        QTest::addColumn<QString>("drawn");

        // The frame is 150 mm wide.
        QTest::newRow("40 percent, height from the proportions")
            << int(helper::POSITION_LEFT) << int(helper::FITTING_AUTO) << Scale(helper::UNIT_PERCENT, 40)
            << "image breit.png 0,0-6000,3000 6000x3000";
        // 20 mm are 2000 units and end at the right edge, 15000. The height follows as 2000 × 500
        // / 1000 = 1000.
        QTest::newRow("width in millimetres, right")
            << int(helper::POSITION_RIGHT) << int(helper::FITTING_AUTO) << Scale(helper::UNIT_MILLIMETRE, 20)
            << "image breit.png 13000,0-15000,1000 2000x1000";
        // Centred on 7500, the natural width of 1000 covers 7000 to 8000.
        QTest::newRow("width 0: the natural size")
            << int(helper::POSITION_CENTER) << int(helper::FITTING_AUTO) << Scale(helper::UNIT_PERCENT, 0)
            << "image breit.png 7000,0-8000,500 1000x500";
        // With manual fitting neither the width nor the height passed in is used: the rectangle
        // stays empty, yet the item is still added to the page.
        QTest::newRow("manual fitting takes no room")
            << int(helper::POSITION_LEFT) << int(helper::FITTING_MANUAL) << Scale(helper::UNIT_PERCENT, 40)
            << "image breit.png 0,0-0,0 0x0";
    }

    void imageBox()
    {
        QFETCH(int, position);
        QFETCH(int, fitting);
        QFETCH(Scale, width);
        QFETCH(QString, drawn);

        ItemRun run;
        FlowFrame frame(FlowRun::box(0, 0, 15000, 20000));
        // No row expects the height of 99 mm. With automatic fitting the height comes from the
        // image: 40 percent of 15000 is 6000 wide and 6000 × 500 / 1000 = 3000 high.
        auto image = output::flow::createExternalImage(helper::Placement(position), helper::Fitting(fitting), width,
                                                       Scale(helper::UNIT_MILLIMETRE, 99), "breit.png");
        QVERIFY(image->layout(frame, run.page, run.manager, false));
        QCOMPARE(PageItems::describe(run.page), QStringList{drawn});
        // The comparison above has already left the test if the page has no item, so front() has
        // something to return.
        const auto &fixed = dynamic_cast<const output::fixed::FixedImageItem &>(*run.page.items().front());
        QCOMPARE(fixed.align, helper::ALIGN_CENTER);
        QCOMPARE(fixed.valign, helper::VALIGN_MIDDLE);
        QCOMPARE(int(fixed.fitting), fitting);
        // The image keeps the cursor; its rectangle is a band.
        QCOMPARE(frame.cursor(), 0);
        // Holds for the manual row as well, whose band has no extent.
        QCOMPARE(frame.bands().size(), std::size_t(1));
    }

    void imageTallerThanTheFrame()
    {
        ItemRun run;
        auto image = output::flow::createExternalImage(helper::POSITION_LEFT, helper::FITTING_AUTO,
                                                       Scale(helper::UNIT_PERCENT, 100), Scale(), "hoch.png");
        FlowFrame first(FlowRun::box(0, 0, 5000, 8000));
        // The full width of 5000 asks for a height of 5000 × 800 / 400 = 10000, but the frame has
        // 8000. A refusal must leave neither a band nor an item behind, as the same image is tried
        // again later.
        QVERIFY(!image->layout(first, run.page, run.manager, false));
        QVERIFY(first.bands().empty());
        QVERIFY(run.page.items().empty());

        // Forced it is placed, cut at the frame's bottom.
        FlowFrame next(FlowRun::box(0, 1000, 5000, 9000));
        // The rectangle ends at the frame's bottom, 9000, while the size handed on remains 5000 ×
        // 10000. The image is therefore not scaled down to the room.
        QVERIFY(image->layout(next, run.page, run.manager, true));
        QCOMPARE(PageItems::describe(run.page), QStringList{"image hoch.png 0,1000-5000,9000 5000x10000"});
    }

    void unloadableImageFailsEvenForced()
    {
        ItemRun run;
        FlowFrame frame(FlowRun::box(0, 0, 5000, 8000));
        auto image = output::flow::createExternalImage(helper::POSITION_LEFT, helper::FITTING_AUTO,
                                                       Scale(helper::UNIT_PERCENT, 10), Scale(), "fehlt.png");
        // This name is not registered with the backend, so there are no proportions to work from.
        // Forcing helps against missing room but not against a missing image, and both attempts
        // must leave the frame untouched.
        QVERIFY(!image->layout(frame, run.page, run.manager, false));
        QVERIFY(!image->layout(frame, run.page, run.manager, true));
        QVERIFY(frame.bands().empty());
    }

    void lineTakesABandAndIsDrawnAlongItsMiddle()
    {
        ItemRun run;
        FlowFrame frame(FlowRun::box(1000, 500, 11000, 20000));
        auto line = output::flow::createLine(helper::POSITION_LEFT, Scale(helper::UNIT_PERCENT, 100), "rot",
                                             Scale(helper::UNIT_MILLIMETRE, 1));
        // The thickness of 1 mm takes the band from 500 to 600, and the line is drawn at 550,
        // halfway down.
        QVERIFY(line->layout(frame, run.page, run.manager, false));
        QCOMPARE(PageItems::describe(run.page), QStringList{"line 1000,550-11000,550"});
        QCOMPARE(frame.bands().front().top, 500);
        QCOMPARE(frame.bands().front().bottom, 600);
        QCOMPARE(frame.cursor(), 500);
    }

    void forcedLineIsNotCut()
    {
        ItemRun run;
        FlowFrame frame(FlowRun::box(0, 0, 10000, 150));
        auto line = output::flow::createLine(helper::POSITION_CENTER, Scale(helper::UNIT_PERCENT, 50), "rot",
                                             Scale(helper::UNIT_MILLIMETRE, 2));
        // The line is 200 thick and the frame 150 high, so it is refused first. Forced, it keeps
        // its full thickness: the middle is at 100 and the band ends at 200, below the frame. Half
        // of 10000, centred, gives 2500 to 7500.
        QVERIFY(!line->layout(frame, run.page, run.manager, false));
        QVERIFY(line->layout(frame, run.page, run.manager, true));
        QCOMPARE(PageItems::describe(run.page), QStringList{"line 2500,100-7500,100"});
        QCOMPARE(frame.bands().front().bottom, 200);
    }

    void spaceReservesRoomAndNewRowMovesBelow()
    {
        ItemRun run;
        FlowFrame frame(FlowRun::box(0, 0, 10000, 20000));
        auto space = output::flow::createSpace(helper::POSITION_LEFT, Scale(helper::UNIT_PERCENT, 50),
                                               Scale(helper::UNIT_MILLIMETRE, 10));
        // Occupies 0 to 5000 across and 0 to 1000 down, which shows in the frame but not on the
        // page.
        QVERIFY(space->layout(frame, run.page, run.manager, false));
        QVERIFY(run.page.items().empty());
        QCOMPARE(frame.cursor(), 0);
        // A second item is kept out of the space: beside it, or below it when it is too wide.
        auto beside = output::flow::createSpace(helper::POSITION_RIGHT, Scale(helper::UNIT_PERCENT, 50),
                                                Scale(helper::UNIT_MILLIMETRE, 30));
        QVERIFY(beside->layout(frame, run.page, run.manager, false));
        auto wide = output::flow::createLine(helper::POSITION_LEFT, Scale(helper::UNIT_PERCENT, 100), "rot",
                                             Scale(helper::UNIT_MILLIMETRE, 1));
        // The two spaces fill the whole width and the taller one ends at 3000. The line goes below
        // both, takes 3000 to 3100 and is drawn at 3050.
        QVERIFY(wide->layout(frame, run.page, run.manager, false));
        QCOMPARE(PageItems::describe(run.page), QStringList{"line 0,3050-10000,3050"});

        // A new row moves the cursor below everything placed and forgets the bands.
        QVERIFY(output::flow::createNewSpace()->layout(frame, run.page, run.manager, false));
        // The line's band ends at 3100, the lowest bottom in the frame.
        QCOMPARE(frame.cursor(), 3100);
        QVERIFY(frame.bands().empty());

        // A space that does not fit is placed only when forced, and then not cut.
        FlowFrame low(FlowRun::box(0, 0, 10000, 500));
        // The same item is laid out a second time in another frame and reserves its room anew. Its
        // height of 1000 exceeds the 500 available, and the forced band keeps the full 1000.
        QVERIFY(!space->layout(low, run.page, run.manager, false));
        QVERIFY(space->layout(low, run.page, run.manager, true));
        QCOMPARE(low.bands().front().bottom, 1000);
    }

    void imagesSideBySideThenANewRow()
    {
        ItemRun run;
        FlowFrame frame(FlowRun::box(0, 0, 10000, 20000));
        // Each image is 4000 wide, so 0 to 4000 and 6000 to 10000 leave a gap and both stay at the
        // top. The flow item is a temporary that is gone after its layout call; the fixed item it
        // added stays with the page.
        for (const auto &[position, file] : {std::make_pair(helper::POSITION_LEFT, "breit.png"),
                                             std::make_pair(helper::POSITION_RIGHT, "hoch.png")}) {
            QVERIFY(output::flow::createExternalImage(position, helper::FITTING_AUTO, Scale(helper::UNIT_PERCENT, 40),
                                                      Scale(), file)
                        ->layout(frame, run.page, run.manager, false));
        }
        QCOMPARE(PageItems::describe(run.page), (QStringList{"image breit.png 0,0-4000,2000 4000x2000",
                                                             "image hoch.png 6000,0-10000,8000 4000x8000"}));
        output::flow::createNewSpace()->layout(frame, run.page, run.manager, false);
        // The row is as high as its tallest image: 8000 from the right one, not 2000 from the left
        // one.
        QCOMPARE(frame.cursor(), 8000);
    }
};

WL_TEST_MAIN(TestFlowItems)
#include "tst_flowitems.moc"
