/*
 * Builds and draws a page template. The factories fill in an item's fields and append it to one
 * owned list, and rendering walks that list, with each item drawing itself through the manager.
 * Items must therefore be created before the page is rendered, and their order of creation decides
 * which is drawn later, over the others.
 */
#include "diary/scriptprint/print/elements/page.h"

#include "diary/scriptprint/print/output/fixed/fixedimageitem.h"
#include "diary/scriptprint/print/output/fixed/fixedlineitem.h"
#include "diary/scriptprint/print/output/fixed/fixedtextitem.h"

namespace print {
namespace elements {

Page::Page(PrintManager &manager, const QString &name) : IndexElement(name), OutputItem(manager) {}

// Defined here because the header only forward-declares the item classes, and destroying the owned
// items needs their complete types.
Page::~Page() = default;

bool Page::prepare()
{
    // The items are already filled in by the factories, so nothing has to be laid out first.
    return true;
}

unsigned Page::pageCount() const
{
    return 1;
}

// The page number is ignored, as the same items are drawn whatever number is passed.
bool Page::renderPage(unsigned)
{
    for (const auto &item : m_items)
        item->render(manager());
    return true;
}

output::fixed::FixedTextItem *Page::createText(const helper::Position &pos, const QString &font,
                                               const QString &color, helper::Align align, helper::VAlign valign,
                                               const QString &content, bool useVars, bool singleLine)
{
    auto item = std::make_unique<output::fixed::FixedTextItem>();
    item->pos = pos;
    item->font = font;
    item->color = color;
    item->align = align;
    item->valign = valign;
    item->content = content;
    item->useVars = useVars;
    item->singleLine = singleLine;
    // The list owns the item; the returned pointer stays valid when the list grows, because only
    // the owning pointers move, and ends with the page.
    return append(std::move(item));
}

output::fixed::FixedLineItem *Page::createLine(const helper::Position &pos, const QString &color,
                                               const helper::Scale &thickness)
{
    auto item = std::make_unique<output::fixed::FixedLineItem>();
    item->pos = pos;
    item->color = color;
    item->thickness = thickness;
    return append(std::move(item));
}

output::fixed::FixedImageItem *Page::createFileImage(const helper::Position &pos, const QString &path,
                                                     helper::Align align, helper::VAlign valign,
                                                     helper::Fitting fitting, const helper::Scale &width,
                                                     const helper::Scale &height)
{
    auto item = std::make_unique<output::fixed::FixedImageItem>();
    item->pos = pos;
    // The flag defaults to false, so it has to be set for an image that has a file.
    item->drawn = true;
    item->path = path;
    item->align = align;
    item->valign = valign;
    item->fitting = fitting;
    item->width = width;
    item->height = height;
    return append(std::move(item));
}

} // namespace elements
} // namespace print
