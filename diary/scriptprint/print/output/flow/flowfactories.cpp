/*
 * Creates the items of a flow, each filled from the arguments and returned with ownership to the
 * caller. Nothing is measured, placed or drawn here; the items only carry their settings, and
 * fields a factory does not set keep the defaults of the item's class. Both text factories share
 * one helper and differ only in alignment.
 */
#include "diary/scriptprint/print/output/flow/flowfactories.h"

#include "diary/scriptprint/print/output/flow/flowimageitem.h"
#include "diary/scriptprint/print/output/flow/flowlineitem.h"
#include "diary/scriptprint/print/output/flow/flownewspaceitem.h"
#include "diary/scriptprint/print/output/flow/flowspaceitem.h"
#include "diary/scriptprint/print/output/flow/flowtableitem.h"
#include "diary/scriptprint/print/output/flow/flowtextitem.h"

namespace print {
namespace output {
namespace flow {

namespace {

std::unique_ptr<FlowTextItem> makeFlowText(const QString &font, const QString &color, const QString &content,
                                   helper::Align align)
{
    auto item = std::make_unique<FlowTextItem>();
    item->font = font;
    item->color = color;
    item->content = content;
    item->align = align;
    // Set here in the helper, so right-aligned text is highlightable just like left-aligned text.
    item->highlightable = true;
    return item;
}

} // namespace

std::unique_ptr<FlowTextItem> createText(const QString &font, const QString &color, const QString &content)
{
    return makeFlowText(font, color, content, helper::ALIGN_LEFT);
}

std::unique_ptr<FlowTextItem> createTextRightAligned(const QString &font, const QString &color,
                                                     const QString &content)
{
    return makeFlowText(font, color, content, helper::ALIGN_RIGHT);
}

// The path is only stored; the file is not opened here, so a missing image does not make this call
// fail.
std::unique_ptr<FlowImageItem> createExternalImage(helper::Placement pos, helper::Fitting fitting,
                                                   const helper::Scale &width, const helper::Scale &height,
                                                   const QString &path)
{
    auto item = std::make_unique<FlowImageItem>();
    item->position = pos;
    item->fitting = fitting;
    item->width = width;
    item->height = height;
    item->path = path;
    // An image item is not drawn by default, so without this the path would have no effect.
    item->drawn = true;
    return item;
}

// The width is the line's length and the thickness its stroke; both keep their own units, so one
// may be a percentage while the other is absolute.
std::unique_ptr<FlowLineItem> createLine(helper::Placement pos, const helper::Scale &width, const QString &color,
                                         const helper::Scale &thickness)
{
    auto item = std::make_unique<FlowLineItem>();
    item->position = pos;
    item->width = width;
    item->color = color;
    item->thickness = thickness;
    return item;
}

// Unlike the line, a space has a height of its own and no colour.
std::unique_ptr<FlowSpaceItem> createSpace(helper::Placement pos, const helper::Scale &width,
                                           const helper::Scale &height)
{
    auto item = std::make_unique<FlowSpaceItem>();
    item->position = pos;
    item->width = width;
    item->height = height;
    return item;
}

std::unique_ptr<FlowNewSpaceItem> createNewSpace()
{
    // Takes no settings: the type of the item alone carries the meaning.
    return std::make_unique<FlowNewSpaceItem>();
}

std::unique_ptr<FlowTableItem> createTable(helper::Placement pos, const helper::Scale &width)
{
    auto item = std::make_unique<FlowTableItem>();
    // Only placement and width are fixed here; the caller adds the content to the returned table
    // afterwards.
    item->position = pos;
    item->width = width;
    return item;
}

} // namespace flow
} // namespace output
} // namespace print
