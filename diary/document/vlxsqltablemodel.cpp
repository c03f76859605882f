/*
 * Extends Qt's SQL table model with declared column types, editor kinds, lookup by id and a way to
 * carry on after the connection is reopened. Reads pass from storedData through typedValue or
 * displayText; writes pass through toDeclaredType to the base model and set the shared
 * documentModified flag when a value changed. The table must be set before types and editors are
 * declared, because both are kept by column number. Rows arrive from the query in batches, so code
 * that needs them all calls fetchAll first. The table behind rowById is dropped by change signals
 * and rebuilt on the next lookup.
 */
#include "diary/document/vlxsqltablemodel.h"

#include "diary/document/companyoutputformats.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxitemdelegatefactory.h"

#include <QColor>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>
#include <QtSql/private/qsqltablemodel_p.h>

#include <iterator>

namespace {

// The position is the category number, so entries must keep their places: category 3 is "Mängel".
// A new category goes at the end.
const char *const CategoryNames[] = {
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Bau-Besetzung"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Verzüge"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Behinderungen"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Mängel"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Abnahmen"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Fotos Leistungsstand"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Fotos Mängel"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Fotos Behinderungen"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Weisungen"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Zusatzleistungen"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Baumaßnahmen"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Baustoffe"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Übergaben"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Meta"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "VLX"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Addressliste"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Firma1"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Firma2"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "AddresslistEintrag"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Person"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Telefon-Notizen"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Bedenkenanmeldungen"),
    nullptr, // 22, the model of all reports, has no name
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Zeiterfassung"),
    QT_TRANSLATE_NOOP("VLXSqlTableModel", "Geräte und Maschinen"),
};

// The report sub-tables, whose rows can be dropped onto one another.
const char *const DropTables[] = {
    "entry_photo",
    "entry_attendee",
    "entry_workforce",
    "entry_progress",
    "entry_task",
    "entry_constructionmeasure",
    "entry_constructionmaterial",
    "entry_scheduleddelivery",
    "entry_telephone_notice",
    "entry_concern",
    "entry_time_recording",
    "entry_equipment",
};

// Cell editor codes that a table gives some of its columns, whatever their type or editor kind.
struct FixedCode {
    const char *table;
    const char *field;
    int code;
};

// itemDelegateCodes applies these after the codes of type and editor kind, so an entry here wins
// over both. An entry whose field the table lacks has no effect.
const FixedCode FixedCodes[] = {
    {"entry_attendee", "comment", 24},
    {"entry_workforce", "comment", 25},
    {"entry_workforce", "person_count", 38},
    {"entry_workforce", "person_type", 38},
    {"entry_workforce", "man_hours", 38},
    {"entry_progress", "date", 35},
    {"entry_constructionmeasure", "description", 6},
    {"entry_constructionmaterial", "material", 7},
    {"entry_constructionmaterial", "quantity", 39},
    {"entry_constructionmaterial", "unit", 45},
    {"entry_constructionmaterial", "process", 8},
    {"entry_constructionmaterial", "note", 9},
    {"entry_constructionmaterial", "conditions", 10},
    {"entry_constructionmaterial", "workflow", 11},
    {"entry_constructionmaterial", "document", 31},
    {"entry_scheduleddelivery", "document", 31},
    {"entry_scheduleddelivery", "deliverynumber", 26},
    {"entry_scheduleddelivery", "deliveryindex", 27},
    {"entry_scheduleddelivery", "comment", 28},
    {"entry_photo", "comment", 30},
    {"entry_telephone_notice", "description", 36},
    {"entry_concern", "description", 37},
    {"entry_time_recording", "person_count", 15},
    {"entry_time_recording", "person_type", 5},
    {"entry_time_recording", "time_from", 44},
    {"entry_time_recording", "time_to", 44},
    {"entry_time_recording", "breaks", 42},
    {"entry_time_recording", "hours", 43},
    {"entry_equipment", "equipment", 46},
    {"entry_equipment", "operating_zone", 46},
    {"entry_equipment", "entry_time", 47},
    {"entry_equipment", "exit_time", 48},
    {"entry_equipment", "operating_time", 49},
    {"entry_equipment", "downtime", 50},
    {"entry_equipment", "downtime_reasons", 46},
    {"entry_equipment", "comment", 46},
};

