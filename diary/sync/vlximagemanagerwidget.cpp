#include "diary/sync/vlximagemanagerwidget.h"

VLXImageManagerWidget::VLXImageManagerWidget(int, QWidget *parent)
    : QDialog(parent)
{
}

void VLXImageManagerWidget::slot_entryWidget_currentRowChanged(int)
{
}

void VLXImageManagerWidget::slotDocumentOpened(VLXDocument *)
{
}

void VLXImageManagerWidget::slotDocumentClosed(VLXDocument *)
{
}
