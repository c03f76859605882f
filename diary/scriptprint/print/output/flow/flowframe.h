#pragma once

#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/helper/scale.h"
#include "diary/scriptprint/print/output/flow/flowband.h"

#include <vector>

namespace print {
namespace output {
namespace flow {

// One frame of a layout while the flow is poured into it, all in device units. Placed rectangles are kept
// as bands until the next new row; the cursor is the y where the next item starts.
class FlowFrame
{
public:
    explicit FlowFrame(const helper::Position &rect);

    // The rectangle at the cursor for an item of the size at the position, clamped to the frame; when it
    // does not fit there it is moved once below every band. The result is handed back either way.
    bool findPlace(helper::Placement position, int width, int height, helper::Position &result) const;
    // Inside the frame, not above the cursor, and clear of every band.
    bool fits(const helper::Position &r) const;
    // Records the rectangle as occupied; the cursor stays.
    void place(const helper::Position &r);
    // The greatest of the cursor and all band bottoms.
    int lowestBottom() const;
    // Moves the cursor to the lowest bottom and forgets the bands.
    void newRow();
    // Adds the intervals of every band that overlaps the line band vertically, merged.
    void occupiedIntervals(FlowBand &line) const;

    const helper::Position &rect() const { return m_rect; }
    // The reference of percentage widths.
    const helper::Scale &width() const { return m_width; }
    int cursor() const { return m_cursor; }
    void setCursor(int y) { m_cursor = y; }
    // The greatest bottom of everything placed in this frame.
    int lowest() const { return m_lowest; }
    const std::vector<FlowBand> &bands() const { return m_bands; }

private:
    std::vector<FlowBand> m_bands;
    helper::Position m_rect;
    helper::Scale m_width;
    int m_cursor;
    int m_lowest;
};

} // namespace flow
} // namespace output
} // namespace print