// The editor of the description of delays, obstructions, defects and acceptances, and of directives and
// additional services, follows the model's sub-kind; -1 for other tables.
int descriptionCode(const QString &table, int subKind)
{
    // Sub-kinds 1 to 4 give the codes 18 to 21, so sub-kind 2 gives 19; other sub-kinds fall back
    // to 12.
    if (table == QLatin1String("entry_progress"))
        return subKind >= 1 && subKind <= 4 ? 17 + subKind : 12;
    if (table == QLatin1String("entry_task"))
        return subKind == 5 ? 22 : subKind == 6 ? 23 : 12;
    return -1;
}

// The cell editor code of an editor kind; -1 for kinds without one (minutes use the table's own code).
int editorKindCode(int kind)
{
    // A kind that ends in -1 leaves the column with the code of its value type, if it has one.
    switch (kind) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 16;
    case 5: return 17;
    case 6: return 33;
    case 7: return 34;
    default: return -1;
    }
}

int valueTypeCode(int type)
{
    // Numbers and texts have no code here, so such columns get one only from their editor kind or
    // from the table.
    switch (type) {
    case QVariant::Bool: return 4;
    case QVariant::Date: return 13;
    case QVariant::Time: return 14;
    default: return -1;
    }
}

// The value as written to a column of the declared type; times and date-times in the file's text form.
QVariant toDeclaredType(const QVariant &value, int type)
{
    // Both date-time cases come before the null test and the general conversion, so only the
    // wanted half of the value is kept: the date for a date column, the time for a time column.
    if (value.type() == QVariant::DateTime && type == QVariant::Date)
        return value.toDateTime().date();
    if (value.type() == QVariant::DateTime && type == QVariant::Time)
        return storedForm(value.toDateTime().time());
    // An empty value becomes a null of the declared type, so the column is cleared rather than
    // filled with a 0 or an empty text.
    if (!value.isValid() || value.isNull())
        return QVariant(QVariant::Type(type));
    QVariant converted = value;
    converted.convert(type);
    return type == QVariant::Time || type == QVariant::DateTime ? storedForm(converted) : converted;
}

const QString CompanyIdField = QStringLiteral("company_id");

} // namespace

// The parent doubles as the document. With a parent of another class m_document is null, and
// displayText then has no persons or companies to look up.
VLXSqlTableModel::VLXSqlTableModel(int category, QObject *parent, QSqlDatabase database)
    : QSqlTableModel(parent, database)
    , m_category(category)
    , m_document(qobject_cast<VLXDocument *>(parent))
{
    setObjectName(categoryName(category));
    // Connected before anyone else can be, so that an explicit id is in the record before the document's
    // id allocator sees the row.
    connect(this, &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord &record) {
        const int field = record.indexOf(IdField);
        // The explicit id is set only while insertRecordAt inserts its row, so rows inserted in
        // other ways pass through here untouched.
        if (!m_explicitId.isValid() || field < 0)
            return;
        record.setValue(field, m_explicitId);
        // Qt leaves fields that are not marked as generated out of the INSERT statement, so
        // without this the id would not be written.
        record.setGenerated(field, true);
    });
    // The table of rows by id goes with every change of rows or ids.
    connect(this, &QAbstractItemModel::rowsInserted, this, &VLXSqlTableModel::forgetRowsById);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &VLXSqlTableModel::forgetRowsById);
    connect(this, &QAbstractItemModel::modelReset, this, &VLXSqlTableModel::forgetRowsById);
    connect(this, &QAbstractItemModel::layoutChanged, this, &VLXSqlTableModel::forgetRowsById);
    connect(this, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
        // Only a change whose column range covers the id column matters; editing another cell
        // keeps the table and spares the next lookup a rebuild.
        const int idColumn = fieldIndex(IdField);
        if (topLeft.column() <= idColumn && idColumn <= bottomRight.column())
            forgetRowsById();
    });
}

QString VLXSqlTableModel::categoryName(int category)
{
    // Numbers outside the list, such as -1 or 25, and the nameless 22 give an empty name.
    if (category < 0 || category >= int(std::size(CategoryNames)) || !CategoryNames[category])
        return QString();
    return tr(CategoryNames[category]);
}

int VLXSqlTableModel::categoryNumber() const
{
    return m_category;
}

int VLXSqlTableModel::subKind() const
{
    return m_subKind;
}

void VLXSqlTableModel::setSubKind(int subKind)
{
    // Read when itemDelegateCodes next runs, so it has to be set before createItemDelegate to have
    // a say in that delegate.
    m_subKind = subKind;
}

VLXDocument *VLXSqlTableModel::document() const
{
    return m_document;
}

