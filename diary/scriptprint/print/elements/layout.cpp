/*
 * Builds a layout from its names and passes frame creation and lookup on to the name registry;
 * page, start element and next are kept as plain names, not resolved here.
 */
#include "diary/scriptprint/print/elements/layout.h"

namespace print {
namespace elements {

Layout::Layout(const QString &name, const QString &next, const QString &page, const QString &startElement)
    : IndexElement(name), LinkElement(next), m_page(page), m_startElement(startElement)
{
}

LayoutElement *Layout::createElement(const QString &name, const QString &next, const helper::Position &pos)
{
    // The layout keeps ownership even of a frame with a duplicate name, so the returned pointer
    // lives as long as the layout.
    return m_elements.add(std::make_unique<LayoutElement>(name, next, pos));
}

LayoutElement *Layout::element(const QString &name) const
{
    return m_elements.find(name);
}

} // namespace elements
} // namespace print
