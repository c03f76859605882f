#pragma once

#include "diary/scriptprint/print/output/flow/flowitembase.h"

namespace print {
namespace output {
namespace flow {

// Moves the flow below everything placed so far.
class FlowNewSpaceItem : public FlowItemBase
{
public:
    bool layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool forced) override;
};

} // namespace flow
} // namespace output
} // namespace print
