#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QModelIndex>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QMimeData;
class VLXDocument;
class VLXItemDelegate;

// The model through which every table of an open project file is read and edited. The document configures
// each instance with a table, a filter, header texts, a value type and an editor kind per column; reading and
// writing convert to the declared type, references to companies and persons read as their formatted line,
// and rows inserted or removed but not yet submitted are painted green and red.
class VLXSqlTableModel : public QSqlTableModel
{
    Q_OBJECT

public:
    // The category names the model (its object name, the translated category name); the parent is the
    // document, whose company lists resolve references.
    VLXSqlTableModel(int category, QObject *parent, QSqlDatabase database);

    // The translated name of a category; empty for 22 and for numbers without one.
    static QString categoryName(int category);
    // The category given to the constructor.
    int categoryNumber() const;

    // Chooses the cell editor of the description column of the progress and task tables.
    int subKind() const;
    void setSubKind(int subKind);
    VLXDocument *document() const;

    // The declared QVariant type of a field's column; reading and writing convert to it.
    void setColumnType(const QString &fieldName, int type);
    // The field name given to setColumnType for the column; else the column number in decimal.
    QString columnFieldName(int column) const;
    // The editor kind of a field's column, which decides its display text and cell editor:
    // 1 id of a person of company list 1, shown in format 2; 2 and 3 id of a company of list 2, shown in format
    // 1 and 2; 4 a flag, shown by its check box alone; 5 id of a row of either list, format 2; 6 and 7 free
    // text with input suggestions; 8 minutes, nothing for 0, else the number and " min".
    void setColumnEditor(const QString &fieldName, int kind);
    bool setHeader(const QString &fieldName, Qt::Orientation orientation, const QVariant &value, int role);
    QMap<int, int> columnTypes() const;
    // A value as the file holds it, read as a column of the declared type reads it (QVariant::Invalid: as it
    // is): a null decimal number is no value at all, any other null the null value of the type.
    static QVariant typedValue(QVariant stored, int type);
    QMap<int, int> columnEditors() const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // A value that differs from the one held, a row inserted and a row removed mark the document changed
    // (documentModified); so does a drop, through them.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // Whether value, written over held, leaves the cell as it was: equal values, or no value and an empty text.
    static bool isSameValue(const QVariant &held, const QVariant &value);
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Drag and drop of rows inside one report table: a row copied onto another, a row moved to another's
    // place, a block of photos moved. The payload lies under "application/vnd.werklog2." and the table name;
    // a second format names the dragging model, and a drop dragged from another model is refused. A drop
    // writes its changes to the file at once.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;

    // QSQLITE reports no query size, so rows arrive in blocks; every helper that counts or searches rows
    // fetches them all first.
    void fetchAll();
    QModelIndex cellIndex(int row, int column) const;
    // Invalid for an unknown field.
    QModelIndex indexOf(int row, const QString &fieldName) const;
    QVariant value(int row, const QString &fieldName, int role = Qt::EditRole) const;
    bool setValue(int row, const QString &fieldName, const QVariant &value, int role = Qt::EditRole);
    // The first row whose `id` equals id; -1 when none. Looked up in a table of the rows by id, made again
    // after rows came, went or changed their id, and when the row found no longer holds the id (a change made
    // while the model's signals were blocked).
    int rowById(int id);
    QModelIndex indexById(int id, const QString &fieldName);
    QVariant valueById(int id, const QString &fieldName, int role = Qt::EditRole);
    bool setValueById(int id, const QString &fieldName, const QVariant &value, int role = Qt::EditRole);
    // The largest `id` (`pos`); 0 for an empty model or a table without the column.
    int maxId();
    int maxPos();
    // The first row whose first column holds value; by rowById where the first column is `id`.
    int rowByFirstColumn(int value);
    int rowOfRecord(const QSqlRecord &record, bool fetchAll);

    // Inserts a row at row and sets the map's values in key order. An `id` in the map is the row's id: it is
    // in the record before the id allocator sees the row, so the allocator leaves its counter alone. Without
    // it the row takes the allocator's id; when the allocator could give none the row is taken back and the
    // result is false. A value that cannot be set also gives false, the row then stays, partly set.
    bool insertRecordAt(int row, const QMap<QString, QVariant> &values);
    // insertRecordAt after the last row; the new row, or -1.
    int appendRecord(const QMap<QString, QVariant> &values);
    // submitAll between two fetches of all rows; a failure goes to the debug output only.
    virtual bool submitAllLogged();
    // A row that holds changes not yet submitted, in row order: inserted, changed or removed. Its record holds
    // every value of the row; those written since it was read or submitted are marked generated (for a removed
    // row: all of them).
    struct PendingRow {
        enum Change { Inserted, Changed, Removed };
        Change change;
        int row;
        QSqlRecord record;
    };
    QVector<PendingRow> pendingRows() const;

