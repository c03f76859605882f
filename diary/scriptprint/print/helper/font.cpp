/*
 * Gives the name to the base, while family, size and style remain public fields that can change
 * after construction.
 */
#include "diary/scriptprint/print/helper/font.h"

namespace print {
namespace helper {

Font::Font(const QString &name, const QString &family, const Scale &size, bool bold, bool italic)
    : IndexElement(name), family(family), size(size), bold(bold), italic(italic)
{
}

} // namespace helper
} // namespace print