void VLXSqlTableModel::setColumnType(const QString &fieldName, int type)
{
    // The column is looked up once, here. The declaration then belongs to the column number, not
    // to the name, and does not follow a later change of the table's layout.
    const int column = fieldIndex(fieldName);
    m_columnTypes.insert(column, type);
    m_columnFieldNames.insert(column, fieldName);
}

QString VLXSqlTableModel::columnFieldName(int column) const
{
    // A column that was never declared is named by its number, so column 7 gives "7".
    return m_columnFieldNames.value(column, QString::number(column));
}

void VLXSqlTableModel::setColumnEditor(const QString &fieldName, int kind)
{
    m_columnEditors.insert(fieldIndex(fieldName), kind);
}

void VLXSqlTableModel::setSort(int column, Qt::SortOrder order)
{
    // Kept here as well because the base model offers no way to ask for its sort order, which
    // selectOnReopenedConnection has to set again.
    m_sortColumn = column;
    m_sortOrder = order;
    QSqlTableModel::setSort(column, order);
}

VLXSqlTableModel::Reselected VLXSqlTableModel::selectOnReopenedConnection(bool editsKept)
{
    // The cheap way comes first: if the rows can stay, the views see no reset at all.
    if (keepRowsOnReopenedConnection(editsKept))
        return Reselected::RowsKept;
    // Filter, sort order, row count and headers have to be read before setTable, which clears them
    // all.
    const QString rowFilter = filter();
    const int sortColumn = m_sortColumn;
    const Qt::SortOrder sortOrder = m_sortOrder;
    const int rowsRead = rowCount();
    QVector<QVariant> headers;
    // In the edit role Qt returns only captions that were set explicitly; the display role would
    // also return the plain field names and turn them into fixed captions below.
    for (int column = 0; column < columnCount(); ++column)
        headers << headerData(column, Qt::Horizontal, Qt::EditRole);
    // The views see one reset, after which the model has its columns and the rows they showed: their hidden
    // columns, sizes and scroll positions stay. Setting the table drops the statements prepared on the former
    // connection, with filter, sort and headers.
    beginResetModel();
    // This empties the edit cache too, so pending changes do not survive this path.
    setTable(tableName());
    setFilter(rowFilter);
    if (sortColumn >= 0)
        setSort(sortColumn, sortOrder);
    for (int column = 0; column < headers.size(); ++column) {
        if (headers.at(column).isValid())
            setHeaderData(column, Qt::Horizontal, headers.at(column), Qt::EditRole);
    }
    const bool selected = select();
    // select reads only the first batch. If the views had 600 rows before, batches are read until
    // there are at least 600 again or the query has no more.
    while (selected && rowCount() < rowsRead && canFetchMore())
        fetchMore();
    // Reached after a failed select as well, because a reset that was begun must be ended for the
    // views to work again.
    endResetModel();
    return selected ? Reselected::ReadAnew : Reselected::Failed;
}

bool VLXSqlTableModel::restoreSelectedOrder(bool)
{
    // Here the rows already lie as the select delivered them, so there is nothing to put back. A
    // false would make keepRowsOnReopenedConnection give up and the rows be read anew.
    return true;
}

// Qt's private parts of the model carry no type information the sanitizer's checks of their use could read.
__attribute__((no_sanitize("vptr"))) bool VLXSqlTableModel::keepRowsOnReopenedConnection(bool editsKept)
{
    // Rows held beside the select's (edited, inserted, read again one by one) need not be where a new select
    // puts them, unless the new file holds what the former connection held; nor need the rows of a select whose
    // statement has changed since.
    auto *d = static_cast<QSqlTableModelPrivate *>(d_ptr.data());
    // The query as last run, to be compared with the statement the model would run now; a filter
    // or sort order changed since then makes the two differ.
    const QSqlQuery selected = query();
    if ((!editsKept && !d->cache.isEmpty()) || !selected.isActive() || selected.lastQuery() != selectStatement()
        || !restoreSelectedOrder(editsKept))
        return false;
    // Writes prepare their statements on the new connection.
    d->editQuery = QSqlQuery(nullptr);
    // A query that has read all its rows holds them, and reads no more.
    if (!canFetchMore())
        return true;
    // The file holds what the former connection read: the new statement reads the same rows, each when it is
    // first asked for.
    QSqlQuery rows(database());
    // A statement that fails or delivers another number of columns cannot stand in for the old
    // query, so the caller reads everything anew.
    if (!rows.exec(selectStatement()) || rows.record().count() != record().count())
        return false;
    // Exchanged without any signal, so views keep their rows. The model finds a row in the query
    // by its number, so the new statement must deliver the rows in the same order as the old one.
    d->query = rows;
    return true;
}

