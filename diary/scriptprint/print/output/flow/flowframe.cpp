/*
 * Finds room for items in one frame and remembers what is taken. A caller asks for a rectangle,
 * records it as placed, and starts a new row when the next item should go below; searching changes
 * nothing by itself. The cursor and the bands of the current row are the shared state on which
 * every search depends.
 */
#include "diary/scriptprint/print/output/flow/flowframe.h"

#include <algorithm>

namespace print {
namespace output {
namespace flow {

FlowFrame::FlowFrame(const helper::Position &rect)
    : m_rect(rect), m_width(rect.unit, rect.right - rect.left), m_cursor(rect.top), m_lowest(rect.top)
{
}

bool FlowFrame::findPlace(helper::Placement position, int width, int height, helper::Position &result) const
{
    result.unit = m_rect.unit;
    result.top = m_cursor;
    result.bottom = m_cursor + height;
    switch (position) {
    case helper::POSITION_CENTER: {
        // In a frame from 10 to 110 the centre is 60, so an item 40 wide gets 40 to 80.
        const int centre = (m_rect.left + m_rect.right) / 2;
        result.left = centre - width / 2;
        result.right = centre + width / 2;
        break;
    }
    case helper::POSITION_RIGHT:
        result.right = m_rect.right;
        result.left = m_rect.right - width;
        break;
    default:
        result.left = m_rect.left;
        result.right = m_rect.left + width;
        break;
    }
    // An item wider than the frame is narrowed to it, so the result can be smaller than the
    // requested width.
    result.left = std::max(result.left, m_rect.left);
    result.right = std::min(result.right, m_rect.right);
    if (fits(result))
        return true;

    // Only a move down is tried, not one sideways. With the cursor at 50 and a band ending at 80,
    // a rectangle from 50 to 70 moves to 80 to 100. Without bands the shift is 0.
    const int down = lowestBottom() - m_cursor;
    result.top += down;
    result.bottom += down;
    return fits(result);
}

bool FlowFrame::fits(const helper::Position &r) const
{
    if (r.top < m_cursor || r.bottom > m_rect.bottom || r.left < m_rect.left || r.right > m_rect.right)
        return false;
    for (const FlowBand &band : m_bands) {
        // A band blocks only if it overlaps in height as well as in width, so items may stand side
        // by side; touching edges are allowed.
        if (!FlowBand::overlaps(band.top, band.bottom, r.top, r.bottom))
            continue;
        for (const FlowBand::Interval &interval : band.intervals) {
            if (FlowBand::overlaps(interval.first, interval.second, r.left, r.right))
                return false;
        }
    }
    return true;
}

void FlowFrame::place(const helper::Position &r)
{
    m_bands.emplace_back(r.top, r.bottom, std::vector<FlowBand::Interval>{{r.left, r.right}});
    // Kept apart from the bands, so it survives a new row, which clears them.
    m_lowest = std::max(m_lowest, r.bottom);
}

int FlowFrame::lowestBottom() const
{
    int lowest = m_cursor;
    for (const FlowBand &band : m_bands)
        lowest = std::max(lowest, band.bottom);
    return lowest;
}

void FlowFrame::newRow()
{
    // The bottom must be read before the bands are cleared, or the cursor would stay where it is.
    m_cursor = lowestBottom();
    m_bands.clear();
}

void FlowFrame::occupiedIntervals(FlowBand &line) const
{
    for (const FlowBand &band : m_bands) {
        if (FlowBand::overlaps(band.top, band.bottom, line.top, line.bottom))
            line.intervals.insert(line.intervals.end(), band.intervals.begin(), band.intervals.end());
    }
    // Intervals the caller already had in the line are merged along with the added ones.
    line.mergeIntervals();
}

} // namespace flow
} // namespace output
} // namespace print
