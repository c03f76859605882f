// The exchange commands (mail, company lists, Pocket PC), the project data, logo and photo settings and the
// photo albums.

#include "diary/app/vlxmainwindow.h"

#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/printing/cwlprojectlogodialog.h"
#include "diary/projectdata/exportcompanylistpocketpc.h"
#include "diary/projectdata/vlxexchangesettingsdialog.h"
#include "diary/projectdata/vlxexportoptionsdialog.h"
#include "diary/projectdata/vlxprojectdatawidget.h"
#include "diary/scriptprint/vlxscriptenv.h"
#include "diary/sync/vlxmaildialog.h"
#include "diary/sync/vlxphotoalbumdialog.h"
#include "diary/sync/vlxphotoalbumuploaddialog.h"
#include "diary/widgets/vlxfotoconfigdialog.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

using platform::ui::MessageBox;
using platform::ui::ModalDialog;

namespace {

// The values go to runImportExportScripts as its type argument, so they must keep matching what
// that method expects.
enum PocketPcScript { PocketPcImportEntries = 0, PocketPcExportEntry = 2 };
const int PocketPcScripts = 1;

} // namespace

// Submits the pending edits first, so that the command works on what the user has typed. Returns
// -1 when the submit fails or no entry is chosen; callers stop at a negative id, and the missing
// choice has been reported here.
int VLXMainWindow::submittedCurrentEntryId()
{
    if (!submitPendingEdits())
        return -1;
    const int row = ui.widgetEntry->currentRow();
    if (row < 0) {
        warnNoEntryChosen();
        return -1;
    }
    // The row of the list widget is used directly as the row of the model, so both must keep the
    // same order.
    return document->modelEntryAll()->value(row, QStringLiteral("id"), Qt::EditRole).toInt();
}

bool VLXMainWindow::confirmPocketPcExport()
{
    return MessageBox::question(this, tr("Export"),
                                tr("Bitte speichern Sie die Datei in dem von ActiveSync zur Verfügung gestellten "
                                   "Pocket PC Ordner. Fortsetzen?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        == QMessageBox::Yes;
}

// Runs the scripts for one type. entryId is the entry to export, or -1 for an import, which has no
// entry to start from.
void VLXMainWindow::runPocketPcScripts(int type, int entryId)
{
    VLXScriptEnv env;
    // Connected before the run, so that errors raised while the scripts run reach the window. The
    // connection ends with env at the end of the method.
    connect(&env, &VLXScriptEnv::scriptErrorOccured, this, &VLXMainWindow::slot_scriptEnv_scriptErrorOccured);
    env.runImportExportScripts(PocketPcScripts, type, document, entryId);
}

// Shared by the three commands below, which differ only in the tab they open. The window is
// refreshed after the dialog whatever its result.
void VLXMainWindow::openProjectData(int tab)
{
    projectDataWidget->setCurrentTab(tab);
    projectDataWidget->exec();
    updateGui();
}

void VLXMainWindow::on_actionEntrySendAsEmail_triggered()
{
    const int entryId = submittedCurrentEntryId();
    if (entryId < 0)
        return;
    // The mail dialog is a member that outlives the command, so the current entry has to be set
    // before it is shown; otherwise it would keep the one from the last call.
    mailDialog->setEntryId(entryId);
    ModalDialog::exec(mailDialog);
}

void VLXMainWindow::on_actionEntryExportTextCompany_triggered()
{
    if (!submitPendingEdits())
        return;
    // The second argument tells the two uses of this dialog apart: 0 here for the export, 1 in the
    // import below.
    VLXExportoptionsDialog dialog(document, 0);
    ModalDialog::exec(&dialog);
}

void VLXMainWindow::on_actionEntryImportTextCompany_triggered()
{
    // Imports go through submitPendingEditsToWrite, while the exports in this file use
    // submitPendingEdits.
    if (!submitPendingEditsToWrite())
        return;
    VLXExportoptionsDialog dialog(document, 1);
    ModalDialog::exec(&dialog);
}

void VLXMainWindow::on_actionEntryExportPocketPC_triggered()
{
    const int entryId = submittedCurrentEntryId();
    if (entryId < 0)
        return;
    // The question comes after the submit, so declining it stops the export but does not take back
    // the submitted edits.
    if (confirmPocketPcExport())
        runPocketPcScripts(PocketPcExportEntry, entryId);
}

void VLXMainWindow::on_actionEntryExportPocketPCCompany_triggered()
{
    // The order of the conditions matters: if the submit fails, the user is not asked about the
    // folder.
    if (submitPendingEdits() && confirmPocketPcExport())
        exportCompanyListPocketPC(this, document);
}

void VLXMainWindow::on_actionEntryImportPocketPC_triggered()
{
    if (submitPendingEditsToWrite())
        runPocketPcScripts(PocketPcImportEntries, -1);
}

void VLXMainWindow::on_actionSettingsProjectData_triggered()
{
    openProjectData(0);
}

void VLXMainWindow::on_actionSettingsCompanyList_triggered()
{
    openProjectData(1);
}

void VLXMainWindow::on_actionFormatCompany_triggered()
{
    openProjectData(2);
}

void VLXMainWindow::on_actionSettingsProjectLogo_triggered()
{
    CWlProjectLogoDialog dialog(this);
    ModalDialog::exec(&dialog);
}

void VLXMainWindow::on_actionViewPhotoAlbum_triggered()
{
    // Without a valid document the command does nothing and shows no message.
    if (!document->state_valid())
        return;
    VLXPhotoAlbumDialog dialog(this, document);
    ModalDialog::exec(&dialog);
}

void VLXMainWindow::on_actionUploadPhotoAlbum_triggered()
{
    if (!document->state_valid())
        return;
    VLXPhotoAlbumUploadDialog dialog(this, document);
    ModalDialog::exec(&dialog);
}

void VLXMainWindow::on_actionFotos_verkleinern_triggered()
{
    VLXFotoConfigDialog dialog(this);
    ModalDialog::exec(&dialog);
}

void VLXMainWindow::on_actionExportImportSettings_triggered()
{
    VLXExchangeSettingsDialog dialog(this);
    ModalDialog::exec(&dialog);
}