bool VLXSqlTableModel::setHeader(const QString &fieldName, Qt::Orientation orientation, const QVariant &value, int role)
{
    // An unknown field has column -1, for which the base model sets nothing and returns false.
    return setHeaderData(fieldIndex(fieldName), orientation, value, role);
}

QMap<int, int> VLXSqlTableModel::columnTypes() const
{
    return m_columnTypes;
}

QMap<int, int> VLXSqlTableModel::columnEditors() const
{
    return m_columnEditors;
}

QVariant VLXSqlTableModel::data(const QModelIndex &index, int role) const
{
    // A column without a declared type reads as Invalid, which switches off the alignment, the
    // check box and the conversion below.
    const int type = m_columnTypes.value(index.column(), QVariant::Invalid);
    if (role == Qt::TextAlignmentRole && type == QVariant::Double)
        return int(Qt::AlignRight);
    if (role == Qt::BackgroundRole) {
        // The base marks rows that are inserted ("*") or removed ("!") and not yet submitted.
        const QString mark = headerData(index.row(), Qt::Vertical, Qt::DisplayRole).toString();
        if (mark == QLatin1String("*"))
            return QColor(120, 255, 120, 255);
        if (mark == QLatin1String("!"))
            return QColor(255, 120, 120, 255);
    } else if (role == Qt::CheckStateRole && type == QVariant::Bool) {
        return int(storedData(index).toBool() ? Qt::Checked : Qt::Unchecked);
    }

    // Roles other than display and edit get an invalid value from here on, so the views use their
    // defaults for fonts, icons and the background of unmarked rows.
    QVariant value = role == Qt::DisplayRole || role == Qt::EditRole ? storedData(index) : QVariant();
    if (role == Qt::DisplayRole && m_columnEditors.contains(index.column())) {
        const int kind = m_columnEditors.value(index.column());
        // Kinds 6 and 7 have an editor but show their value as it is; kind 8 has no editor code of
        // its own but shows a unit.
        if ((kind >= 1 && kind <= 5) || kind == 8)
            return displayText(kind, value);
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return typedValue(value, type);
    return value;
}

QVariant VLXSqlTableModel::storedData(const QModelIndex &index) const
{
    // Goes straight to the base model, past the type conversion and display text of data. setData
    // needs the bare value to detect a change, and insertRecordAt to see whether an id is null.
    return QSqlTableModel::data(index, Qt::EditRole);
}

// Qt's private parts of the model carry no type information the sanitizer's checks of their use could read.
__attribute__((no_sanitize("vptr"))) bool VLXSqlTableModel::isRowCached(int row) const
{
    const auto *d = static_cast<const QSqlTableModelPrivate *>(d_ptr.data());
    const auto cached = d->cache.constFind(row);
    // The base model's data makes the same test before it takes a value from the cache instead of
    // the query. Rows already submitted but still cached count as well.
    return cached != d->cache.cend() && cached->op() != QSqlTableModelPrivate::None;
}

__attribute__((no_sanitize("vptr"))) void VLXSqlTableModel::cacheRow(int row, const QSqlRecord &stored)
{
    auto *d = static_cast<QSqlTableModelPrivate *>(d_ptr.data());
    // Replaces whatever the cache held for the row, pending edits included. Qt treats a fresh
    // Update entry as submitted until a value in it is set, so the row reads from the cache but is
    // not pending.
    d->cache[row] = QSqlTableModelPrivate::ModifiedRow(QSqlTableModelPrivate::Update, stored);
}

QVariant VLXSqlTableModel::typedValue(QVariant stored, int type)
{
    // An invalid value stays invalid, so a cell that does not exist does not turn into a null of
    // the column's type.
    if (!stored.isValid() || type == QVariant::Invalid)
        return stored;
    // An empty number column reads as invalid and thus shows as an empty cell; other types keep
    // their type even when null.
    if (stored.isNull())
        return type == QVariant::Double ? QVariant() : QVariant(QVariant::Type(type));
    // A time held as the text "08:30:00" comes out as a QTime, which is what editors and callers
    // of the edit role then receive.
    stored.convert(type);
    return stored;
}

QVariant VLXSqlTableModel::displayText(int kind, const QVariant &value) const
{
    // The cell stays blank in the display role, while the edit role still returns the stored
    // value.
    if (kind == 4)
        return QString();
    // 45 shows as "45 min"; 0 and null both show as an empty cell.
    if (kind == 8)
        return value.toInt() == 0 ? QVariant() : QVariant(value.toString() + tr(" min"));

    if (!m_document)
        return QString();
    // The stored value is an id in one of the two company models, and a null reads as id 0.
    // rowById keeps its table between calls, so painting many cells does not search the whole list
    // for each.
    const int id = value.toInt();
    VLXSqlTableModel *persons = m_document->modelCompany1();
    VLXSqlTableModel *companies = m_document->modelCompany2();
    switch (kind) {
    case 1:
        return persons ? formatCompanyOutput2FromModel(persons, persons->rowById(id), QStringLiteral("  ")) : QString();
    case 2:
        return companies ? formatCompanyOutput1FromModel(companies, companies->rowById(id), QStringLiteral("  "))
                         : QString();
    case 3:
        return companies ? formatCompanyOutput2FromModel(companies, companies->rowById(id), QStringLiteral("  "))
                         : QString();
    default: {
        // Kind 5 may refer to either model. The first is asked first, so an id present in both
        // shows the entry from there.
        const int personRow = persons ? persons->rowById(id) : -1;
        if (personRow >= 0)
            return formatCompanyOutput2FromModel(persons, personRow, QStringLiteral("  "));
        return companies ? formatCompanyOutput2FromModel(companies, companies->rowById(id), QStringLiteral("  "))
                         : QString();
    }
    }
}

bool VLXSqlTableModel::isSameValue(const QVariant &held, const QVariant &value)
{
    // Null, invalid and empty text count as one and the same empty value: null against "" is no
    // change, but null against 0 is one.
    const auto isEmpty = [](const QVariant &v) {
        return v.isNull() || (v.type() == QVariant::String && v.toString().isEmpty());
    };
    if (isEmpty(held) || isEmpty(value))
        return isEmpty(held) && isEmpty(value);
    return held == value;
}

bool VLXSqlTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int type = m_columnTypes.value(index.column(), QVariant::Invalid);
    // The check state comes in as a number and is written as a plain bool by a second pass in the
    // edit role; a partly checked state counts as false.
    if (role == Qt::CheckStateRole && type == QVariant::Bool)
        return setData(index, value.toInt() == Qt::Checked, Qt::EditRole);

    const bool typed = (role == Qt::DisplayRole || role == Qt::EditRole) && type != QVariant::Invalid;
    const QVariant written = typed ? toDeclaredType(value, type) : value;
    // Compared before the base model writes, because afterwards storedData would already return
    // the new value.
    const bool changes = (role == Qt::DisplayRole || role == Qt::EditRole)
                         && !isSameValue(storedData(index), written);
    const bool accepted = QSqlTableModel::setData(index, written, role);
    fetchAll();
    // Every change that reaches a table of the document marks it; a value written again as it was does not.
    if (accepted && changes)
        documentModified = true;
    return accepted;
}

