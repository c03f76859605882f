#include "diary/sync/vlxmaildialog.h"

VLXMailDialog::VLXMailDialog(QWidget *parent)
    : QDialog(parent)
{
}

void VLXMailDialog::slotDocumentOpened(VLXDocument *)
{
}

void VLXMailDialog::slotDocumentClosed(VLXDocument *)
{
}
