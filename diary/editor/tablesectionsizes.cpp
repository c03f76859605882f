/*
 * Moves section sizes between a table view, two lists and the settings. capture fills the lists
 * from the view and apply writes them back, while fitToWidth scales the widths in the view and
 * captures the outcome. The lists may be longer or shorter than the model at hand, so the code
 * that writes to a view goes by the smaller count.
 */
#include "diary/editor/tablesectionsizes.h"

#include "diary/document/cwlsettings.h"
#include "diary/document/helpers.h"
#include "diary/editor/vlxtableview.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

void TableSectionSizes::clear()
{
    columnWidths.clear();
    rowHeights.clear();
}

void TableSectionSizes::capture(const QTableView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    if (const int columns = model->columnCount(); columns > 0) {
        columnWidths.clear();
        for (int column = 0; column < columns; ++column)
            columnWidths << view->columnWidth(column);
    }
    if (const int rows = model->rowCount(); rows > 0) {
        rowHeights.clear();
        for (int row = 0; row < rows; ++row)
            rowHeights << view->rowHeight(row);
    }
}

void TableSectionSizes::apply(QTableView *view) const
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    // Listeners of sectionResized capture the sizes; half-applied ones must not reach them.
    QHeaderView *header = view->horizontalHeader();
    const bool wasBlocked = header->blockSignals(true);
    // Columns beyond the list keep their present width, and entries beyond the model are passed
    // over.
    const int columns = qMin(model->columnCount(), columnWidths.size());
    for (int column = 0; column < columns; ++column)
        view->setColumnWidth(column, columnWidths.at(column));
    const int rows = qMin(model->rowCount(), rowHeights.size());
    for (int row = 0; row < rows; ++row)
        view->setRowHeight(row, rowHeights.at(row));
    // Puts back the earlier state instead of unblocking, so a caller that had blocked the header
    // itself still finds it blocked.
    header->blockSignals(wasBlocked);
    // The view learns of the new sizes through the blocked signals otherwise.
    view->viewport()->update();
}

bool TableSectionSizes::fitToWidth(QTableView *view, Fit *fit)
{
    if (!view->model())
        return false;
    // A stretched last section would take up the remaining space and override the width computed
    // for it below.
    view->horizontalHeader()->setStretchLastSection(false);
    if (columnWidths.isEmpty())
        capture(view);
    // Resizing a column may capture the sizes again, so work from a copy.
    const QList<int> stored = columnWidths.mid(0, qMin(view->model()->columnCount(), columnWidths.size()));
    Fit result;
    for (int width : stored)
        result.before += width;
    // Guards the division below; an empty list ends here too, as its sum is 0.
    if (result.before == 0)
        return false;
    // Comes before the widths of the view, its scroll bar and its row header are read.
    if (auto *table = qobject_cast<VLXTableView *>(view))
        table->layOutPendingGeometries();
    result.usable = view->width() - view->verticalScrollBar()->width() - view->verticalHeader()->width() - 2;
    const double factor = double(result.usable) / result.before;
    // Rounded where each column ends rather than column by column, so that the widths add up to the usable width
    // and no column reaches a pixel beyond it.
    double end = 0;
    // Widths 50, 50, 50 scaled to 100 end at 33.3, 66.7 and 100, rounded to 33, 67 and 100, which
    // gives columns of 33, 34 and 33. result.after holds the previous rounded end.
    for (int column = 0; column < stored.size(); ++column) {
        end += stored.at(column) * factor;
        const int width = int(end + 0.5) - result.after;
        view->setColumnWidth(column, width);
        result.after += width;
    }
    // Replaces the lists with what the view now holds, row heights included, so the width list has
    // one entry for each column of the model.
    capture(view);
    // Written on success only; the early returns leave the caller's Fit untouched.
    if (fit)
        *fit = result;
    return true;
}

void TableSectionSizes::store(const QString &columnsKey, const QString &rowsKey) const
{
    CWlSettings settings;
    settings.set(columnsKey, intListToStringList(columnWidths));
    settings.set(rowsKey, intListToStringList(rowHeights));
}

void TableSectionSizes::load(const QString &columnsKey, const QString &rowsKey, bool *hasColumns, bool *hasRows)
{
    // The two keys are looked up independently, so one list can be replaced while the other keeps
    // its content.
    CWlSettings settings;
    QVariant columns;
    QVariant rows;
    const bool columnsFound = settings.get(columnsKey, columns);
    if (columnsFound)
        columnWidths = stringListToIntList(columns.toStringList());
    const bool rowsFound = settings.get(rowsKey, rows);
    if (rowsFound)
        rowHeights = stringListToIntList(rows.toStringList());
    // Set whether or not the key was found, so the caller need not initialise its flags.
    if (hasColumns)
        *hasColumns = columnsFound;
    if (hasRows)
        *hasRows = rowsFound;
}
