// Drag and drop of rows inside one report table: copy onto a row, move of a row, move of a block of photos.

#include "diary/document/vlxsqltablemodel.h"

#include "diary/document/helpers.h"
#include "platform/ui/messagebox.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QMimeData>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QString MimeTypePrefix = QStringLiteral("application/vnd.werklog2.");
// Names the model a drag started from. The three photo windows, and the models of one table for different
// reports, share a MIME type; their row numbers mean nothing to one another.
const QString DragSourceMimeType = QStringLiteral("application/x-werklog2-drag-source");

const QString TypeField = QStringLiteral("type");
const QString PhotoTable = QStringLiteral("entry_photo");
const QString WorkforceTable = QStringLiteral("entry_workforce");
const QString TimeRecordingTable = QStringLiteral("entry_time_recording");

// The tables whose rows are copied onto one another and moved one at a time.
const QStringList RowDropTables = {
    QStringLiteral("entry_attendee"),
    WorkforceTable,
    QStringLiteral("entry_progress"),
    QStringLiteral("entry_task"),
    QStringLiteral("entry_constructionmeasure"),
    QStringLiteral("entry_constructionmaterial"),
    QStringLiteral("entry_scheduleddelivery"),
    QStringLiteral("entry_telephone_notice"),
    QStringLiteral("entry_concern"),
    TimeRecordingTable,
    QStringLiteral("entry_equipment"),
};

// Delays, obstructions, defects and acceptances share one table, directives and additional services another;
// their payload carries the row's type.
bool hasTypedPayload(const QString &table)
{
    return table == QLatin1String("entry_progress") || table == QLatin1String("entry_task");
}

// The fields a copy leaves as the target has them: its identity, and in time recording and workforce what
// ties the rows together or is summed up from the time rows.
QStringList fieldsKeptByCopy(const QString &table)
{
    QStringList fields = {IdField, QStringLiteral("entry_id")};
    if (table == TimeRecordingTable)
        fields << QStringLiteral("workforce_id");
    else if (table == WorkforceTable)
        fields << QStringLiteral("person_count") << QStringLiteral("person_type") << QStringLiteral("man_hours")
               << PosField;
    return fields;
}

// A decimal row number; -1 for anything else.
int parseRow(const QByteArray &text)
{
    bool ok = false;
    const int row = text.toInt(&ok);
    return ok && row >= 0 ? row : -1;
}

// The photo rows of a payload in ascending order; false when a piece of it is not a row number.
bool readPhotoRows(const QByteArray &payload, QList<int> *rows)
{
    QDataStream stream(payload);
    while (!stream.atEnd()) {
        QByteArray text;
        stream >> text;
        const int row = parseRow(text);
        if (stream.status() != QDataStream::Ok || row < 0)
            return false;
        rows->append(row);
    }
    std::sort(rows->begin(), rows->end());
    return true;
}

bool consecutive(const QList<int> &sortedRows)
{
    for (int i = 1; i < sortedRows.size(); ++i) {
        if (sortedRows.at(i) != sortedRows.at(i - 1) + 1)
            return false;
    }
    return true;
}

} // namespace

QString VLXSqlTableModel::mimeType() const
{
    return MimeTypePrefix + tableName();
}

QByteArray VLXSqlTableModel::dragSource() const
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ' '
           + QByteArray::number(reinterpret_cast<quintptr>(this), 16);
}

QStringList VLXSqlTableModel::mimeTypes() const
{
    return {mimeType()};
}

Qt::DropActions VLXSqlTableModel::supportedDropActions() const
{
    if (tableName() == PhotoTable)
        return Qt::MoveAction;
    return Qt::CopyAction | Qt::MoveAction;
}

