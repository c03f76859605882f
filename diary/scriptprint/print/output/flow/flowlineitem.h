#pragma once

#include "diary/scriptprint/print/output/common/lineitem.h"
#include "diary/scriptprint/print/output/flow/flowitembase.h"

namespace print {
namespace output {
namespace flow {

// A horizontal line: a band as high as its thickness, drawn along the band's middle. A forced line is
// placed even where it does not fit.
class FlowLineItem : public common::LineItem, public FlowItemBase
{
public:
    bool layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool forced) override;
};

} // namespace flow
} // namespace output
} // namespace print
