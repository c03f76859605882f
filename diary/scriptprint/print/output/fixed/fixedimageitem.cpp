/*
 * Draws a fixed image by passing the item itself, with its public fields, to the manager's backend
 * and returning the backend's result unchanged.
 */
#include "diary/scriptprint/print/output/fixed/fixedimageitem.h"

#include "diary/scriptprint/print/backend/backendinterface.h"
#include "diary/scriptprint/print/printmanager.h"

namespace print {
namespace output {
namespace fixed {

bool FixedImageItem::render(PrintManager &manager)
{
    return manager.backend().drawImage(manager, *this);
}

} // namespace fixed
} // namespace output
} // namespace print
