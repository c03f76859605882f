#include "diary/sync/vlxmaildialog.h"

VLXMailDialog::VLXMailDialog(QWidget *parent)
    : QDialog(parent)
{
}

void VLXMailDialog::setEntryId(int entryId)
{
    m_entryId = entryId;
}

void VLXMailDialog::slotDocumentOpened(VLXDocument *)
{
}

void VLXMailDialog::slotDocumentClosed(VLXDocument *)
{
}
