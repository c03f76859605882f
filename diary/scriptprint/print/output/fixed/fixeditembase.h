#pragma once

#include "diary/scriptprint/print/helper/position.h"

namespace print {
class PrintManager;

namespace output {
namespace fixed {

// An item drawn at a fixed rectangle of a page.
class FixedItemBase
{
public:
    virtual ~FixedItemBase();

    // Draws the item through the manager's backend.
    virtual bool render(PrintManager &manager) = 0;

    helper::Position pos;
};

} // namespace fixed
} // namespace output
} // namespace print
