/*
 * Does the interval arithmetic for placing items beside each other: merging occupied extents,
 * inverting them into gaps and testing two extents for overlap. The inversion relies on the merge
 * for sorted, disjoint input, and it overwrites the same list, so running it twice turns gaps back
 * into occupied extents.
 */
#include "diary/scriptprint/print/output/flow/flowband.h"

#include <algorithm>

namespace print {
namespace output {
namespace flow {

FlowBand::FlowBand(int top, int bottom, std::vector<Interval> intervals)
    : top(top), bottom(bottom), intervals(std::move(intervals))
{
}

void FlowBand::mergeIntervals()
{
    std::sort(intervals.begin(), intervals.end());
    std::vector<Interval> merged;
    for (const Interval &interval : intervals) {
        // Sorting by start means only the last merged interval can meet the next one: (0,10),
        // (10,20), (30,40) become (0,20), (30,40).
        if (!merged.empty() && interval.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, interval.second);
        else
            merged.push_back(interval);
    }
    intervals = std::move(merged);
}

void FlowBand::freeIntervals(int xMin, int xMax)
{
    std::vector<Interval> clipped;
    for (const Interval &interval : intervals) {
        // Clipping drops what lies wholly outside the range. For 0 to 100, (10,30) and (50,120)
        // become (10,30) and (50,100), leaving the gaps (0,10) and (30,50).
        const Interval inside(std::max(interval.first, xMin), std::min(interval.second, xMax));
        if (inside.first < inside.second)
            clipped.push_back(inside);
    }
    intervals = std::move(clipped);
    mergeIntervals();

    std::vector<Interval> gaps;
    int from = xMin;
    for (const Interval &occupied : intervals) {
        if (from < occupied.first)
            gaps.emplace_back(from, occupied.first);
        // Merged intervals do not overlap, so their ends only grow and this never steps back.
        from = occupied.second;
    }
    if (from < xMax)
        gaps.emplace_back(from, xMax);
    intervals = std::move(gaps);
}

bool FlowBand::overlaps(int a1, int a2, int b1, int b2)
{
    // Counting equal extents keeps a second item of the same size from being placed on top of the first.
    if (a1 == b1 && a2 == b2)
        return a1 < a2;
    // Extents sharing just one edge are still caught, because the shorter one's other end lies
    // strictly inside the longer: [0,10] and [0,5] overlap through 5.
    return (a1 < b1 && b1 < a2) || (a1 < b2 && b2 < a2) || (b1 < a1 && a1 < b2) || (b1 < a2 && a2 < b2);
}

} // namespace flow
} // namespace output
} // namespace print