QMimeData *VLXSqlTableModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;

    QByteArray payload;
    const QString table = tableName();
    if (table == PhotoTable) {
        // One entry per dragged row: a view hands over every selected cell, the caption is in each row once.
        const int captionColumn = fieldIndex(QStringLiteral("caption"));
        QDataStream stream(&payload, QIODevice::WriteOnly);
        for (const QModelIndex &index : indexes) {
            if (index.isValid() && index.column() == captionColumn)
                stream << QByteArray::number(index.row());
        }
    } else if (hasTypedPayload(table)) {
        const int row = indexes.first().row();
        QDataStream stream(&payload, QIODevice::WriteOnly);
        stream << QByteArray::number(row) << QByteArray::number(value(row, TypeField, Qt::EditRole).toInt());
    } else {
        payload = QByteArray::number(indexes.first().row());
    }

    auto *data = new QMimeData;
    data->setData(mimeType(), payload);
    data->setData(DragSourceMimeType, dragSource());
    return data;
}

bool VLXSqlTableModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                    const QModelIndex &parent)
{
    // Only a drop onto an item counts; its place is parent's.
    Q_UNUSED(row)
    Q_UNUSED(column)
    if (action == Qt::IgnoreAction)
        return true;
    if (!data || !data->hasFormat(mimeType()))
        return false;
    if (data->hasFormat(DragSourceMimeType) && data->data(DragSourceMimeType) != dragSource())
        return false;

    const QByteArray payload = data->data(mimeType());
    switch (action) {
    case Qt::CopyAction:
        return dropCopy(payload, parent);
    case Qt::MoveAction:
        return tableName() == PhotoTable ? dropPhotoBlock(payload, parent) : dropRowMove(payload, parent);
    default:
        return true;
    }
}

int VLXSqlTableModel::draggedRow(const QByteArray &payload)
{
    if (payload.isEmpty())
        return -1;
    QByteArray text = payload;
    if (hasTypedPayload(tableName())) {
        QDataStream stream(payload);
        stream >> text;
    }
    return parseRow(text);
}

bool VLXSqlTableModel::typeMatches(const QByteArray &payload, int targetRow) const
{
    if (!hasTypedPayload(tableName()))
        return true;
    QDataStream stream(payload);
    QByteArray rowText;
    stream >> rowText;
    if (stream.atEnd())
        return false;
    QByteArray typeText;
    stream >> typeText;
    bool ok = false;
    const int type = typeText.toInt(&ok);
    return ok && type == value(targetRow, TypeField, Qt::EditRole).toInt();
}

bool VLXSqlTableModel::dropCopy(const QByteArray &payload, const QModelIndex &parent)
{
    const QString table = tableName();
    if (!RowDropTables.contains(table))
        return true;
    // Views see none of the intermediate resets; they learn the outcome from setItemFocus.
    QSignalBlocker blocker(this);

    const int source = draggedRow(payload);
    if (source < 0)
        return false;
    // Time rows are summed up by the time-recording window, which submits them itself.
    const bool timeRecording = table == TimeRecordingTable;
    if (!timeRecording)
        submitAllLogged();
    const int target = parent.isValid() ? parent.row() : -1;
    fetchAll();
    // A row number beyond the model would copy empty values over the target.
    if (target < 0 || source >= rowCount())
        return false;
    if (value(source, IdField, Qt::EditRole).toInt() == value(target, IdField, Qt::EditRole).toInt())
        return false;
    if (!typeMatches(payload, target))
        return false;

    const QStringList kept = fieldsKeptByCopy(table);
    const QSqlRecord fields = record();
    for (int column = 0; column < fields.count(); ++column) {
        if (kept.contains(fields.fieldName(column)))
            continue;
        setData(index(target, column), data(index(source, column), Qt::EditRole), Qt::EditRole);
    }
    if (!timeRecording)
        submitAllLogged();

    blocker.unblock();
    const QModelIndex focus = index(target, parent.column());
    if (focus.isValid())
        emit setItemFocus(focus);
    if (timeRecording)
        emit calculateHours4TimeRecording();
    return true;
}

