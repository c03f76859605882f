#pragma once

#include "diary/scriptprint/print/helper/scale.h"
#include "diary/scriptprint/print/output/common/imageitem.h"
#include "diary/scriptprint/print/output/fixed/fixeditembase.h"

namespace print {
namespace output {
namespace fixed {

// An image file drawn into a fixed rectangle, fitted automatically or at the given width and height.
class FixedImageItem : public common::ImageItem, public FixedItemBase
{
public:
    bool render(PrintManager &manager) override;

    helper::Align align = helper::ALIGN_LEFT;
    helper::VAlign valign = helper::VALIGN_TOP;
    helper::Fitting fitting = helper::FITTING_AUTO;
    helper::Scale width;
    helper::Scale height;
};

} // namespace fixed
} // namespace output
} // namespace print
