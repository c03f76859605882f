/*
 * Starts a new row in the frame and reports itself finished at once, so the caller drops the item.
 */
#include "diary/scriptprint/print/output/flow/flownewspaceitem.h"

#include "diary/scriptprint/print/output/flow/flowframe.h"

namespace print {
namespace output {
namespace flow {

bool FlowNewSpaceItem::layout(FlowFrame &frame, PageOutput &, PrintManager &, bool)
{
    frame.newRow();
    return true;
}

} // namespace flow
} // namespace output
} // namespace print
