#pragma once

#include "ui_vlxentrydatewidget.h"

#include <QDate>
#include <QList>
#include <QWidget>

// The calendar of the report dates, in its dock. A click on a day asks for a report of that day; when there
// is none, the calendar returns to the last day that had one, as long as that day is in view.
class VLXEntryDateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXEntryDateWidget(QWidget *parent = nullptr);

signals:
    // The receiver sets found when it moved to a report of that date.
    void dateSelected(QDate date, bool &found);

public slots:
    void setAvailableDates(QList<QDate> dates);
    // Selects the date of the report the list moved to.
    void slot_dateSelected(QDate date);
    void on_calendarWidget_clicked(QDate date);

private:
    Ui_VLXEntryDateWidgetClass ui;
    // The last date that led to a report; today at first.
    QDate m_lastDate;
};