bool VLXSqlTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    const bool inserted = QSqlTableModel::insertRows(row, count, parent);
    fetchAll();
    if (inserted && count > 0)
        documentModified = true;
    // Views repaint the new rows' header marks and backgrounds.
    if (inserted && count > 0 && editStrategy() == OnManualSubmit) {
        // Only with manual submit does a new row stay pending and carry the "*" mark that data
        // turns into a background colour.
        emit headerDataChanged(Qt::Vertical, row, row + count - 1);
        emit dataChanged(index(row, 0), index(row + count - 1, columnCount() - 1));
    }
    return inserted;
}

bool VLXSqlTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // The signals need valid corner cells, so the range is checked first. They go out before the
    // removal because the base model takes a row that was inserted but never submitted out of the
    // model at once, and its cells are then gone.
    if (count > 0 && row >= 0 && row + count <= rowCount() && editStrategy() == OnManualSubmit) {
        emit headerDataChanged(Qt::Vertical, row, row + count - 1);
        emit dataChanged(index(row, 0), index(row + count - 1, columnCount() - 1));
    }
    const bool removed = QSqlTableModel::removeRows(row, count, parent);
    fetchAll();
    if (removed && count > 0)
        documentModified = true;
    return removed;
}

Qt::ItemFlags VLXSqlTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QSqlTableModel::flags(index);
    // Check boxes react to the user only after createItemDelegate has made an editable delegate;
    // before that, or with a read-only one, they merely show the value.
    if (m_delegateCreated && m_columnTypes.value(index.column(), QVariant::Invalid) == QVariant::Bool)
        result |= Qt::ItemIsUserCheckable;
    if (index.isValid()) {
        const QString table = tableName();
        // Only the sub-tables listed above accept drops; dragging is allowed for all tables by the
        // return below.
        for (const char *dropTable : DropTables) {
            if (table == QLatin1String(dropTable)) {
                result |= Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
                break;
            }
        }
    }
    return result | Qt::ItemIsDragEnabled;
}

