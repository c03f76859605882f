#include "diary/document/vlxallentrytablemodel.h"

#include "diary/document/helpers.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>

#include <algorithm>

namespace {

// The rows a model has not read are read this many at a time.
const int ReadBatch = 256;

// The valid dates in the order they first come.
struct DistinctDates {
    QList<QDate> list;
    QSet<QDate> seen;
    void add(const QDate &date)
    {
        if (date.isValid() && !seen.contains(date)) {
            seen.insert(date);
            list.append(date);
        }
    }
};

// The classes of values in SQLite's order: NULL, numbers, texts.
int sqliteClass(const QVariant &value)
{
    if (value.isNull())
        return 0;
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return 1;
    default:
        return 2;
    }
}

// A value as the SQLite driver writes it into the file.
QByteArray sqliteText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toUtf8();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs).toUtf8();
    default:
        return value.toString().toUtf8();
    }
}

// Negative, zero or positive as ORDER BY puts a before, beside or after b: texts by their bytes.
int compareAsSqlite(const QVariant &a, const QVariant &b)
{
    const int classA = sqliteClass(a);
    const int classB = sqliteClass(b);
    if (classA != classB || classA == 0)
        return classA - classB;
    if (classA == 1) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return qstrcmp(sqliteText(a), sqliteText(b));
}

} // namespace

VLXAllEntryTableModel::VLXAllEntryTableModel(int category, QObject *parent, QSqlDatabase database)
    : VLXSqlTableModel(category, parent, database)
{
    connect(this, &QAbstractItemModel::dataChanged, this, &VLXAllEntryTableModel::scheduleUpdate);
    connect(this, &QAbstractItemModel::dataChanged, this, &VLXAllEntryTableModel::noteChangedRows);
    connect(this, &QAbstractItemModel::rowsInserted, this, &VLXAllEntryTableModel::shiftChangedRows);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &VLXAllEntryTableModel::forgetRemovedRows);
}

QVariant VLXAllEntryTableModel::data(const QModelIndex &index, int role) const
{
    const QVariant value = VLXSqlTableModel::data(index, role);
    if (!m_numberForm || (role != Qt::DisplayRole && role != Qt::EditRole) || !index.isValid()
        || index.column() != fieldIndex(m_numberField) || storedData(index).isNull())
        return value;
    return m_numberForm(value.toString(), heldValue(index.row(), m_lockedField).toBool());
}

void VLXAllEntryTableModel::setNumberForm(const QString &numberField, const QString &lockedField,
                                          const NumberForm &form)
{
    m_numberField = numberField;
    m_lockedField = lockedField;
    m_numberForm = form;
}

QStringList VLXAllEntryTableModel::storedNumberTexts(qint64 *afterId, int count, bool *more) const
{
    *more = false;
    if (m_storedNumbers && filter().isEmpty() && !m_numberField.isEmpty()) {
        const QVector<StoredValues::Report> &reports = m_storedNumbers->reports;
        auto stored = std::upper_bound(reports.cbegin(), reports.cend(), *afterId,
                                       [](qint64 id, const StoredValues::Report &report) { return id < report.id; });
        QStringList texts;
        for (; stored != reports.cend() && texts.size() < count; ++stored) {
            const int start = stored == reports.cbegin() ? 0 : (stored - 1)->end;
            texts << storedNumberText(m_storedNumbers->texts.mid(start, stored->end - start), stored->isNull, stored->locked);
            *afterId = stored->id;
        }
        *more = stored != reports.cend();
        return texts;
    }
    const QSqlDriver *driver = database().driver();
    const QString id = driver->escapeIdentifier(IdField, QSqlDriver::FieldName);
    QSqlQuery stored(database());
    stored.setForwardOnly(true);
    if (m_numberField.isEmpty()
        || !stored.prepare(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %3 > :after%5 ORDER BY %3 LIMIT :count")
                               .arg(driver->escapeIdentifier(m_numberField, QSqlDriver::FieldName),
                                    driver->escapeIdentifier(m_lockedField, QSqlDriver::FieldName), id,
                                    driver->escapeIdentifier(tableName(), QSqlDriver::TableName),
                                    filter().isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(filter()))))
        return {};
    stored.bindValue(QStringLiteral(":after"), *afterId);
    // A row beyond the count tells that more follow.
    stored.bindValue(QStringLiteral(":count"), count + 1);
    if (!stored.exec())
        return {};
    QStringList texts;
    while (stored.next()) {
        if (texts.size() == count) {
            *more = true;
            break;
        }
        texts << storedNumberText(stored.value(0), stored.isNull(0), stored.value(1).toBool());
        *afterId = stored.value(2).toLongLong();
    }
    return texts;
}

