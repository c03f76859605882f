/*
 * Checks the geometry that flow items rely on, from the overlap of two extents up to the search
 * for a free place in a frame. The table-driven tests take their rows from the matching _data slot
 * and build a new frame or band for each row, so no state passes between rows. findPlace proposes
 * a rectangle without recording it; place turns it into a band, and later searches have to avoid
 * that band. Extents that merely touch count as apart, which is what lets boxes stand edge to
 * edge.
 */
#include "diary/scriptprint/print/output/flow/flowband.h"
#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "tests/support/testmain.h"

using namespace print;
using helper::Position;
using output::flow::FlowBand;
using output::flow::FlowFrame;
using Intervals = std::vector<FlowBand::Interval>;

// QTest columns and QFETCH carry values through the meta type system, which has to know these two
// types first.
Q_DECLARE_METATYPE(print::helper::Position)
Q_DECLARE_METATYPE(Intervals)

namespace {
// left, top, right, bottom in device units, the order rectangles are read in.
Position rect(int left, int top, int right, int bottom)
{
    return Position(helper::UNIT_HIMETRIC, left, bottom, right, top);
}
} // namespace

// Placement in a flow frame: overlaps, free room, bands and the cursor.
class TestFlowFrame : public QObject
{
    Q_OBJECT

private slots:
    void overlaps_data()
    {
        QTest::addColumn<int>("a1");
        QTest::addColumn<int>("a2");
        QTest::addColumn<int>("b1");
        QTest::addColumn<int>("b2");
        QTest::addColumn<bool>("expected");

        QTest::newRow("touching") << 0 << 5000 << 5000 << 10000 << false;
        QTest::newRow("apart") << 0 << 10 << 20 << 30 << false;
        QTest::newRow("partly") << 0 << 50 << 30 << 80 << true;
        QTest::newRow("inside") << 0 << 100 << 20 << 30 << true;
        QTest::newRow("same start, shorter") << 0 << 100 << 0 << 50 << true;
        QTest::newRow("same end, shorter") << 0 << 100 << 50 << 100 << true;
        // Our choice: the very same extent of positive length overlaps, so a second equal box is not
        // placed on top of the first.
        QTest::newRow("coincident") << 0 << 5000 << 0 << 5000 << true;
        QTest::newRow("coincident, no length") << 70 << 70 << 70 << 70 << false;
        // An extent without length still overlaps when it lies strictly inside the other: 40 is
        // between 0 and 100. At 100, the other's end, it merely touches and does not count.
        QTest::newRow("no length, inside") << 0 << 100 << 40 << 40 << true;
        QTest::newRow("no length, at an end") << 0 << 100 << 100 << 100 << false;
    }

    void overlaps()
    {
        QFETCH(int, a1);
        QFETCH(int, a2);
        QFETCH(int, b1);
        QFETCH(int, b2);
        QFETCH(bool, expected);
        QCOMPARE(FlowBand::overlaps(a1, a2, b1, b2), expected);
        // Swapping the two extents must not change the answer, so each row is checked both ways
        // round.
        QCOMPARE(FlowBand::overlaps(b1, b2, a1, a2), expected);
    }

    void fits_data()
    {
        QTest::addColumn<Position>("r");
        QTest::addColumn<bool>("expected");

        // Frame 0..10000 × 1000..20000, cursor at 3000, one box placed at 0..4000 × 3000..5000.
        QTest::newRow("beside the box") << rect(4000, 3000, 10000, 6000) << true;
        // The top 5000 equals the bottom of the placed box, and touching is allowed. The bottom
        // 20000 equals the frame's own bottom, which still belongs to the usable room.
        QTest::newRow("below the box") << rect(0, 5000, 4000, 20000) << true;
        QTest::newRow("on the box") << rect(3000, 4000, 6000, 4500) << false;
        QTest::newRow("same as the box") << rect(0, 3000, 4000, 5000) << false;
        // One unit above the cursor is enough to be refused, even though nothing has been placed
        // there. The frame edges below are tested with the same margin of one unit.
        QTest::newRow("above the cursor") << rect(5000, 2999, 6000, 3500) << false;
        QTest::newRow("below the frame") << rect(5000, 19000, 6000, 20001) << false;
        QTest::newRow("left of the frame") << rect(-1, 6000, 3000, 7000) << false;
        QTest::newRow("right of the frame") << rect(9000, 6000, 10001, 7000) << false;
        QTest::newRow("filling the rest") << rect(0, 5000, 10000, 20000) << true;
    }

