/*
 * Lays out a table row by row, giving each cell a temporary frame and pouring the cell's items
 * into it. Finished items and rows are removed as they are placed, so what is left in rows is
 * exactly what the next call has to continue with. Columns must be added before rows, and rows
 * before items. columnFailed carries the forced state of each column from one frame to the next.
 */
#include "diary/scriptprint/print/output/flow/flowtableitem.h"

#include "diary/scriptprint/print/output/flow/flowframe.h"
#include "diary/scriptprint/print/output/pageoutput.h"
#include "diary/scriptprint/print/printmanager.h"

#include <algorithm>

namespace print {
namespace output {
namespace flow {

FlowTableItem::~FlowTableItem() = default;

bool FlowTableItem::addColumn(const helper::Scale &columnWidth)
{
    // Each row gets its cells from the column count when it is added, so a later column would have
    // no cell in the existing rows.
    if (!rows.empty())
        return false;
    columns.push_back(columnWidth);
    columnFailed.push_back(false);
    return true;
}

bool FlowTableItem::addRow()
{
    if (columns.empty())
        return false;
    rows.emplace_back(columns.size());
    return true;
}

bool FlowTableItem::addItem(int column, std::unique_ptr<FlowItemBase> &&item)
{
    // Checked before the move, so a refused item is still owned by the caller.
    if (rows.empty() || column < 0 || static_cast<std::size_t>(column) >= rows.back().size())
        return false;
    rows.back()[column].push_back(std::move(item));
    return true;
}

// The forced argument is ignored: each column forces its own item through columnFailed, since one
// cell may be stuck while its neighbours go on.
bool FlowTableItem::layout(FlowFrame &frame, PageOutput &page, PrintManager &manager, bool)
{
    const helper::Unit unit = manager.deviceUnit();
    const helper::Position &outer = frame.rect();
    const int tableWidth = widthIn(frame, manager);
    // Starts with no height at the cursor; only bottom grows as rows are added, while top stays
    // for the column lines.
    helper::Position table(unit, outer.left, frame.cursor(), outer.left + tableWidth, frame.cursor());
    if (position == helper::POSITION_CENTER) {
        table.left = (outer.left + outer.right - tableWidth) / 2;
        table.right = (outer.left + outer.right + tableWidth) / 2;
    } else if (position == helper::POSITION_RIGHT) {
        table.left = outer.right - tableWidth;
        table.right = outer.right;
    }
    table.left = std::max(table.left, outer.left);
    table.right = std::min(table.right, outer.right);

    std::vector<int> widths;
    long long sum = 0;
    for (const helper::Scale &column : columns) {
        widths.push_back(manager.toDeviceUnits(column, helper::Scale(unit, table.width())));
        sum += widths.back();
    }
    // Columns wider than the table together are shrunk in proportion: 300 and 300 in a table of
    // 400 become 200 each. Rounding down keeps their sum within the table.
    if (sum > 0 && sum > table.width()) {
        for (int &width : widths)
            width = helper::clampToInt(static_cast<long long>(width) * table.width() / sum);
    }

    helper::Position spacing(unit, 0, 0, 0, 0);
    if (cellSpacing.unit != helper::UNIT_UNDEFINED)
        manager.toDevicePosition(cellSpacing, spacing);

    while (!rows.empty()) {
        Row &row = rows.front();
        int rowBottom = table.bottom + spacing.top;
        int x = 0;
        // The lists are public and may differ in length, so only indexes valid in all three are
        // used.
        const std::size_t cells = std::min({row.size(), widths.size(), columnFailed.size()});
        for (std::size_t i = 0; i < cells; ++i) {
            // With the table at 100, x at 200, a column of 150 and side margins of 5, the cell
            // runs from 305 to 445.
            const helper::Position cellRect(unit, table.left + x + spacing.left, outer.bottom,
                                            table.left + x + widths[i] - spacing.right, table.bottom + spacing.top);
            FlowFrame cell(cellRect);
            // The cell sees what the outer frame already holds, so its items can keep clear of it.
            cell.setBands(frame.bands());
            Cell &items = row[i];
            while (!items.empty()) {
                if (!items.front()->layout(cell, page, manager, columnFailed[i])) {
                    columnFailed[i] = true;
                    break;
                }
                columnFailed[i] = false;
                items.pop_front();
            }
            rowBottom = std::max({rowBottom, cell.lowest(), cell.cursor()});
            x += widths[i];
        }
        table.bottom = rowBottom + spacing.bottom;

        // Must be evaluated before pop_front, which destroys the row that the reference points to.
        // The row must also be gone before drawLines, which tests rows to decide on the line
        // below.
        const bool complete = std::all_of(row.begin(), row.end(), [](const Cell &cell) { return cell.empty(); });
        if (complete)
            rows.pop_front();
        if (drawBorder || drawCellBorder)
            drawLines(page, manager, table, widths);
        if (!complete)
            break;
    }

    // The cells used frames of their own, so the outer frame learns of the table's room only here,
    // also when rows remain for the next frame.
    frame.place(table);
    return rows.empty();
}

int FlowTableItem::startHeight(PrintManager &manager)
{
    if (rows.empty())
        return 0;
    helper::Position spacing(manager.deviceUnit(), 0, 0, 0, 0);
    if (cellSpacing.unit != helper::UNIT_UNDEFINED)
        manager.toDevicePosition(cellSpacing, spacing);
    int tallest = 0;
    for (Cell &cell : rows.front()) {
        if (!cell.empty())
            tallest = std::max(tallest, cell.front()->startHeight(manager));
    }
    // With margins of 2 and first items needing 12 and 0, this gives 2 + 12 + 2 = 16.
    return spacing.top + tallest + spacing.bottom;
}

void FlowTableItem::drawLines(PageOutput &page, const PrintManager &manager, const helper::Position &table,
                              const std::vector<int> &widths) const
{
    const helper::Unit unit = manager.deviceUnit();
    const auto vertical = [&](int x) {
        page.createLine(helper::Position(unit, x, table.bottom, x, table.top), border.color, border.thickness);
    };
    if (drawBorder)
        vertical(table.left);
    int x = table.left;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        x += widths[i];
        // For three columns, drawCellBorder alone gives the two inner lines; drawBorder also gives
        // the left and right ones.
        if (drawBorder || i + 1 < widths.size())
            vertical(x);
    }
    if (!rows.empty())
        page.createLine(helper::Position(unit, table.left, table.bottom, table.right, table.bottom), border.color,
                        border.thickness);
}

} // namespace flow
} // namespace output
} // namespace print
