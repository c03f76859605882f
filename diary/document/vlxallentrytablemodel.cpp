#include "diary/document/vlxallentrytablemodel.h"

#include "diary/document/helpers.h"

#include <QTimer>

VLXAllEntryTableModel::VLXAllEntryTableModel(int category, QObject *parent, QSqlDatabase database)
    : VLXSqlTableModel(category, parent, database)
{
    connect(this, &QAbstractItemModel::dataChanged, this, &VLXAllEntryTableModel::scheduleUpdate);
}

void VLXAllEntryTableModel::scheduleUpdate(QModelIndex topLeft, QModelIndex bottomRight)
{
    const int dateColumn = fieldIndex(QStringLiteral("inspection_date"));
    if (topLeft.column() <= dateColumn && dateColumn <= bottomRight.column())
        QTimer::singleShot(0, this, &VLXAllEntryTableModel::updateDates);
}

void VLXAllEntryTableModel::updateDates()
{
    QList<QDate> dates;
    const int rows = rowCountFetched(this);
    for (int row = 0; row < rows; ++row) {
        const QDate date = record(row).value(QStringLiteral("inspection_date")).toDate();
        if (date.isValid() && !dates.contains(date))
            dates.append(date);
    }
    emit reportDatesChanged(dates);
}
