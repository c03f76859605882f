#pragma once

#include "diary/document/vlxsqltablemodel.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QVector>

#include <functional>
#include <optional>
#include <utility>

// The model of table `entry`, all daily reports of the project. It tells the calendar which days have a
// report whenever the inspection dates may have changed.
//
// A select counts its rows at once and has the base read only the first of them; a row beyond those is read
// when asked for, with the rows around it, by its place in the select's order. So views span every report from
// the start, and a report far down is read without the rows before it.
//
// A submission of new and edited reports reads back only the rows it wrote, not the whole table, so that
// making a report costs the same in a project of thousands; a submission with removed rows selects anew.
//
// A sorted select puts the ids in order first, in a table of the connection's own, and reads the rows along
// it: SQLite then sorts the sort column and the ids alone, not the whole rows. Where the ids are known to rise
// with the sort column, it reads along the ids without a sort, the rows as they are shown.
class VLXAllEntryTableModel : public VLXSqlTableModel
{
    Q_OBJECT

public:
    VLXAllEntryTableModel(int category, QObject *parent, QSqlDatabase database);

    bool select() override;
    // Every row of the select from the start, counted by it; a row not read yet is read when asked for, with the
    // rows around it. Nothing is left to fetch.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // The number field reads as form makes it of the number held and the report's lock state.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void setSort(int column, Qt::SortOrder order) override;
    // Reads nothing while the rows are those of a select in this order, with nothing changed or added since.
    void sort(int column, Qt::SortOrder order) override;
    bool submitAllLogged() override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // Moves the report of row to where the sort order puts it; its row afterwards. A report inserted and not
    // submitted yet moves among the others, which are not read again; a stored report out of its place (its
    // number changed) makes the model select anew.
    int placeRow(int row);

    // The statement that reads these fields of the select's rows from the file, in its order.
    QString selectedRowsStatement(const QStringList &fields) const;
    // The rows are those of the select, as the file holds them: none changed, inserted or removed since.
    bool rowsAsSelected() const;

    // The distinct valid inspection dates of the rows of the connection's table of reports (with the filter), in
    // the file's order; none when they cannot be read.
    static std::optional<QList<QDate>> storedDates(const QSqlDatabase &connection, const QString &filter);
    // While set, the dates of the file's rows that updateDates takes instead of reading them: for an open, which
    // has read them from the file beside the copy that the model reads.
    void setStoredDates(const std::optional<QList<QDate>> &dates);

    // The values of a field of the file's reports as texts, with each report's id and lock state, in the order of
    // the ids. The texts stand one after another in one text, each report's up to its end: many reports take a few
    // allocations, not one each.
    struct StoredValues {
        struct Report {
            qint64 id = 0;
            int end = 0;
            bool locked = false;
            bool isNull = false;
        };
        QString texts;
        QVector<Report> reports;
    };
    // What one reading of the connection's table of reports tells: the dates as storedDates() collects them,
    // whether the values of field rise strictly with the ids, as a sort of the column compares them (texts by their
    // bytes; false for other values), and each report's value of field with its lock state (lockedField), in the
    // order of the ids.
    struct StoredReports {
        QList<QDate> dates;
        bool idsRiseWithField = false;
        StoredValues values;
    };
    // Reads them, in the order of the ids; none when they cannot be read.
    static std::optional<StoredReports> readStoredReports(const QSqlDatabase &connection, const QString &field,
                                                          const QString &lockedField);