QString VLXAllEntryTableModel::storedNumberText(const QVariant &stored, bool isNull, bool locked) const
{
    const int numberType = columnTypes().value(fieldIndex(m_numberField), QVariant::Invalid);
    const QString number = typedValue(stored, numberType).toString();
    return m_numberForm && !isNull ? m_numberForm(number, locked) : number;
}

void VLXAllEntryTableModel::setStoredNumbers(const std::optional<StoredValues> &numbers)
{
    m_storedNumbers.reset();
    if (!numbers)
        return;
    // Copied, not shared: a reading on another thread grew them among the pages of its connection's cache, and the
    // heap of that thread keeps all those pages while they live there.
    m_storedNumbers = StoredValues{QString(numbers->texts.constData(), numbers->texts.size()),
                                   QVector<StoredValues::Report>(numbers->reports.cbegin(), numbers->reports.cend())};
}

int VLXAllEntryTableModel::readRowCount() const
{
    return rowCount() - unreadRowCount();
}

QVariant VLXAllEntryTableModel::heldValue(int row, const QString &fieldName) const
{
    return VLXSqlTableModel::data(index(row, fieldIndex(fieldName)), Qt::EditRole);
}

void VLXAllEntryTableModel::setSort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    VLXSqlTableModel::setSort(column, order);
}

QVariant VLXAllEntryTableModel::sortValue(int row) const
{
    // As held: the file sorts what it holds, not the number's form.
    return VLXSqlTableModel::data(index(row, m_sortColumn), Qt::EditRole);
}

bool VLXAllEntryTableModel::sortsBefore(const QVariant &value, const QVariant &other) const
{
    const int order = compareAsSqlite(value, other);
    return m_sortOrder == Qt::AscendingOrder ? order < 0 : order > 0;
}

bool VLXAllEntryTableModel::isUnsubmittedInsert(int row) const
{
    return headerData(row, Qt::Vertical, Qt::DisplayRole).toString() == QLatin1String("*");
}

int VLXAllEntryTableModel::placeRow(int row)
{
    const int rows = rowCount();
    if (m_sortColumn < 0 || row < 0 || row >= rows)
        return row;
    const QVariant value = sortValue(row);
    const bool afterPrevious = row == 0 || !sortsBefore(value, sortValue(row - 1));
    const bool beforeNext = row == rows - 1 || !sortsBefore(sortValue(row + 1), value);
    if (afterPrevious && beforeNext)
        return row;
    const int id = this->value(row, QStringLiteral("id"), Qt::EditRole).toInt();
    if (!isUnsubmittedInsert(row)) {
        select();
        return rowById(id);
    }
    QMap<QString, QVariant> values;
    const QSqlRecord fields = record(row);
    for (int field = 0; field < fields.count(); ++field)
        values.insert(fields.fieldName(field), fields.value(field));
    // Taken out and inserted again after the last row that does not sort after it; the others stay as read.
    revertRow(row);
    int first = 0;
    int last = rows - 1;
    while (first < last) {
        const int middle = (first + last) / 2;
        if (sortsBefore(value, sortValue(middle)))
            last = middle;
        else
            first = middle + 1;
    }
    return insertRecordAt(first, values) ? first : -1;
}

bool VLXAllEntryTableModel::select()
{
    if (m_keepRows)
        return true;
    m_storedNumbers.reset();
    m_selectAfterSubmit = false;
    m_changedRows.clear();
    m_submittedInsertIds.clear();
    m_listAlongIds = m_sortColumn >= 0 && !m_idsRiseWith.isEmpty() && filter().isEmpty()
                     && record().fieldName(m_sortColumn) == m_idsRiseWith;
    m_listOrderFilled = m_listAlongIds || (m_sortColumn >= 0 && fillListOrder());
    m_listOrderFilter = filter();
    m_unreadValues.clear();
    m_unreadIds.clear();
    // Counted before the select, whose reset tells the views the number of rows.
    m_selectedRows = m_countAwaited ? 0 : countRows();
    const bool selected = VLXSqlTableModel::select();
    m_selectedOrder = selected ? std::make_optional(std::make_pair(m_sortColumn, m_sortOrder)) : std::nullopt;
    return selected;
}

