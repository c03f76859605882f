#pragma once

#include <utility>
#include <vector>

namespace print {
namespace output {
namespace flow {

// A horizontal strip of a frame from top to bottom with the horizontal extents occupied (or, after
// freeIntervals, left free) in it.
class FlowBand
{
public:
    using Interval = std::pair<int, int>; // start, end

    FlowBand() = default;
    FlowBand(int top, int bottom, std::vector<Interval> intervals = {});

    // Sorts by start, then end, and merges overlapping and touching intervals.
    void mergeIntervals();
    // Turns the occupied intervals into the free gaps between xMin and xMax.
    void freeIntervals(int xMin, int xMax);

    // Whether [a1, a2] and [b1, b2] overlap: an end of one lies strictly inside the other, or both are the
    // same extent of positive length. Extents that only touch do not overlap.
    static bool overlaps(int a1, int a2, int b1, int b2);

    int top = 0;
    int bottom = 0;
    std::vector<Interval> intervals;
};

} // namespace flow
} // namespace output
} // namespace print