void VLXSqlTableModel::fetchAll()
{
    // rowCount counts only the rows read so far, so without this loop a scan or a search would
    // miss the rest of a long table.
    while (canFetchMore())
        fetchMore();
}

QModelIndex VLXSqlTableModel::cellIndex(int row, int column) const
{
    return index(row, column);
}

QModelIndex VLXSqlTableModel::indexOf(int row, const QString &fieldName) const
{
    // An unknown field gives column -1 and thus an invalid index: value then returns an invalid
    // variant and setValue returns false.
    return cellIndex(row, fieldIndex(fieldName));
}

QVariant VLXSqlTableModel::value(int row, const QString &fieldName, int role) const
{
    return data(indexOf(row, fieldName), role);
}

bool VLXSqlTableModel::setValue(int row, const QString &fieldName, const QVariant &value, int role)
{
    return setData(indexOf(row, fieldName), value, role);
}

int VLXSqlTableModel::rowById(int id)
{
    // First, because newly read rows drop the table through rowsInserted, and the count compared
    // below must be the full one.
    fetchAll();
    // Without an `id` column every row reads as id 0.
    const int column = fieldIndex(IdField);
    // Reads through data, so the id goes through the same type conversion as for other callers.
    const auto idAt = [this, column](int row) { return data(cellIndex(row, column), Qt::DisplayRole).toInt(); };
    const auto makeTable = [this, &idAt] {
        const int rows = rowCount();
        m_rowsById.clear();
        m_rowsById.reserve(rows);
        // From the last row up, so that the first row of an id stays.
        for (int row = rows - 1; row >= 0; --row)
            m_rowsById.insert(idAt(row), row);
        m_rowsByIdCount = rows;
    };
    // The count doubles as the sign that the table is valid: forgetRowsById sets it to -1, which
    // no row count equals.
    if (m_rowsByIdCount != rowCount())
        makeTable();
    int row = m_rowsById.value(id, -1);
    if (row >= 0 && idAt(row) != id) {
        // The rows changed while the model's signals were blocked.
        makeTable();
        row = m_rowsById.value(id, -1);
    }
    return row;
}

void VLXSqlTableModel::forgetRowsById()
{
    m_rowsByIdCount = -1;
}

QModelIndex VLXSqlTableModel::indexById(int id, const QString &fieldName)
{
    const int row = rowById(id);
    // An unknown id gives an invalid index, so valueById returns an invalid variant and
    // setValueById returns false without writing.
    return row < 0 ? QModelIndex() : indexOf(row, fieldName);
}

QVariant VLXSqlTableModel::valueById(int id, const QString &fieldName, int role)
{
    return data(indexById(id, fieldName), role);
}

bool VLXSqlTableModel::setValueById(int id, const QString &fieldName, const QVariant &value, int role)
{
    return setData(indexById(id, fieldName), value, role);
}

int VLXSqlTableModel::maxId()
{
    fetchAll();
    // An empty table gives 0. Rows inserted but not yet submitted count too, since the values come
    // from the model and not from the database.
    int largest = 0;
    for (int row = 0; row < rowCount(); ++row)
        largest = qMax(largest, value(row, IdField, Qt::DisplayRole).toInt());
    return largest;
}

int VLXSqlTableModel::maxPos()
{
    fetchAll();
    const QString posField = QStringLiteral("pos");
    int largest = 0;
    for (int row = 0; row < rowCount(); ++row)
        largest = qMax(largest, value(row, posField, Qt::DisplayRole).toInt());
    return largest;
}

int VLXSqlTableModel::rowByFirstColumn(int value)
{
    // With the id in the first column the table of rowById answers; otherwise the rows are
    // searched one by one and the first match counts.
    if (fieldIndex(IdField) == 0)
        return rowById(value);
    fetchAll();
    for (int row = 0; row < rowCount(); ++row) {
        if (record(row).value(0).toInt() == value)
            return row;
    }
    return -1;
}