int VLXAllEntryTableModel::countRows() const
{
    QSqlQuery count(database());
    const QString where = filter().isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter();
    return count.exec(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                          .arg(database().driver()->escapeIdentifier(tableName(), QSqlDriver::TableName), where))
                   && count.next()
               ? count.value(0).toInt()
               : 0;
}

void VLXAllEntryTableModel::awaitCount(bool awaited)
{
    m_countAwaited = awaited;
}

void VLXAllEntryTableModel::countSelected(std::optional<int> count)
{
    m_selectedRows = count && filter().isEmpty() ? *count : countRows();
}

bool VLXAllEntryTableModel::restoreSelectedOrder(bool editsKept)
{
    // Edits not yet submitted keep the rows where the last select put them, in the order it read them: a sort
    // selects anew, dropping them.
    if (!editsKept && m_selectedOrder != std::make_pair(m_sortColumn, m_sortOrder))
        return false;
    // The order of the list lived in a table of the former connection.
    return !m_listOrderFilled || m_listAlongIds || fillListOrder();
}

void VLXAllEntryTableModel::sort(int column, Qt::SortOrder order)
{
    const bool asSelected = m_selectedOrder == std::make_pair(column, order) && filter() == m_listOrderFilter;
    if (asSelected && !isDirty() && !m_selectAfterSubmit && m_submittedInsertIds.isEmpty()) {
        setSort(column, order);
        return;
    }
    VLXSqlTableModel::sort(column, order);
}

bool VLXAllEntryTableModel::fillListOrder()
{
    // The ids come in the sort order and take the positions 1, 2, ... as they come.
    const QString where = filter().isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter();
    QSqlQuery fill(database());
    return fill.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS entry_list_order "
                                    "(list_position INTEGER PRIMARY KEY, list_id INTEGER NOT NULL)"))
           && fill.exec(QStringLiteral("DELETE FROM temp.entry_list_order"))
           && fill.exec(QStringLiteral("INSERT INTO temp.entry_list_order (list_id) SELECT %1 FROM %2%3 %4")
                            .arg(IdField, database().driver()->escapeIdentifier(tableName(), QSqlDriver::TableName),
                                 where, orderByClause()));
}

QString VLXAllEntryTableModel::selectedRowsStatement(const QStringList &fields) const
{
    QStringList columns;
    for (const QString &field : fields)
        columns << database().driver()->escapeIdentifier(field, QSqlDriver::FieldName);
    return QStringLiteral("SELECT %1 FROM (%2)").arg(columns.join(QLatin1String(", ")), selectStatement());
}

bool VLXAllEntryTableModel::rowsAsSelected() const
{
    return !isDirty() && !m_selectAfterSubmit && m_submittedInsertIds.isEmpty();
}

int VLXAllEntryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : VLXSqlTableModel::rowCount() + unreadRowCount();
}

bool VLXAllEntryTableModel::canFetchMore(const QModelIndex &) const
{
    return false;
}

int VLXAllEntryTableModel::unreadRowCount() const
{
    return QSqlQueryModel::canFetchMore() ? qMax(0, m_selectedRows - QSqlQueryModel::rowCount()) : 0;
}

int VLXAllEntryTableModel::unreadRow(int row) const
{
    if (row < 0 || unreadRowCount() == 0 || isRowCached(row))
        return -1;
    const QModelIndex inSelect = indexInQuery(createIndex(row, 0));
    return inSelect.isValid() && inSelect.row() >= QSqlQueryModel::rowCount() ? inSelect.row() : -1;
}

QString VLXAllEntryTableModel::unreadRowsStatement(const QString &columns, int first, int count) const
{
    // The reports inserted since the select are not among the select's.
    QStringList inserted;
    for (int id : qAsConst(m_submittedInsertIds))
        inserted << QString::number(id);
    return QStringLiteral("SELECT %1 FROM (%2)%3 LIMIT %4 OFFSET %5")
        .arg(columns, selectStatement(),
             inserted.isEmpty() ? QString()
                                : QStringLiteral(" WHERE %1 NOT IN (%2)").arg(IdField, inserted.join(QLatin1Char(','))))
        .arg(count)
        .arg(first);
}

