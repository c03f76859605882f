#include "diary/document/vlxallentrytablemodel.h"

#include "diary/document/helpers.h"

#include <QSqlQuery>
#include <QTimer>

VLXAllEntryTableModel::VLXAllEntryTableModel(int category, QObject *parent, QSqlDatabase database)
    : VLXSqlTableModel(category, parent, database)
{
    connect(this, &QAbstractItemModel::dataChanged, this, &VLXAllEntryTableModel::scheduleUpdate);
    connect(this, &QAbstractItemModel::dataChanged, this, &VLXAllEntryTableModel::noteChangedRows);
    connect(this, &QAbstractItemModel::rowsInserted, this, &VLXAllEntryTableModel::shiftChangedRows);
}

bool VLXAllEntryTableModel::select()
{
    if (m_keepRows)
        return true;
    m_selectAfterSubmit = false;
    m_changedRows.clear();
    m_submittedInsertIds.clear();
    return VLXSqlTableModel::select();
}

bool VLXAllEntryTableModel::submitAllLogged()
{
    if (m_selectAfterSubmit)
        return VLXSqlTableModel::submitAllLogged();
    fetchAll();
    const QList<int> changed = m_changedRows.values();
    QSet<int> inserted;
    for (int row : changed) {
        if (headerData(row, Qt::Vertical, Qt::DisplayRole).toString() == QLatin1String("*"))
            inserted.insert(row);
    }
    m_keepRows = true;
    const bool submitted = VLXSqlTableModel::submitAllLogged();
    m_keepRows = false;
    // After a failure the rows written before it count as submitted, as they do in the base; the others keep
    // their edits.
    const int rows = rowCount();
    for (int row : changed) {
        if (row >= rows || isRowDirty(row))
            continue;
        if (inserted.contains(row))
            m_submittedInsertIds.insert(value(row, QStringLiteral("id"), Qt::EditRole).toInt());
        if (selectRow(row))
            m_changedRows.remove(row);
    }
    return submitted;
}

bool VLXAllEntryTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (row < 0 || count <= 0 || row + count > rowCount())
        return false;
    for (int removed = row; removed < row + count && !m_submittedInsertIds.isEmpty(); ++removed) {
        const int id = value(removed, QStringLiteral("id"), Qt::EditRole).toInt();
        if (!m_submittedInsertIds.contains(id))
            continue;
        // Deleted at once; the select after the next submission takes the row out of the model.
        if (!deleteRowFromTable(removed))
            return false;
        m_submittedInsertIds.remove(id);
    }
    m_selectAfterSubmit = true;
    return VLXSqlTableModel::removeRows(row, count, parent);
}

bool VLXAllEntryTableModel::isRowDirty(int row) const
{
    const int columns = columnCount();
    for (int column = 0; column < columns; ++column) {
        if (isDirty(index(row, column)))
            return true;
    }
    return false;
}

void VLXAllEntryTableModel::noteChangedRows(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (m_keepRows)
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        m_changedRows.insert(row);
}

void VLXAllEntryTableModel::shiftChangedRows(const QModelIndex &, int first, int last)
{
    QSet<int> shifted;
    for (int row : qAsConst(m_changedRows))
        shifted.insert(row >= first ? row + last - first + 1 : row);
    m_changedRows = shifted;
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
    QSet<QDate> seen;
    const auto add = [&dates, &seen](const QDate &date) {
        if (date.isValid() && !seen.contains(date)) {
            seen.insert(date);
            dates.append(date);
        }
    };
    // While the model holds the file's rows in the order of its select, the dates are read alone from the
    // file, and the rows not yet fetched are left to be read when shown.
    QSqlQuery stored(database());
    stored.setForwardOnly(true);
    if (canFetchMore() && !isDirty() && m_submittedInsertIds.isEmpty()
        && stored.exec(QStringLiteral("SELECT inspection_date FROM %1%2 %3")
                           .arg(tableName(), filter().isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter(),
                                orderByClause()))) {
        while (stored.next())
            add(stored.value(0).toDate());
    } else {
        const int rows = rowCountFetched(this);
        const int dateColumn = fieldIndex(QStringLiteral("inspection_date"));
        // The value as stored or edited, without the declared type's conversion.
        for (int row = 0; row < rows; ++row)
            add(QSqlTableModel::data(index(row, dateColumn), Qt::EditRole).toDate());
    }
    emit reportDatesChanged(dates);
}
