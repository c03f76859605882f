#pragma once

#include "diary/scriptprint/print/elements/indexelement.h"
#include "diary/scriptprint/print/elements/linkelement.h"
#include "diary/scriptprint/print/helper/position.h"

namespace print {
namespace elements {

// A frame of a layout: its rectangle in any absolute unit, and the frame the flow continues in on the
// same page (next; empty for the page's last frame).
class LayoutElement : public IndexElement, public LinkElement
{
public:
    LayoutElement(const QString &name, const QString &next, const helper::Position &pos);

    const helper::Position &pos() const { return m_pos; }

private:
    helper::Position m_pos;
};

} // namespace elements
} // namespace print