QVector<QVariant> VLXAllEntryTableModel::unreadValues(int selectedRow) const
{
    const auto read = m_unreadValues.constFind(selectedRow);
    if (read != m_unreadValues.cend())
        return *read;
    // The batch around it in one statement.
    const int first = selectedRow - selectedRow % ReadBatch;
    QSqlQuery rows(database());
    rows.setForwardOnly(true);
    if (rows.exec(unreadRowsStatement(QStringLiteral("*"), first, ReadBatch))) {
        const int columns = rows.record().count();
        for (int row = first; rows.next(); ++row) {
            QVector<QVariant> values(columns);
            for (int column = 0; column < columns; ++column)
                values[column] = rows.value(column);
            m_unreadValues.insert(row, values);
        }
    }
    return m_unreadValues.value(selectedRow);
}

QVariant VLXAllEntryTableModel::unreadId(int selectedRow) const
{
    if (m_unreadIds.isEmpty()) {
        // All at once, without the rows: the ids alone are read quickly.
        const int first = QSqlQueryModel::rowCount();
        m_unreadIds.resize(first);
        QSqlQuery ids(database());
        ids.setForwardOnly(true);
        const QString id = database().driver()->escapeIdentifier(IdField, QSqlDriver::FieldName);
        if (ids.exec(unreadRowsStatement(id, first, -1))) {
            while (ids.next())
                m_unreadIds << ids.value(0);
        }
    }
    return m_unreadIds.value(selectedRow);
}

QVariant VLXAllEntryTableModel::storedData(const QModelIndex &index) const
{
    const int row = index.isValid() ? unreadRow(index.row()) : -1;
    if (row < 0)
        return VLXSqlTableModel::storedData(index);
    // A report looked for by its id is found without reading the reports before it.
    if (index.column() == fieldIndex(IdField) && !m_unreadValues.contains(row))
        return unreadId(row);
    return unreadValues(row).value(index.column());
}

bool VLXAllEntryTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The base changes a row it has not read as one it holds: it would read its query up to the row first.
    const int row = index.isValid() ? unreadRow(index.row()) : -1;
    if (row >= 0) {
        QSqlRecord stored = record();
        const QVector<QVariant> values = unreadValues(row);
        for (int field = 0; field < stored.count(); ++field)
            stored.setValue(field, values.value(field));
        cacheRow(index.row(), stored);
    }
    return VLXSqlTableModel::setData(index, value, role);
}

QString VLXAllEntryTableModel::selectStatement() const
{
    // Only the select of all rows goes along the list; the base reads single rows (selectRow) through this
    // statement too, with a filter of their key and without the order.
    const QSqlRecord fields = record();
    if (!m_listOrderFilled || fields.isEmpty() || orderByClause().isEmpty() || filter() != m_listOrderFilter)
        return VLXSqlTableModel::selectStatement();
    const QSqlDriver *driver = database().driver();
    const QString table = driver->escapeIdentifier(tableName(), QSqlDriver::TableName);
    if (m_listAlongIds) {
        // The base ends its statement with the sort's clause; the ids take its place.
        const QString statement = VLXSqlTableModel::selectStatement();
        const QString order = orderByClause();
        if (!statement.endsWith(order))
            return statement;
        const QLatin1String direction(m_sortOrder == Qt::AscendingOrder ? "ASC" : "DESC");
        return statement.left(statement.size() - order.size())
               + QStringLiteral("ORDER BY %1.%2 %3").arg(table, IdField, direction);
    }
    QStringList columns;
    for (int field = 0; field < fields.count(); ++field)
        columns << table + QLatin1Char('.') + driver->escapeIdentifier(fields.fieldName(field), QSqlDriver::FieldName);
    // The positions are the table's rowids: the order needs no sort of its own.
    return QStringLiteral("SELECT %1 FROM temp.entry_list_order CROSS JOIN %2 ON %2.%3 = entry_list_order.list_id "
                          "ORDER BY entry_list_order.list_position")
        .arg(columns.join(QLatin1String(", ")), table, IdField);
}

