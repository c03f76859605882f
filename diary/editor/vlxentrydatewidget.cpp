#include "diary/editor/vlxentrydatewidget.h"

VLXEntryDateWidget::VLXEntryDateWidget(QWidget *parent)
    : QWidget(parent)
{
}

void VLXEntryDateWidget::setAvailableDates(QList<QDate>)
{
}

void VLXEntryDateWidget::slot_dateSelected(QDate)
{
}