int VLXSqlTableModel::rowOfRecord(const QSqlRecord &record, bool fetchAllRows)
{
    // Without fetching, only the rows read so far are searched, so -1 then does not prove that the
    // table lacks the record.
    if (fetchAllRows)
        fetchAll();
    for (int row = 0; row < rowCount(); ++row) {
        // Records are equal only if their fields agree in definition and order as well as in
        // value.
        if (this->record(row) == record)
            return row;
    }
    return -1;
}

bool VLXSqlTableModel::insertRecordAt(int row, const QMap<QString, QVariant> &values)
{
    fetchAll();
    // Handed to the primeInsert handler of the constructor, which insertRows triggers; without an
    // id in the values it stays invalid and the handler does nothing.
    m_explicitId = values.value(IdField);
    const bool inserted = insertRows(row, 1);
    // Cleared whether or not the insertion worked, or the next inserted row would take the same
    // id.
    m_explicitId = QVariant();
    if (!inserted)
        return false;
    const int idColumn = fieldIndex(IdField);
    if (idColumn >= 0 && storedData(cellIndex(row, idColumn)).isNull()) {
        // The allocator could not count; stored, the row would take an id of SQLite's choosing that the
        // counter later hands out again.
        revertRow(row);
        return false;
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // The id is in the record already; writing an id of 0 again would undo the allocator's.
        if (it.key() == IdField)
            continue;
        if (!setValue(row, it.key(), it.value(), Qt::EditRole))
            return false;
    }
    return true;
}

int VLXSqlTableModel::appendRecord(const QMap<QString, QVariant> &values)
{
    // Rows count from 0, so the full count is the first free row: after 12 rows the new one is row
    // 12. Counting only the rows read so far would put it in the middle.
    const int row = rowCountFetched(this);
    return insertRecordAt(row, values) ? row : -1;
}

bool VLXSqlTableModel::submitAllLogged()
{
    fetchAll();
    const bool submitted = submitAll();
    // After a successful submit with manual submit the base model selects anew and holds only the
    // first batch, so the rest is read again for callers that go on by row number.
    fetchAll();
    if (!submitted)
        qDebug("SQL-Error: %s\n", lastError().text().toLocal8Bit().constData());
    return submitted;
}

// As keepRowsOnReopenedConnection, through Qt's private parts of the model.
__attribute__((no_sanitize("vptr"))) QVector<VLXSqlTableModel::PendingRow> VLXSqlTableModel::pendingRows() const
{
    const auto *d = static_cast<const QSqlTableModelPrivate *>(d_ptr.data());
    QVector<PendingRow> rows;
    for (auto it = d->cache.cbegin(); it != d->cache.cend(); ++it) {
        const QSqlTableModelPrivate::ModifiedRow &cached = it.value();
        // Entries already written stay in the cache for reading, as do rows put there by cacheRow;
        // neither is pending.
        if (cached.submitted())
            continue;
        const PendingRow::Change change = cached.op() == QSqlTableModelPrivate::Insert   ? PendingRow::Inserted
                                          : cached.op() == QSqlTableModelPrivate::Delete ? PendingRow::Removed
                                                                                         : PendingRow::Changed;
        // The cache is ordered by row number, so the list is too. The record holds the edited
        // values, not those in the database.
        rows.append({change, it.key(), cached.rec()});
    }
    return rows;
}

bool VLXSqlTableModel::hasIntCompanyId() const
{
    // The type must have been declared with setColumnType; a table without such a column is left
    // out of both steps below.
    return m_columnTypes.value(fieldIndex(CompanyIdField), QVariant::Invalid) == QVariant::Int;
}

void VLXSqlTableModel::collectCompanyIds(QMap<int, int> &companies)
{
    if (!hasIntCompanyId())
        return;
    fetchAll();
    for (int row = 0; row < rowCount(); ++row) {
        const int id = value(row, CompanyIdField, Qt::EditRole).toInt();
        // -1 marks an id that is in use but has no replacement yet. An id already in the map keeps
        // its entry, so several models can add to one map in turn.
        if (id > 0 && !companies.contains(id))
            companies.insert(id, -1);
    }
}

void VLXSqlTableModel::replaceCompanyIds(const QMap<int, int> &companies)
{
    if (!hasIntCompanyId())
        return;
    fetchAll();
    for (int row = 0; row < rowCount(); ++row) {
        const int id = value(row, CompanyIdField, Qt::EditRole).toInt();
        // With 4 mapped to 11 and 7 mapped to -1, a row with company 4 gets 11 and one with 7
        // stays. Each row's id is read once per pass, so 11 is not replaced again even if it is in
        // the map itself.
        if (id > 0 && companies.value(id, -1) != -1)
            setValue(row, CompanyIdField, companies.value(id), Qt::EditRole);
    }
    // Writes every pending change of the model, including those made before this call.
    submitAllLogged();
}

