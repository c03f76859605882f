/*
 * Records a box in the frame and adds nothing to the page, so later items find that room taken.
 */
#include "diary/scriptprint/print/output/flow/flowspaceitem.h"

#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/printmanager.h"

namespace print {
namespace output {
namespace flow {

bool FlowSpaceItem::layout(FlowFrame &frame, PageOutput &, PrintManager &manager, bool forced)
{
    helper::Position rect;
    return placeBox(frame, widthIn(frame, manager), manager.convertUnit(height.value, height.unit), forced, false,
                    rect);
}

// Converts the height as layout does, so LayoutOutput's heading check counts the same room that
// layout asks for.
int FlowSpaceItem::startHeight(PrintManager &manager)
{
    return manager.convertUnit(height.value, height.unit);
}

} // namespace flow
} // namespace output
} // namespace print
