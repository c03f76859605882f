#include "diary/app/vlxsearchwidget.h"

VLXSearchWidget::VLXSearchWidget(QWidget *parent)
    : QWidget(parent)
{
}

void VLXSearchWidget::slotDocumentOpened(VLXDocument *)
{
}

void VLXSearchWidget::slotDocumentClosed(VLXDocument *)
{
}
