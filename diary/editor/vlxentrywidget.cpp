#include "diary/editor/vlxentrywidget.h"

VLXEntryWidget::VLXEntryWidget(QWidget *parent)
    : QWidget(parent)
{
}

void VLXEntryWidget::actionAskForSubmit()
{
}

void VLXEntryWidget::actionGoto(int, int)
{
}

int VLXEntryWidget::currentRow() const
{
    return -1;
}

void VLXEntryWidget::slotDocumentOpened(VLXDocument *)
{
}

void VLXEntryWidget::slotDocumentClosed(VLXDocument *)
{
}

void VLXEntryWidget::slot_rehighlight()
{
}
