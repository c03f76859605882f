#pragma once

#include "diary/scriptprint/print/helper/position.h"
#include "diary/scriptprint/print/output/common/lineitem.h"
#include "diary/scriptprint/print/output/flow/flowitembase.h"

#include <deque>
#include <memory>
#include <vector>

namespace print {
namespace output {
namespace flow {

// Rows of cells, each cell a list of flow items placed into a frame of its own. A row that does not fit
// continues in the next frame cell by cell; the table draws optional column and row lines.
class FlowTableItem : public FlowItemBase
{
public:
    using Cell = std::deque<std::unique_ptr<FlowItemBase>>;
    using Row = std::vector<Cell>;

    ~FlowTableItem() override;

    bool layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool forced) override;
    // The first row's cell margins and the tallest start of its cells' first items.
    int startHeight(PrintManager &manager) override;

    // Only before the first row.
    bool addColumn(const helper::Scale &width);
    // A row of one empty cell per column; false without columns.
    bool addRow();
    // Into the cell of the last row; refused (the item stays with the caller) without a row or cell.
    bool addItem(int column, std::unique_ptr<FlowItemBase> &&item);

    void setDrawBorder(bool draw) { drawBorder = draw; }
    void setDrawCellBorder(bool draw) { drawCellBorder = draw; }
    void setBorder(const common::LineItem &line) { border = line; }
    void setCellSpacing(const helper::Position &spacing) { cellSpacing = spacing; }

    std::vector<helper::Scale> columns;
    std::deque<Row> rows;
    // Either flag draws the inner column lines and the lines between rows; drawBorder adds the outer ones.
    bool drawBorder = false;
    bool drawCellBorder = false;
    common::LineItem border;
    // Inner margins of every cell; none in UNIT_UNDEFINED.
    helper::Position cellSpacing;
    // Whether the column's current item did not fit in the previous frame.
    std::vector<bool> columnFailed;

private:
    // The column lines from top to bottom, and the line below the row while rows remain.
    void drawLines(PageOutput &page, const PrintManager &manager, const helper::Position &table,
                   const std::vector<int> &widths) const;
};

} // namespace flow
} // namespace output
} // namespace print
