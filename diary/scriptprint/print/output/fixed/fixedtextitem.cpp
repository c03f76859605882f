/*
 * Draws a fixed text by passing the item, still unsubstituted, to the manager's backend together
 * with the manager, and returns the backend's result.
 */
#include "diary/scriptprint/print/output/fixed/fixedtextitem.h"

#include "diary/scriptprint/print/backend/backendinterface.h"
#include "diary/scriptprint/print/printmanager.h"

namespace print {
namespace output {
namespace fixed {

bool FixedTextItem::render(PrintManager &manager)
{
    return manager.backend().drawText(manager, *this);
}

} // namespace fixed
} // namespace output
} // namespace print
