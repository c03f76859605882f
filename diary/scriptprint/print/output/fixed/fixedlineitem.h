#pragma once

#include "diary/scriptprint/print/output/common/lineitem.h"
#include "diary/scriptprint/print/output/fixed/fixeditembase.h"

namespace print {
namespace output {
namespace fixed {

// A straight line from the rectangle's top-left to its bottom-right corner.
class FixedLineItem : public common::LineItem, public FixedItemBase
{
public:
    bool render(PrintManager &manager) override;
};

} // namespace fixed
} // namespace output
} // namespace print
