/*
 * Filters what reaches VLXTableView: customEvent swallows EditableEvent, and edit refuses type
 * cells in the rows with id 1 to 3.
 */
#include "diary/editor/vlxcompanytableview.h"

#include "diary/document/vlxsqltablemodel.h"

#include <QEvent>
#include <QHeaderView>

VLXCompanyTableView::VLXCompanyTableView(QWidget *parent)
    : VLXTableView(parent)
{
    horizontalHeader()->setSortIndicatorShown(true);
    QTableView::sortByColumn(0, Qt::AscendingOrder);
}

void VLXCompanyTableView::customEvent(QEvent *event)
{
    if (event->type() != EditableEvent)
        VLXTableView::customEvent(event);
}

bool VLXCompanyTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // A new file's builder, site manager and architect keep their types.
    const VLXSqlTableModel *model = sqlModel();
    if (model && index.isValid() && index.column() == model->fieldIndex(QStringLiteral("type"))) {
        // Sorting moves rows, so the stored id decides and not the row number. A value that is no
        // number converts to 0 and stays editable.
        const int id = model->value(index.row(), QStringLiteral("id")).toInt();
        if (id >= 1 && id <= 3)
            return false;
    }
    return VLXTableView::edit(index, trigger, event);
}