bool VLXSqlTableModel::dropRowMove(const QByteArray &payload, const QModelIndex &parent)
{
    const QString table = tableName();
    if (!RowDropTables.contains(table))
        return true;
    QSignalBlocker blocker(this);

    const int source = draggedRow(payload);
    if (source < 0)
        return false;
    submitAllLogged();
    const int target = parent.isValid() ? parent.row() : -1;
    fetchAll();
    if (target < 0 || source >= rowCount())
        return false;
    // Workforce rows keep their ids, so that their time rows stay attached; the other tables are in id order.
    const QString key = table == WorkforceTable ? PosField : IdField;
    int carried = value(source, key, Qt::EditRole).toInt();
    if (carried == value(target, key, Qt::EditRole).toInt())
        return false;
    if (!typeMatches(payload, target))
        return false;

    // Every row from the target to the moved row's old place takes its neighbour's key; the moved row takes
    // the target's.
    QSqlRecord moved = record(source);
    removeRows(source, 1);
    submitAllLogged();
    const auto passKey = [&](int row) {
        const int own = value(row, key, Qt::EditRole).toInt();
        setValue(row, key, carried, Qt::EditRole);
        submitAllLogged();
        carried = own;
    };
    int insertAt = target;
    if (source > target) {
        for (int row = source - 1; row >= target; --row)
            passKey(row);
    } else {
        // Since the removal the former rows source + 1 ... target are one row up.
        for (int row = source; row <= target - 1; ++row)
            passKey(row);
        insertAt = target - 1;
    }
    moved.setValue(key, carried);
    // Like any insertion the row passes the id allocation of new rows, so the table's counter advances
    // although the row keeps the key computed above. Views do not listen to primeInsert.
    QSqlRecord allocated = record();
    blocker.unblock();
    emit primeInsert(insertAt, allocated);
    blocker.reblock();
    insertRecord(insertAt, moved);
    submitAllLogged();

    blocker.unblock();
    const QModelIndex focus = index(target, parent.column());
    if (focus.isValid())
        emit setItemFocus(focus);
    return true;
}

bool VLXSqlTableModel::dropPhotoBlock(const QByteArray &payload, const QModelIndex &parent)
{
    QSignalBlocker blocker(this);

    QList<int> rows;
    if (!readPhotoRows(payload, &rows) || rows.isEmpty())
        return false;
    if (!consecutive(rows)) {
        platform::ui::MessageBox::information(
            nullptr, tr("Drag&Drop-Fehler"),
            tr("Sie können nur einzelne Bilder oder geschlossene Bereiche verschieben!"), QMessageBox::Ok);
        return false;
    }
    const int count = rows.size();
    const int first = rows.first();
    const int last = rows.last();
    submitAllLogged();
    const int target = parent.isValid() ? parent.row() : -1;
    fetchAll();
    if (target < 0 || last >= rowCount())
        return false;

    // The photos between the target and the block move by the block's length towards its old place; the block
    // takes their positions from the target's on.
    const int targetPos = value(target, PosField, Qt::EditRole).toInt();
    const auto shift = [this](int row, int by) {
        setValue(row, PosField, value(row, PosField, Qt::EditRole).toInt() + by, Qt::EditRole);
    };
    const auto placeBlock = [&](int firstPos) {
        for (int offset = 0; offset < count; ++offset)
            setValue(first + offset, PosField, firstPos + offset, Qt::EditRole);
    };
    // Dropped onto the block itself, nothing moves.
    int newFirst = first;
    if (target < first) {
        for (int row = target; row < first; ++row)
            shift(row, count);
        placeBlock(targetPos);
        newFirst = target;
    } else if (target > last) {
        for (int row = last + 1; row <= target; ++row)
            shift(row, -count);
        placeBlock(targetPos - count + 1);
        newFirst = target + 1 - count;
    }
    submitAllLogged();

    blocker.unblock();
    emit setItemFocus(newFirst, parent.column());
    emit reselectRows(newFirst, count);
    return true;
}