bool VLXAllEntryTableModel::submitAllLogged()
{
    m_storedNumbers.reset();
    if (m_selectAfterSubmit)
        return VLXSqlTableModel::submitAllLogged();
    const QList<int> changed = m_changedRows.values();
    QSet<int> inserted;
    for (int row : changed) {
        if (isUnsubmittedInsert(row))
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
    // An edited row may belong elsewhere in the order, also once submitted.
    m_selectedOrder.reset();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        m_changedRows.insert(row);
}

void VLXAllEntryTableModel::forgetRemovedRows(const QModelIndex &, int first, int last)
{
    QSet<int> shifted;
    for (int row : qAsConst(m_changedRows)) {
        if (row < first)
            shifted.insert(row);
        else if (row > last)
            shifted.insert(row - (last - first + 1));
    }
    m_changedRows = shifted;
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
    // One reading of the dates serves every change made before it: an open may change every report.
    if (m_datesUpdateScheduled || topLeft.column() > dateColumn || dateColumn > bottomRight.column())
        return;
    m_datesUpdateScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_datesUpdateScheduled = false;
        updateDates();
    });
}

std::optional<QList<QDate>> VLXAllEntryTableModel::storedDates(const QSqlDatabase &connection, const QString &filter)
{
    QSqlQuery stored(connection);
    stored.setForwardOnly(true);
    if (!stored.exec(QStringLiteral("SELECT inspection_date FROM entry%1")
                         .arg(filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter)))
        return std::nullopt;
    DistinctDates dates;
    while (stored.next())
        dates.add(stored.value(0).toDate());
    return dates.list;
}

void VLXAllEntryTableModel::setStoredDates(const std::optional<QList<QDate>> &dates)
{
    m_storedDates = dates;
}

std::optional<VLXAllEntryTableModel::StoredReports>
VLXAllEntryTableModel::readStoredReports(const QSqlDatabase &connection, const QString &field,
                                         const QString &lockedField)
{
    // Each row beside the one before it in the order of the ids, compared here as the column's own collation does: a
    // window function over the ids would sort the rows first. One pass: the reports' rows are long, and every
    // reading of a column after their documents walks them.
    const QSqlDriver *driver = connection.driver();
    const QString column = driver->escapeIdentifier(field, QSqlDriver::FieldName);
    QSqlQuery reports(connection);
    reports.setForwardOnly(true);
    if (!reports.exec(QStringLiteral("SELECT inspection_date, %1, typeof(%1) = 'text', %3, %2 FROM entry ORDER BY %2")
                          .arg(column, IdField, driver->escapeIdentifier(lockedField, QSqlDriver::FieldName))))
        return std::nullopt;
    DistinctDates dates;
    bool falling = false;
    QVariant previous;
    StoredValues values;
    while (reports.next()) {
        dates.add(reports.value(0).toDate());
        const QVariant value = reports.value(1);
        const bool isNull = reports.isNull(1);
        if (!isNull)
            values.texts += value.toString();
        values.reports.append({reports.value(4).toLongLong(), values.texts.size(), reports.value(3).toBool(), isNull});
        if (falling)
            continue;
        falling = !reports.value(2).toBool() || (previous.isValid() && compareAsSqlite(previous, value) >= 0);
        previous = value;
    }
    return StoredReports{dates.list, !falling, std::move(values)};
}

void VLXAllEntryTableModel::assumeIdsRiseWith(const QString &field)
{
    m_idsRiseWith = field;
}

bool VLXAllEntryTableModel::readsAlongIds() const
{
    return m_listOrderFilled && m_listAlongIds;
}

void VLXAllEntryTableModel::updateDates()
{
    // While the model holds no changes, the dates are read alone from the file, in the file's order, and the rows
    // not yet read are left to be read when shown.
    std::optional<QList<QDate>> dates;
    if (!isDirty())
        dates = m_storedDates && filter().isEmpty() ? m_storedDates : storedDates(database(), filter());
    if (!dates) {
        DistinctDates edited;
        const int rows = rowCount();
        const int dateColumn = fieldIndex(QStringLiteral("inspection_date"));
        // The value as stored or edited, without the declared type's conversion.
        for (int row = 0; row < rows; ++row)
            edited.add(storedData(index(row, dateColumn)).toDate());
        dates = edited.list;
    }
    emit reportDatesChanged(*dates);
}