    void fits()
    {
        QFETCH(Position, r);
        QFETCH(bool, expected);
        FlowFrame frame(rect(0, 1000, 10000, 20000));
        frame.setCursor(3000);
        frame.place(rect(0, 3000, 4000, 5000));
        QCOMPARE(frame.fits(r), expected);
    }

    void findPlace_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<Position>("expected");
        QTest::addColumn<bool>("fits");

        // Frame 0..10000 × 0..20000, cursor 0; boxes placed at 0..5000 × 0..2000 and 5000..10000 × 0..1000.
        QTest::newRow("left, moved below both bands")
            << int(helper::POSITION_LEFT) << 3000 << 1000 << rect(0, 2000, 3000, 3000) << true;
        // The box at the right ends at 1000 and 7000 to 10000 would be free from there. The
        // expected top is 2000 all the same: once a band is in the way, the search goes below the
        // lowest one instead of trying each band in turn.
        QTest::newRow("right, moved below every band at once")
            << int(helper::POSITION_RIGHT) << 3000 << 1000 << rect(7000, 2000, 10000, 3000) << true;
        // The centre 5000 and the half width 5001 / 2 = 2500 give 2500 to 7500, so an odd width
        // loses one unit.
        QTest::newRow("centre, halves truncated")
            << int(helper::POSITION_CENTER) << 5001 << 3000 << rect(2500, 2000, 7500, 5000) << true;
        // The width 30000 is reduced to the frame's 10000 before the position is applied, so this
        // counts as a fit.
        QTest::newRow("wider than the frame is clamped")
            << int(helper::POSITION_CENTER) << 30000 << 1000 << rect(0, 2000, 10000, 3000) << true;
        // Moved to 2000, the bottom is 2000 + 19000 = 21000, beyond the frame's 20000.
        QTest::newRow("too high after the move")
            << int(helper::POSITION_LEFT) << 1000 << 19000 << rect(0, 2000, 1000, 21000) << false;
        QTest::newRow("unknown position counts as left")
            << 7 << 1000 << 1000 << rect(0, 2000, 1000, 3000) << true;
    }

    void findPlace()
    {
        QFETCH(int, position);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(Position, expected);
        QFETCH(bool, fits);
        FlowFrame frame(rect(0, 0, 10000, 20000));
        frame.place(rect(0, 0, 5000, 2000));
        frame.place(rect(5000, 0, 10000, 1000));
        Position result;
        QCOMPARE(frame.findPlace(helper::Placement(position), width, height, result), fits);
        // The rectangle is compared for failing rows too: findPlace fills it in even when it
        // returns false, and forced items can make use of that.
        QCOMPARE(result, expected);
    }

    void placeAndNewRow()
    {
        // The arguments after the unit are left, bottom, right and top, so the frame spans 1000 to
        // 11000 and starts at 500. Without bands, the cursor and both lowest values begin at that
        // top.
        FlowFrame frame(Position(helper::UNIT_HIMETRIC, 1000, 20000, 11000, 500));
        QCOMPARE(frame.width().value, 10000);
        QCOMPARE(frame.width().unit, helper::UNIT_HIMETRIC);
        QCOMPARE(frame.cursor(), 500);
        QCOMPARE(frame.lowest(), 500);
        QCOMPARE(frame.lowestBottom(), 500);

        // Side by side at the cursor: the first placed box does not move it.
        Position left, right;
        QVERIFY(frame.findPlace(helper::POSITION_LEFT, 5000, 2000, left));
        frame.place(left);
        QCOMPARE(frame.cursor(), 500);
        // The right box begins at 6000, exactly where the left one ends. As touching is no
        // overlap, it stays at the cursor instead of moving below 2500.
        QVERIFY(frame.findPlace(helper::POSITION_RIGHT, 5000, 3000, right));
        frame.place(right);
        QCOMPARE(left, rect(1000, 500, 6000, 2500));
        QCOMPARE(right, rect(6000, 500, 11000, 3500));
        QCOMPARE(frame.lowest(), 3500);
        QCOMPARE(frame.lowestBottom(), 3500);

        // The cursor goes to the bottom of the higher box, 3500 and not 2500, and the bands are
        // dropped since nothing can be placed above the cursor any more.
        frame.newRow();
        QCOMPARE(frame.cursor(), 3500);
        QVERIFY(frame.bands().empty());
        QCOMPARE(frame.lowest(), 3500);
        // A new row without bands stays where it is.
        frame.newRow();
        QCOMPARE(frame.cursor(), 3500);

        // The cursor counts in the lowest bottom when it is below every band.
        frame.place(rect(1000, 3500, 2000, 4000));
        // The band ends at 4000, so the result 6000 can come from the cursor alone.
        frame.setCursor(6000);
        QCOMPARE(frame.lowestBottom(), 6000);
    }

    void mergeIntervals_data()
    {
        QTest::addColumn<Intervals>("intervals");
        QTest::addColumn<Intervals>("expected");

        QTest::newRow("none") << Intervals{} << Intervals{};
        QTest::newRow("apart, unsorted") << Intervals{{50, 60}, {0, 10}} << Intervals{{0, 10}, {50, 60}};
        QTest::newRow("touching merge") << Intervals{{10, 20}, {0, 10}} << Intervals{{0, 20}};
        QTest::newRow("overlapping") << Intervals{{0, 30}, {20, 40}, {35, 36}} << Intervals{{0, 40}};
        // After sorting, 10 to 20 lies inside 0 to 100 and must not pull the end back to 20.
        // Otherwise 100 to 110 would no longer touch and would remain an interval of its own.
        QTest::newRow("nested keeps the greater end") << Intervals{{0, 100}, {10, 20}, {100, 110}}
                                                      << Intervals{{0, 110}};
    }

    void mergeIntervals()
    {
        QFETCH(Intervals, intervals);
        QFETCH(Intervals, expected);
        // The vertical extent 0 to 10 has no influence on the result; merging changes the
        // intervals in place.
        FlowBand band(0, 10, intervals);
        band.mergeIntervals();
        QCOMPARE(band.intervals, expected);
    }

    void freeIntervals_data()
    {
        QTest::addColumn<Intervals>("occupied");
        QTest::addColumn<Intervals>("expected");

        // Between 1000 and 9000.
        QTest::newRow("nothing occupied") << Intervals{} << Intervals{{1000, 9000}};
        QTest::newRow("one in the middle") << Intervals{{4000, 5000}} << Intervals{{1000, 4000}, {5000, 9000}};
        QTest::newRow("at both edges") << Intervals{{1000, 2000}, {8000, 9000}} << Intervals{{2000, 8000}};
        // The parts outside 1000 to 9000 are cut off, so no gap begins before 1000 or ends after
        // 9000.
        QTest::newRow("clipped") << Intervals{{0, 2000}, {8500, 12000}} << Intervals{{2000, 8500}};
        QTest::newRow("outside dropped") << Intervals{{0, 1000}, {9000, 9500}} << Intervals{{1000, 9000}};
        // The two intervals act as one from 2000 to 4000. An empty gap at 3000 must not appear in
        // the result.
        QTest::newRow("touching ones leave no gap")
            << Intervals{{3000, 4000}, {2000, 3000}} << Intervals{{1000, 2000}, {4000, 9000}};
        QTest::newRow("all covered") << Intervals{{500, 9500}} << Intervals{};
    }

    void freeIntervals()
    {
        QFETCH(Intervals, occupied);
        QFETCH(Intervals, expected);
        FlowBand band(0, 10, occupied);
        // The call replaces the occupied intervals with the gaps between them, so the same member
        // changes its meaning here.
        band.freeIntervals(1000, 9000);
        QCOMPARE(band.intervals, expected);
    }

    void occupiedIntervalsOfALine()
    {
        FlowFrame frame(rect(0, 0, 10000, 20000));
        frame.place(rect(0, 0, 2000, 1000)); // ends where the line starts
        frame.place(rect(3000, 500, 4000, 1500));
        frame.place(rect(3500, 1200, 6000, 3000));
        // Sharing the single unit from 1999 to 2000 with the line is enough to count as occupied.
        frame.place(rect(8000, 1999, 9000, 2500));
        frame.place(rect(9500, 2000, 9800, 2500)); // starts where the line ends

        FlowBand line(1000, 2000);
        frame.occupiedIntervals(line);
        // The boxes at 3000 to 4000 and 3500 to 6000 come back merged, although they reach into
        // the line from different sides.
        QCOMPARE(line.intervals, (Intervals{{3000, 6000}, {8000, 9000}}));
        // Has to follow occupiedIntervals, whose result it turns into the free pieces a line of
        // text can use.
        line.freeIntervals(frame.rect().left, frame.rect().right);
        QCOMPARE(line.intervals, (Intervals{{0, 3000}, {6000, 8000}, {9000, 10000}}));
    }
};

// The moc include after this line is needed because the class with Q_OBJECT is defined in a source
// file.
WL_TEST_MAIN(TestFlowFrame)
#include "tst_flowframe.moc"
