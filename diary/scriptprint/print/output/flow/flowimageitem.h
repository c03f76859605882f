#pragma once

#include "diary/scriptprint/print/output/common/imageitem.h"
#include "diary/scriptprint/print/output/flow/flowitembase.h"

namespace print {
namespace output {
namespace flow {

// An image file placed at its natural size or at a width, keeping its proportions. Refused where it does
// not fit unless forced; forced it is cut at the frame's bottom.
class FlowImageItem : public common::ImageItem, public FlowItemBase
{
public:
    bool layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool forced) override;

    // With FITTING_MANUAL the image takes no room.
    helper::Fitting fitting = helper::FITTING_AUTO;
    // Kept for the script; the box height follows from the width and the image's proportions.
    helper::Scale height;
};

} // namespace flow
} // namespace output
} // namespace print
