#include "diary/editor/vlxentrydatewidget.h"

VLXEntryDateWidget::VLXEntryDateWidget(QWidget *parent)
    : QWidget(parent)
    , m_lastDate(QDate::currentDate())
{
    ui.setupUi(this);
}

void VLXEntryDateWidget::setAvailableDates(QList<QDate> dates)
{
    ui.calendarWidget->setAvailableDates(dates);
}

void VLXEntryDateWidget::slot_dateSelected(QDate date)
{
    ui.calendarWidget->setSelectedDate(date);
    m_lastDate = date;
}

void VLXEntryDateWidget::on_calendarWidget_clicked(QDate date)
{
    bool found = false;
    emit dateSelected(date, found);
    if (found) {
        m_lastDate = date;
        return;
    }
    // The editor stayed where it was, so the calendar goes back to its day while that is in view.
    if (m_lastDate.isValid() && m_lastDate.month() == ui.calendarWidget->monthShown()
        && m_lastDate.year() == date.year())
        ui.calendarWidget->setSelectedDate(m_lastDate);
    else
        ui.calendarWidget->setSelectedDate(date);
}
