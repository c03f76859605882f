#pragma once

#include "diary/document/vlxsqltablemodel.h"

#include <QDate>
#include <QList>
#include <QSet>

// The model of table `entry`, all daily reports of the project. It tells the calendar which days have a
// report whenever the inspection dates may have changed.
//
// A submission of new and edited reports reads back only the rows it wrote, not the whole table, so that
// making a report costs the same in a project of thousands; a submission with removed rows selects anew.
class VLXAllEntryTableModel : public VLXSqlTableModel
{
    Q_OBJECT

public:
    VLXAllEntryTableModel(int category, QObject *parent, QSqlDatabase database);

    bool select() override;
    bool submitAllLogged() override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

signals:
    // The distinct valid inspection dates of all rows, pending edits included, in row order.
    void reportDatesChanged(QList<QDate> dates);

public slots:
    // Calls updateDates once from the event loop when the changed range covers `inspection_date`; every such
    // change asks for a call of its own.
    void scheduleUpdate(QModelIndex topLeft, QModelIndex bottomRight);
    void updateDates();

private:
    bool isRowDirty(int row) const;
    void noteChangedRows(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void shiftChangedRows(const QModelIndex &parent, int first, int last);

    // Set while submitAll runs, whose closing select is then left out.
    bool m_keepRows = false;
    // A row was removed: the next submission selects the whole table.
    bool m_selectAfterSubmit = false;
    // Rows whose data changed since they were last read from the table.
    QSet<int> m_changedRows;
    // Ids of rows inserted and submitted since the last select. The base still counts them as its own
    // inserted rows and would only take them back when they are removed, so their removal deletes them.
    QSet<int> m_submittedInsertIds;
};
