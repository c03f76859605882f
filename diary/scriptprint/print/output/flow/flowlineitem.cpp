/*
 * Reserves room in the frame first and adds the line to the page only once that has succeeded.
 */
#include "diary/scriptprint/print/output/flow/flowlineitem.h"

#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"

namespace print {
namespace output {
namespace flow {

bool FlowLineItem::layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool forced)
{
    helper::Position rect;
    if (!placeBox(frame, widthIn(frame, manager), manager.convertUnit(thickness.value, thickness.unit), forced, false,
                  rect))
        return false;
    // The frame has already recorded the full band, so this changes only what is drawn: a band
    // from 100 to 104 gives a line at 102.
    rect.top = rect.bottom = (rect.top + rect.bottom) / 2;
    page.createLine(rect, color, thickness);
    return true;
}

} // namespace flow
} // namespace output
} // namespace print