    // How each report's number reads (data(), value()): as form makes it of the number held, stored or edited, and
    // the report's lock state. Computed as it is read: a file whose numbers disagree with their lock states shows
    // them in their form without a write. Unset: as held.
    using NumberForm = std::function<QString(const QString &number, bool locked)>;
    void setNumberForm(const QString &numberField, const QString &lockedField, const NumberForm &form);
    // The number texts in that form of up to count stored rows (with the filter) whose ids follow *afterId, in the
    // order of the ids, read alone from the file; *afterId becomes the last id read, and *more tells whether stored
    // rows follow it. None without a number field.
    QStringList storedNumberTexts(qint64 *afterId, int count, bool *more) const;
    // The text in that form of a number as the file stores it, for a report of that lock state; NULL stays empty.
    QString storedNumberText(const QVariant &stored, bool isNull, bool locked) const;
    // While set, the stored numbers of the file's rows that storedNumberTexts takes instead of reading them (as
    // readStoredReports gives them for the number field): for an open, which has read them from the file beside the
    // copy. The model keeps a copy of its own; a select or a submission drops it.
    void setStoredNumbers(const std::optional<StoredValues> &numbers);
    // The rows read with the select and those inserted since; the others are read when asked for.
    int readRowCount() const;
    // The value of row as held, stored or edited, without the number's form.
    QVariant heldValue(int row, const QString &fieldName) const;
    // While set, a select sorted by field reads the rows along the ids, without a sort: for an open, which learns
    // beside the copy whether the ids of the file rise with it and selects anew if not. Empty: none.
    void assumeIdsRiseWith(const QString &field);
    // The last select read along the ids, without a sort.
    bool readsAlongIds() const;
    // While set, a select leaves its rows uncounted, only those it read, until countSelected() tells them: for an
    // open, which counts the file's reports beside the copy.
    void awaitCount(bool awaited);
    // The rows of the last select: count, where it is given and the select has no filter, else counted now.
    void countSelected(std::optional<int> count);

protected:
    QString selectStatement() const override;
    QVariant storedData(const QModelIndex &index) const override;
    bool restoreSelectedOrder(bool editsKept) override;

signals:
    // The distinct valid inspection dates of all rows, pending edits included, in no particular order.
    void reportDatesChanged(QList<QDate> dates);

public slots:
    // Calls updateDates once from the event loop when the changed range covers `inspection_date`; the changes made
    // until then share that call, which reads them all.
    void scheduleUpdate(QModelIndex topLeft, QModelIndex bottomRight);
    void updateDates();

private:
    // The rows of the select the base has not read.
    int unreadRowCount() const;
    // The row of the select that row shows, when the base has not read it; -1 otherwise.
    int unreadRow(int row) const;
    // The statement that reads these columns of count rows of the select from first on (-1: all).
    QString unreadRowsStatement(const QString &columns, int first, int count) const;
    // The stored values of a row of the select the base has not read, read with the rows around it.
    QVector<QVariant> unreadValues(int selectedRow) const;
    // Its id, read with the ids of every row the base has not read.
    QVariant unreadId(int selectedRow) const;
    // The rows of the select as the file counts them; 0 when they cannot be counted.
    int countRows() const;
    // Fills the connection's table of ids in the sort order; false when it could not.
    bool fillListOrder();
    bool isRowDirty(int row) const;
    bool isUnsubmittedInsert(int row) const;
    // The sort column's value of row as the file holds it.
    QVariant sortValue(int row) const;
    // Whether a row of value comes before a row of other in the sort order.
    bool sortsBefore(const QVariant &value, const QVariant &other) const;
    void forgetRemovedRows(const QModelIndex &parent, int first, int last);
    void noteChangedRows(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void shiftChangedRows(const QModelIndex &parent, int first, int last);

    // The order set for the next select.
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // The order of the last select while the rows are as it read them.
    std::optional<std::pair<int, Qt::SortOrder>> m_selectedOrder;
    // The select reads along the table of ids in order, or along the ids themselves.
    bool m_listOrderFilled = false;
    bool m_listAlongIds = false;
    QString m_idsRiseWith;
    QString m_listOrderFilter;
    bool m_countAwaited = false;
    // The rows of the last select, and those of them read beside the base, by their row in it.
    int m_selectedRows = 0;
    mutable QHash<int, QVector<QVariant>> m_unreadValues;
    mutable QVector<QVariant> m_unreadIds;
    // Set while submitAll runs, whose closing select is then left out.
    bool m_keepRows = false;
    // A row was removed: the next submission selects the whole table.
    bool m_selectAfterSubmit = false;
    std::optional<QList<QDate>> m_storedDates;
    std::optional<StoredValues> m_storedNumbers;
    QString m_numberField;
    QString m_lockedField;
    NumberForm m_numberForm;
    bool m_datesUpdateScheduled = false;
    // Rows whose data changed since they were last read from the table.
    QSet<int> m_changedRows;
    // Ids of rows inserted and submitted since the last select. The base still counts them as its own
    // inserted rows and would only take them back when they are removed, so their removal deletes them.
    QSet<int> m_submittedInsertIds;
};
