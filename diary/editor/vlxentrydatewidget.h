#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

// The calendar that marks the dates with reports, in its dock. A later issue fills it.
class VLXEntryDateWidget : public QWidget
{
    Q_OBJECT

public:
    explicit VLXEntryDateWidget(QWidget *parent = nullptr);

signals:
    void dateSelected(QDate date, bool &found);

public slots:
    void setAvailableDates(QList<QDate> dates);
    void slot_dateSelected(QDate date);
};
