#pragma once

#include "diary/scriptprint/print/helper/enums.h"
#include "diary/scriptprint/print/helper/scale.h"

namespace print {
class PrintManager;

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

    // Where the item sits horizontally in its frame.
    helper::Placement position = helper::POSITION_LEFT;
    // A percentage is taken of the frame's width.
    helper::Scale width;
};

} // namespace flow
} // namespace output
} // namespace print