QStringList VLXSqlTableModel::constructionMeasureLocations() const
{
    return distinctConstructionMeasureValues(QStringLiteral("SELECT location FROM entry_constructionmeasure"));
}

QStringList VLXSqlTableModel::constructionMeasureKks() const
{
    return distinctConstructionMeasureValues(QStringLiteral("SELECT kks FROM entry_constructionmeasure"));
}

QStringList VLXSqlTableModel::distinctConstructionMeasureValues(const QString &statement) const
{
    QStringList values;
    // Asks the database and not the model, so values that are still pending in the model are
    // missing from the list.
    QSqlQuery query(database());
    if (!query.exec(statement))
        return values;
    while (query.next()) {
        const QString value = query.value(0).toString();
        // Empty values are dropped and repeated ones kept once; the comparison is case-sensitive.
        if (!value.isEmpty() && !values.contains(value))
            values << value;
    }
    values.sort();
    return values;
}

bool VLXSqlTableModel::blockModelSignals()
{
    // Returns whether signals were blocked before. While they are, the table of rowById is not
    // dropped, which is why rowById checks its hit against the row.
    return blockSignals(true);
}

bool VLXSqlTableModel::unblockModelSignals()
{
    // Calls do not nest: one unblock ends the blocking however often it was begun.
    return blockSignals(false);
}

QMap<int, int> VLXSqlTableModel::itemDelegateCodes(bool readOnly) const
{
    QMap<int, int> codes;
    const QString table = tableName();
    const auto setField = [&](const char *field, int code) {
        const int column = fieldIndex(QLatin1String(field));
        // Inserting under -1 would add a code for a column that does not exist.
        if (column >= 0)
            codes.insert(column, code);
    };

    // Every column with a declared type or editor gets the same code, and only the fields below
    // differ; the fixed codes and the sub-kind play no part.
    if (readOnly) {
        for (auto it = m_columnTypes.cbegin(); it != m_columnTypes.cend(); ++it)
            codes.insert(it.key(), 16);
        for (auto it = m_columnEditors.cbegin(); it != m_columnEditors.cend(); ++it)
            codes.insert(it.key(), 16);
        if (table == QLatin1String("entry_scheduleddelivery") || table == QLatin1String("entry_constructionmaterial"))
            setField("document", 32);
        if (table == QLatin1String("entry")) {
            setField("number", 0);
            setField("inspection_date", 0);
        }
        return codes;
    }

    // From here on the later step wins, because insert replaces the code of a column. In
    // entry_progress a "date" declared as a date first gets 13 and then the fixed 35.
    for (auto it = m_columnTypes.cbegin(); it != m_columnTypes.cend(); ++it) {
        const int code = valueTypeCode(it.value());
        if (code >= 0)
            codes.insert(it.key(), code);
    }
    for (auto it = m_columnEditors.cbegin(); it != m_columnEditors.cend(); ++it) {
        const int code = editorKindCode(it.value());
        if (code >= 0)
            codes.insert(it.key(), code);
    }
    for (const FixedCode &fixed : FixedCodes) {
        if (table == QLatin1String(fixed.table))
            setField(fixed.field, fixed.code);
    }
    // Last, so the sub-kind decides the description's code even if a type or editor kind gave it
    // one.
    const int description = descriptionCode(table, m_subKind);
    if (description >= 0)
        setField("description", description);
    return codes;
}

VLXItemDelegate *VLXSqlTableModel::createItemDelegate(int tabIndex, bool readOnly)
{
    VLXItemDelegate *delegate = VLXItemDelegateFactory::create(tabIndex, this, itemDelegateCodes(readOnly));
    // Without a delegate the earlier state stays; otherwise flags uses it to decide whether check
    // boxes can be clicked.
    if (delegate)
        m_delegateCreated = !readOnly;
    return delegate;
}

void VLXSqlTableModel::slotHoursChangedByUser(QModelIndex index)
{
    // Only passes the index on as the model's own signal; no value is written or worked out here.
    emit hoursChangedByUser(index);
}

void VLXSqlTableModel::slotTimeRecordingTimeChangedByUser(QModelIndex index, bool flag)
{
    emit timeRecordingTimeChangedByUser(index, flag);
}
