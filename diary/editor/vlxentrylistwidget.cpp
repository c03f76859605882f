#include "diary/editor/vlxentrylistwidget.h"

VLXEntryListWidget::VLXEntryListWidget(QWidget *parent)
    : QWidget(parent)
{
}

void VLXEntryListWidget::slotDocumentOpened(VLXDocument *)
{
}

void VLXEntryListWidget::slotDocumentClosed(VLXDocument *)
{
}

void VLXEntryListWidget::slot_entryWidget_currentRowChanged(int)
{
}
