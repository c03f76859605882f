/*
 * Holds what flow items share: a start height of 0 unless overridden, a width resolved against the
 * frame, and box placement that searches, cuts and records in that order.
 */
#include "diary/scriptprint/print/output/flow/flowitembase.h"

#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "diary/scriptprint/print/printmanager.h"

namespace print {
namespace output {
namespace flow {

FlowItemBase::~FlowItemBase() = default;

int FlowItemBase::startHeight(PrintManager &)
{
    return 0;
}

int FlowItemBase::widthIn(const FlowFrame &frame, const PrintManager &manager) const
{
    return manager.toDeviceUnits(width, frame.width());
}

bool FlowItemBase::placeBox(FlowFrame &frame, int boxWidth, int boxHeight, bool forced, bool cutForced,
                            helper::Position &rect) const
{
    // findPlace runs even when forced, because the rect it sets is then placed anyway.
    if (!frame.findPlace(position, boxWidth, boxHeight, rect) && !forced)
        return false;
    // In a frame ending at 1000, a box from 900 to 1200 is recorded as 900 to 1000.
    if (forced && cutForced && rect.bottom > frame.rect().bottom)
        rect.bottom = frame.rect().bottom;
    frame.place(rect);
    return true;
}

} // namespace flow
} // namespace output
} // namespace print
