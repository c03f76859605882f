#pragma once

#include "diary/scriptprint/print/elements/indexelement.h"
#include "diary/scriptprint/print/elements/layoutelement.h"
#include "diary/scriptprint/print/elements/linkelement.h"
#include "diary/scriptprint/print/elements/nameregistry.h"

namespace print {
namespace elements {

// How flowing content fills a page: a chain of frames from the start element, the page template drawn
// under the page, and the layout of the following page (next, which may be this layout).
class Layout : public IndexElement, public LinkElement
{
public:
    Layout(const QString &name, const QString &next, const QString &page, const QString &startElement);

    // A name already registered keeps its first frame; the new one is returned but not found.
    LayoutElement *createElement(const QString &name, const QString &next, const helper::Position &pos);
    // The frame of the name, or null.
    LayoutElement *element(const QString &name) const;
    // Empty: no template.
    const QString &pageName() const { return m_page; }
    // Empty: the page takes no flow.
    const QString &startElement() const { return m_startElement; }

private:
    QString m_page;
    QString m_startElement;
    NameRegistry<LayoutElement> m_elements;
};

} // namespace elements
} // namespace print