    void setSort(int column, Qt::SortOrder order) override;
    enum class Reselected { RowsKept, ReadAnew, Failed };
    // Goes on with the model's connection opened anew, on a copy of the file it read, say: the statements
    // prepared on the former are made again, and the table, filter, sort and headers stay as they were set. A
    // model that holds the rows of its select alone keeps them, its views untouched, and reads the rows not yet
    // fetched from the new connection (RowsKept); any other selects anew, which resets its views (ReadAnew).
    // editsKept: the new connection's file holds what the former held, so that a model keeps also the edits it
    // holds not yet submitted, each where it was.
    Reselected selectOnReopenedConnection(bool editsKept = false);

    // Only for tables whose `company_id` is declared int. Adds every positive company id of the rows that
    // companies does not hold yet, mapped to -1.
    void collectCompanyIds(QMap<int, int> &companies);
    // Writes the mapped id into every row whose company id maps to a value other than -1, then submits.
    void replaceCompanyIds(const QMap<int, int> &companies);

    // The distinct non-empty places and plant codes of all construction measures of the file, sorted.
    QStringList constructionMeasureLocations() const;
    QStringList constructionMeasureKks() const;

    bool blockModelSignals();
    bool unblockModelSignals();

    // The cell delegate of a table view of this model, owned by the model, with a code per column chosen
    // from value types, editor kinds and the table's fixed codes; read-only, every typed column gets 16.
    // Null while no delegate factory is installed.
    VLXItemDelegate *createItemDelegate(int tabIndex, bool readOnly = false);
    // The codes createItemDelegate gives, by column.
    QMap<int, int> itemDelegateCodes(bool readOnly) const;

signals:
    void update_header();
    void setItemFocus(int row, int column);
    void setItemFocus(QModelIndex index);
    void reselectRows(int row, int count);
    void timeRecordingTimeChangedByUser(QModelIndex index, bool flag);
    void hoursChangedByUser(QModelIndex index);
    void calculateHours4TimeRecording();

protected:
    // Makes ready, on a connection opened anew, what the select statement reads besides the tables, so that it
    // reads the rows of the last select in their order again; false when it cannot. editsKept: the file holds what
    // the former connection held, so that the rows it reads are in the order of the last select.
    virtual bool restoreSelectedOrder(bool editsKept);
    // The value of a cell as held, stored or edited, before its column's type and display text.
    virtual QVariant storedData(const QModelIndex &index) const;
    // Whether the base holds values of its own for row, beside its query: a change, or a row read again.
    bool isRowCached(int row) const;
    // Has the base hold stored as row's values, unchanged, so that it reads them instead of its query's row.
    void cacheRow(int row, const QSqlRecord &stored);

public slots:
    void slotHoursChangedByUser(QModelIndex index);
    void slotTimeRecordingTimeChangedByUser(QModelIndex index, bool flag);

private:
    QString mimeType() const;
    QByteArray dragSource() const;
    bool dropCopy(const QByteArray &payload, const QModelIndex &parent);
    bool dropRowMove(const QByteArray &payload, const QModelIndex &parent);
    bool dropPhotoBlock(const QByteArray &payload, const QModelIndex &parent);
    // The dragged row of a copy or one-row move; -1 when the payload names no row of this model.
    int draggedRow(const QByteArray &payload);
    // Progress and task rows go only onto rows of their type.
    bool typeMatches(const QByteArray &payload, int targetRow) const;

    QVariant displayText(int kind, const QVariant &value) const;
    QStringList distinctConstructionMeasureValues(const QString &column) const;
    bool hasIntCompanyId() const;
    void forgetRowsById();
    bool keepRowsOnReopenedConnection(bool editsKept);

    int m_category;
    int m_subKind = 0;
    VLXDocument *m_document;
    QMap<int, int> m_columnTypes;
    QMap<int, QString> m_columnFieldNames;
    QMap<int, int> m_columnEditors;
    bool m_delegateCreated = false;
    QVariant m_explicitId;
    // The first row of each id and the row count it was made for; valid until rows change.
    QHash<int, int> m_rowsById;
    int m_rowsByIdCount = -1;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
