#pragma once

#include "diary/scriptprint/print/elements/indexelement.h"
#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/output/outputitem.h"

#include <memory>
#include <vector>

namespace print {
namespace output {
namespace fixed {
class FixedImageItem;
class FixedItemBase;
class FixedLineItem;
class FixedTextItem;
}
}

namespace elements {

// A page template: fixed texts, lines and images at given rectangles, drawn in the order they were made.
class Page : public IndexElement, public output::OutputItem
{
public:
    Page(PrintManager &manager, const QString &name);
    ~Page() override;

    bool prepare() override;
    unsigned pageCount() const override;
    // Renders every item in order; their results are not looked at.
    bool renderPage(unsigned n) override;

    // Each factory appends the item to the page and returns it.
    output::fixed::FixedTextItem *createText(const helper::Position &pos, const QString &font, const QString &color,
                                             helper::Align align, helper::VAlign valign, const QString &content,
                                             bool useVars, bool singleLine);
    output::fixed::FixedLineItem *createLine(const helper::Position &pos, const QString &color,
                                             const helper::Scale &thickness);
    output::fixed::FixedImageItem *createFileImage(const helper::Position &pos, const QString &path,
                                                   helper::Align align, helper::VAlign valign,
                                                   helper::Fitting fitting, const helper::Scale &width,
                                                   const helper::Scale &height);

    const std::vector<std::unique_ptr<output::fixed::FixedItemBase>> &items() const { return m_items; }

private:
    template <class Item>
    Item *append(std::unique_ptr<Item> item)
    {
        Item *appended = item.get();
        m_items.push_back(std::move(item));
        return appended;
    }

    std::vector<std::unique_ptr<output::fixed::FixedItemBase>> m_items;
};

} // namespace elements
} // namespace print
