/*
 * Builds a frame by giving its name and successor to the two bases and keeping the rectangle
 * unconverted.
 */
#include "diary/scriptprint/print/elements/layoutelement.h"

namespace print {
namespace elements {

LayoutElement::LayoutElement(const QString &name, const QString &next, const helper::Position &pos)
    : IndexElement(name), LinkElement(next), m_pos(pos)
{
}

} // namespace elements
} // namespace print
