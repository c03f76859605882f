#pragma once

#include "diary/scriptprint/print/output/common/textitem.h"
#include "diary/scriptprint/print/output/fixed/fixeditembase.h"

namespace print {
namespace output {
namespace fixed {

// A text at a fixed rectangle; with useVars the manager's variables are substituted when it is drawn.
class FixedTextItem : public common::TextItem, public FixedItemBase
{
public:
    bool render(PrintManager &manager) override;

    helper::VAlign valign = helper::VALIGN_TOP;
    bool useVars = false;
    bool singleLine = false;
};

} // namespace fixed
} // namespace output
} // namespace print
