#pragma once

#include "diary/scriptprint/print/output/flow/flowitembase.h"

namespace print {
namespace output {
namespace flow {

// Invisible room kept free in the frame.
class FlowSpaceItem : public FlowItemBase
{
public:
    bool layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool forced) override;
    int startHeight(PrintManager &manager) override;

    helper::Scale height;
};

} // namespace flow
} // namespace output
} // namespace print
