#include "diary/projectdata/vlxprojectdatawidget.h"

#include "diary/projectdata/companyoutputformatsettings.h"

VLXProjectDataWidget::VLXProjectDataWidget(QWidget *parent)
    : QDialog(parent)
{
    loadCompanyOutputFormats();
}

void VLXProjectDataWidget::slotDocumentOpened(VLXDocument *)
{
}

void VLXProjectDataWidget::slotDocumentClosed(VLXDocument *)
{
}

void VLXProjectDataWidget::slot_rehighlight()
{
}
