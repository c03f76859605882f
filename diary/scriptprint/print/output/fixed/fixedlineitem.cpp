/*
 * Draws a fixed line by passing the item itself to the manager's backend, whose result is returned
 * to the caller unchanged.
 */
#include "diary/scriptprint/print/output/fixed/fixedlineitem.h"

#include "diary/scriptprint/print/backend/backendinterface.h"
#include "diary/scriptprint/print/printmanager.h"

namespace print {
namespace output {
namespace fixed {

bool FixedLineItem::render(PrintManager &manager)
{
    return manager.backend().drawLine(manager, *this);
}

} // namespace fixed
} // namespace output
} // namespace print
