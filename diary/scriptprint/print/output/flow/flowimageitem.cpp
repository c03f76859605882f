/*
 * Works out an image's box in device units, has placeBox find and record room for it in the frame,
 * and only then adds the fixed image to the page. If the backend can't tell the size, nothing is
 * placed, even when forced.
 */
#include "diary/scriptprint/print/output/flow/flowimageitem.h"

#include "diary/scriptprint/print/backend/backendinterface.h"
#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"

namespace print {
namespace output {
namespace flow {

bool FlowImageItem::layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool forced)
{
    helper::Scale naturalWidth;
    helper::Scale naturalHeight;
    if (!manager.backend().imageSize(manager, *this, naturalWidth, naturalHeight))
        return false;

    int boxWidth = 0;
    int boxHeight = 0;
    if (fitting == helper::FITTING_AUTO) {
        if (width.value == 0) {
            boxWidth = naturalWidth.value;
            boxHeight = naturalHeight.value;
        } else {
            // With a natural size of 400 by 300 and a width of 200, the height becomes 200 * 300 /
            // 400 = 150. A natural width of 0 leaves the height at 0 rather than dividing by it.
            boxWidth = widthIn(frame, manager);
            if (naturalWidth.value != 0)
                boxHeight = helper::clampToInt(static_cast<long long>(boxWidth) * naturalHeight.value
                                               / naturalWidth.value);
        }
    }

    helper::Position rect;
    if (!placeBox(frame, boxWidth, boxHeight, forced, true, rect))
        return false;
    // An image that is not drawn has still taken its room in the frame.
    if (drawn) {
        const helper::Unit unit = manager.deviceUnit();
        page.createFileImage(rect, path, helper::ALIGN_CENTER, helper::VALIGN_MIDDLE, fitting,
                             helper::Scale(unit, boxWidth), helper::Scale(unit, boxHeight));
    }
    return true;
}

} // namespace flow
} // namespace output
} // namespace print
