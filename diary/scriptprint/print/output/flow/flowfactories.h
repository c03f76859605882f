#pragma once

#include "diary/scriptprint/print/helper/enums.h"

#include <QString>

#include <memory>

namespace print {
namespace helper {
class Scale;
}

namespace output {
namespace flow {
class FlowImageItem;
class FlowLineItem;
class FlowNewSpaceItem;
class FlowSpaceItem;
class FlowTableItem;
class FlowTextItem;

// The flow items a script builds; the caller hands each to a layout output or a table cell.

// Left-aligned text that takes the search highlight.
std::unique_ptr<FlowTextItem> createText(const QString &font, const QString &color, const QString &content);
std::unique_ptr<FlowTextItem> createTextRightAligned(const QString &font, const QString &color,
                                                     const QString &content);
std::unique_ptr<FlowImageItem> createExternalImage(helper::Placement pos, helper::Fitting fitting,
                                                   const helper::Scale &width, const helper::Scale &height,
                                                   const QString &path);
std::unique_ptr<FlowLineItem> createLine(helper::Placement pos, const helper::Scale &width, const QString &color,
                                         const helper::Scale &thickness);
std::unique_ptr<FlowSpaceItem> createSpace(helper::Placement pos, const helper::Scale &width,
                                           const helper::Scale &height);
std::unique_ptr<FlowNewSpaceItem> createNewSpace();
// An empty table.
std::unique_ptr<FlowTableItem> createTable(helper::Placement pos, const helper::Scale &width);

} // namespace flow
} // namespace output
} // namespace print
