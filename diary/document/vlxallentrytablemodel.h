#pragma once

#include "diary/document/vlxsqltablemodel.h"

#include <QDate>
#include <QList>

// The model of table `entry`, all daily reports of the project. It tells the calendar which days have a
// report whenever the inspection dates may have changed.
class VLXAllEntryTableModel : public VLXSqlTableModel
{
    Q_OBJECT

public:
    VLXAllEntryTableModel(int category, QObject *parent, QSqlDatabase database);

signals:
    // The distinct valid inspection dates of all rows, pending edits included, in row order.
    void reportDatesChanged(QList<QDate> dates);

public slots:
    // Calls updateDates once from the event loop when the changed range covers `inspection_date`; every such
    // change asks for a call of its own.
    void scheduleUpdate(QModelIndex topLeft, QModelIndex bottomRight);
    void updateDates();
};
