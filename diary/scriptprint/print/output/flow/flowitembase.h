#pragma once

#include "diary/scriptprint/print/helper/enums.h"
#include "diary/scriptprint/print/helper/scale.h"

namespace print {
class PrintManager;

namespace helper {
class Position;
}

namespace output {
class PageOutput;

namespace flow {
class FlowFrame;

// An item of a flow: poured into the frames of a layout output at prepare time.
class FlowItemBase
{
public:
    virtual ~FlowItemBase();

    // Places as much of the item as fits into the frame and adds the fixed items that draw it to the page;
    // true when the item is placed completely. forced: the item already failed in the previous frame.
    virtual bool layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool forced) = 0;
    // The height the item needs to begin in a frame, in device units: its first line; 0 for an item that takes
    // no room of its own.
    virtual int startHeight(PrintManager &manager);

    // A heading: it begins a frame only where the items after it up to the first that takes room begin there too.
    bool keepWithNext = false;

    // Where the item sits horizontally in its frame.
    helper::Placement position = helper::POSITION_LEFT;
    // A percentage is taken of the frame's width.
    helper::Scale width;

protected:
    // The width in device units, a percentage taken of the frame's width.
    int widthIn(const FlowFrame &frame, const PrintManager &manager) const;
    // Finds the place for a box of the size at the item's position and records it in the frame when it fits
    // or forced is set; a forced box is cut at the frame's bottom when cutForced is set. False when nothing
    // was placed.
    bool placeBox(FlowFrame &frame, int boxWidth, int boxHeight, bool forced, bool cutForced,
                  helper::Position &rect) const;
};

} // namespace flow
} // namespace output
} // namespace print
