// The document commands of the main window: new, open, save, save as, close, and closing the window. They are
// the only place that asks the user about unsaved changes.

#include "diary/app/vlxmainwindow.h"

#include "diary/app/vlxfilesizeconfigdialog.h"
#include "diary/app/vlxfilesizedialog.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/projectattachments.h"
#include "diary/document/projectbackups.h"
#include "diary/document/projectfileownership.h"
#include "diary/document/vlxallentrytablemodel.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/document/wleventscontroller.h"
#include "diary/document/workingcopyinadvance.h"
#include "platform/files/filecopy.h"
#include "platform/reportkit/ncrdmainwindow.h"
#include "platform/shell/shell.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTextEdit>
#include <QUrl>

using platform::files::FileCopy;
using platform::shell::Shell;
using platform::ui::CustomButton;
using platform::ui::MessageAnswer;
using platform::ui::MessageBox;
using platform::ui::MessageRequest;
using platform::ui::ModalDialog;

namespace {

const char MakerSite[] = "www.example.org";
const char ConverterDownload[] = "https://www.example.org/werklog/konverter/";
// Event of the bus that makes a report row current in every table view.
const int ShowEntryRowEvent = 1003;
// The unit of the file-size limit.
const qint64 BytesPerMegabyte = 1024000;

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// The text cursor's place in a line or text field; -1 in other widgets.
int cursorPlace(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->cursorPosition();
    if (const auto *text = qobject_cast<const QTextEdit *>(field))
        return text->textCursor().position();
    return -1;
}

void setCursorPlace(QWidget *field, int place)
{
    if (auto *line = qobject_cast<QLineEdit *>(field)) {
        line->setCursorPosition(place);
    } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
        QTextCursor cursor = text->textCursor();
        cursor.setPosition(qMin(place, text->document()->characterCount() - 1));
        text->setTextCursor(cursor);
    }
}

// Gives the field the focus and its cursor back once the events posted so far, the report's views taking the focus
// among them, have been handled.
void giveFocusBackLater(QObject *context, const QPointer<QWidget> &field, int place)
{
    QMetaObject::invokeMethod(
        context,
        [field, place] {
            if (!field || !field->isVisible() || !field->isEnabled())
                return;
            field->setFocus();
            if (place >= 0)
                setCursorPlace(field, place);
        },
        Qt::QueuedConnection);
}

// The offer to save in a new file when the project file cannot be saved in place, naming why: asked by the
// user's save (explicitRequest), or before something else with changes pending.
QString saveElsewhereText(const QString &path, bool explicitRequest)
{
    const QString file = QDir::toNativeSeparators(path);
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    QString why;
    switch (VLXDocument::inPlaceObstacle(path)) {
    case VLXDocument::InPlaceObstacle::MissingFolder:
        why = (explicitRequest ? VLXMainWindow::tr("der Ordner\n%2\nder Datei\n%1\nnicht mehr vorhanden ist")
                               : VLXMainWindow::tr("Der Ordner \n%2\nder Datei \n%1\nist jedoch nicht mehr vorhanden."))
                  .arg(file, folder);
        break;
    case VLXDocument::InPlaceObstacle::MissingFile:
        why = (explicitRequest ? VLXMainWindow::tr("die Datei\n%1\nnicht mehr vorhanden ist")
                               : VLXMainWindow::tr("Die Datei \n%1\nist jedoch nicht mehr vorhanden."))
                  .arg(file);
        break;
    case VLXDocument::InPlaceObstacle::NoWritePermission:
    case VLXDocument::InPlaceObstacle::None:
        why = (explicitRequest ? VLXMainWindow::tr("die Datei\n%1\nschreibgeschützt ist")
                               : VLXMainWindow::tr("Die Datei \n%1\nist jedoch schreibgeschützt."))
                  .arg(file);
        break;
    case VLXDocument::InPlaceObstacle::FolderNotWritable:
        why = (explicitRequest
                   ? VLXMainWindow::tr("Sie im Ordner\n%2\nder Datei\n%1\nkeine Schreibrechte besitzen")
                   : VLXMainWindow::tr("Im Ordner \n%2\nder Datei \n%1\nhaben Sie jedoch keine Schreibrechte."))
                  .arg(file, folder);
        break;
    }
    return (explicitRequest ? VLXMainWindow::tr("Das Dokument kann nicht gespeichert werden, da %1.").arg(why)
                            : VLXMainWindow::tr("Das Dokument wurde geändert.\n%1").arg(why))
           + VLXMainWindow::tr("\n\nMöchten Sie die Änderungen in einer neuen Datei speichern?");
}

// The question before a document whose working copy's disk fails is closed: what stays unsaved where, and whether a
// save as can take it.
QString closeOnFailingDiskText(const VLXDocument *document, const QString &failure, const QString &saveAsRefusal)
{
    return VLXMainWindow::tr("Die Arbeitskopie %1 kann nicht geschrieben werden: %2\n\n%3\n\n%4")
        .arg(QDir::toNativeSeparators(document->filepath_working_copy()), failure, document->keptWhileDiskFails(),
             saveAsRefusal.isEmpty()
                 ? VLXMainWindow::tr("Mit 'Speichern unter' auf einem anderen Datenträger werden sie jetzt gespeichert.")
                 : saveAsRefusal + QLatin1Char('.'));
}

} // namespace

void VLXMainWindow::on_actionFileNew_triggered()
{
    newDocument();
}

void VLXMainWindow::on_actionFileOpen_triggered()
{
    // Only where the open left no document; the save question has saved or discarded the changes then.
    if (openDocument(QString(), false, false) == 2)
        newDocument();
}

void VLXMainWindow::on_actionFileSave_triggered()
{
    saveDocument(false, true);
}

void VLXMainWindow::on_actionFileSaveAs_triggered()
{
    saveDocument(true, true);
}

int VLXMainWindow::saveDocument(bool saveAs, bool explicitRequest)
{
    // The editor takes the focus from the field being typed in to have it committed, the views showing the report
    // read anew take it in turn, and the field's cursor stands before its text read anew. A save the user asked for
    // gives both back once it has gone through, so that what the user types on, held while the file is written,
    // goes on there; a save refused leaves the focus where its refusal put it.
    const QPointer<QWidget> typedIn = explicitRequest ? focusWidget() : nullptr;
    const int typedAt = cursorPlace(typedIn);
    // Nothing is written into a working copy still being written; one that failed has closed the document.
    if (!document->awaitWorkingCopy())
        return 0;
    // Input the document does not hold yet would be missing from the file, or lost with the document. Edits the
    // working copy's disk refused go with a save as, which takes them to another disk, or stay for the next open
    // where the document closes.
    if (!ui.widgetEntry->actionAskForSubmit()
        && !((saveAs || !explicitRequest) && ui.widgetEntry->editsRefusedByWorkingCopy()))
        return 1;
    // The editor's box has said why a save as cannot take them.
    if (saveAs && ui.widgetEntry->editsRefusedByWorkingCopy() && !document->saveAsRefusal().isEmpty())
        return 1;

    const QString path = document->filepath();
    bool readOnly = false;
    if (!saveAs && !path.isEmpty()) {
        readOnly = VLXDocument::inPlaceObstacle(path) != VLXDocument::InPlaceObstacle::None;
        if (readOnly && explicitRequest
            && askWithButtons(QMessageBox::Question, tr("Dokument speichern"), saveElsewhereText(path, true),
                              {{tr("Speichern unter"), QMessageBox::AcceptRole},
                               {tr("Abbrechen"), QMessageBox::RejectRole}})
                   != 0)
            return 1;
    }
    if (!explicitRequest && !documentModified)
        return 0;

    const int row = ui.widgetEntry->currentRow();
    bool save = true;
    const QString diskFailure = explicitRequest || saveAs ? QString() : document->workingCopyFailure();
    if (!diskFailure.isEmpty()) {
        // The document is closed all the same: nothing it holds is lost.
        const QString refusal = document->saveAsRefusal();
        const bool saveAsWorks = refusal.isEmpty();
        const QString text = closeOnFailingDiskText(document, diskFailure, refusal);
        QVector<CustomButton> buttons;
        if (saveAsWorks)
            buttons.append({tr("Speichern unter"), QMessageBox::YesRole});
        buttons.append({tr("Schließen"), QMessageBox::NoRole});
        buttons.append({tr("Abbrechen"), QMessageBox::RejectRole});
        const int answer = askWithButtons(QMessageBox::Warning, tr("Dokument geändert"), text, buttons);
        if (answer < 0 || answer >= buttons.size() - 1)
            return 1;
        if (!saveAsWorks || answer == 1)
            return 0;
        saveAs = true;
    } else if (!explicitRequest) {
        if (readOnly) {
            const int answer = askWithButtons(
                QMessageBox::Question, tr("Dokument geändert"), saveElsewhereText(path, false),
                {{tr("Speichern unter"), QMessageBox::YesRole},
                 {tr("Verwerfen"), QMessageBox::NoRole},
                 {tr("Abbrechen"), QMessageBox::RejectRole}});
            if (answer != 0 && answer != 1)
                return 1;
            save = answer == 0;
        } else {
            const MessageBox::Button answer = MessageBox::question(
                this, tr("Dokument geändert"), tr("Das Dokument wurde geändert. Möchten Sie die Änderungen speichern?"),
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::NoButton);
            if (answer != QMessageBox::Save && answer != QMessageBox::Discard)
                return 1;
            save = answer == QMessageBox::Save;
        }
    }

    bool offerSync = false;
    // A save in place keeps the document open as it is, and so does a save as whose models keep their rows on the
    // new file; one whose models select anew, or a file taken from the Dropbox folder, which opens it anew, brings
    // the editor and the list back to the report.
    bool reopened = false;
    bool repointed = false;
    const QMetaObject::Connection reopening =
        connect(document, &VLXDocument::documentOpened, this, [&reopened] { reopened = true; });
    const QMetaObject::Connection reselecting =
        connect(document, &VLXDocument::documentFileChanged, this, [this, &reopened, &repointed] {
            (document->modelsReadAnew() ? reopened : repointed) = true;
        });
    const int written = save ? writeDocument(path, saveAs, readOnly, offerSync) : 0;
    disconnect(reopening);
    disconnect(reselecting);
    if (written != 0)
        return written;
    refreshAfterSave(row, reopened, repointed);
    if (typedIn)
        giveFocusBackLater(this, typedIn, typedAt);
    if (offerSync) {
        ui.actionStartDropboxSync->setEnabled(true);
        ui.actionStopDropboxSync->setEnabled(false);
    }
    return 0;
}

int VLXMainWindow::writeDocument(const QString &path, bool saveAs, bool readOnly, bool &offerSync)
{
    QString target;
    bool syncSkip = false;
    Conflict conflict = NoConflict;
    QString dropboxPath;
    const bool synchronised = isSyncFile(path);

    if (!saveAs && !readOnly && !document->state_new()) {
        if (synchronised) {
            QString appFolder;
            switch (findDropboxAppFolder(appFolder)) {
            case AppFolder::NoDropbox:
                MessageBox::critical(this, tr("Fehler Dropbox Synchronisation"),
                                     tr("Die Synchronisation der Datei %1 konnte nicht durchgeführt werden.")
                                         .arg(fileNameOf(path)),
                                     QMessageBox::Ok);
                syncSkip = true;
                break;
            case AppFolder::Missing:
                syncSkip = true;
                break;
            case AppFolder::Found: {
                dropboxPath = QDir::toNativeSeparators(appFolder + QLatin1Char('/') + fileNameOf(path));
                const QDateTime lastSync = lastSyncDate(path);
                // A damaged copy is found before the question, which would offer to keep it; the save then
                // copies the local file over it.
                if (lastSync.isValid() && lastSync != QFileInfo(dropboxPath).lastModified()
                    && !damagedCopyGivesWay(path, dropboxPath))
                    conflict = askDropboxConflict(path);
                break;
            }
            }
        }
    } else {
        target = askSaveAsTarget(path, synchronised, syncSkip, offerSync);
        if (target.isEmpty())
            return 1;
    }

    // The document has said why a save failed.
    int saved = document->saveDocument(target);
    if (saved == VLXDocument::SaveUnderAnotherName) {
        // The file on the disk is another program's now: the document goes elsewhere, and nothing is synchronised.
        conflict = NoConflict;
        target = askSaveAsTarget(path, synchronised, syncSkip, offerSync);
        if (target.isEmpty())
            return 1;
        saved = document->saveDocument(target);
    }
    if (saved == VLXDocument::TakeUpLeftWorkingCopy)
        return takeUpLeftWorkingCopy(target);
    if (saved != 0)
        return saved;
    if (!target.isEmpty())
        takeAttachmentsAlong(path, target);
    syncCompleterTexts();

    if (!syncSkip && synchronised) {
        const int copied = copyAfterSave(path, dropboxPath, conflict);
        if (copied != 0)
            return copied;
    }
    addRecentFile(document->filepath());
    return 0;
}

QString VLXMainWindow::askSaveAsTarget(const QString &path, bool synchronised, bool &syncSkip, bool &offerSync)
{
    const QString caption = tr("Datei speichern");
    // A file another diary holds is refused before the question whether to overwrite it.
    const QString target = VLXFileDialog::getSaveFileName(this, caption, path.isEmpty() ? QString() : path,
                                                          tr("Werklog (*.wl2)"), nullptr,
                                                          QFileDialog::DontConfirmOverwrite, VLXFileDialog::DBSave);
    if (target.isEmpty())
        return target;
    if (ProjectFileOwnership::refuseHeld(this, target, document->filepath_working_copy())
        || (QFileInfo::exists(target) && !VLXFileDialog::confirmOverwrite(this, caption, target)))
        return QString();
    if (synchronised && !isSyncFile(target)) {
        MessageBox::warning(this, tr("Dropbox Synchronisation"),
                            tr("Sie speichern eine Datei, für die Dropbox Synchronisation eingeschaltet ist unter "
                               "einem anderen Namen / Ordner.\nFür diese neue Datei ist Dropbox "
                               "Synchronisation ausgeschaltet."),
                            QMessageBox::Ok);
        syncSkip = true;
        offerSync = true;
    }
    return target;
}

void VLXMainWindow::takeAttachmentsAlong(const QString &previousPath, const QString &newPath)
{
    // An untitled document has no attachments; one saved as under its own name keeps its folder.
    if (previousPath.isEmpty())
        return;
    const ProjectAttachments previous(previousPath);
    const ProjectAttachments next(newPath);
    if (QFileInfo(previous.folder()) == QFileInfo(next.folder()))
        return;
    QString error;
    const QStringList names = ProjectAttachments::referencedNames(document->database(), &error);
    bool counterWritten = true;
    setWaitCursor();
    const QStringList notCopied = error.isEmpty() ? previous.copyInto(next, names, &counterWritten) : QStringList();
    restoreCursor();
    if (error.isEmpty() && notCopied.isEmpty() && counterWritten)
        return;
    // The file is saved all the same; the attachments named stay where they were.
    QString text = tr("Nicht alle angehängten Dokumente wurden in den Ordner\n%1\nkopiert.")
                       .arg(QDir::toNativeSeparators(next.folder()));
    if (!error.isEmpty())
        text += QLatin1String("\n\n") + tr("Die angehängten Dokumente konnten nicht gelesen werden: %1").arg(error);
    if (!notCopied.isEmpty())
        text += QLatin1String("\n\n") + tr("Nicht kopiert:\n%1").arg(notCopied.join(QLatin1Char('\n')));
    if (!counterWritten)
        text += QLatin1String("\n\n")
                + tr("Der Zähler %1 konnte nicht gespeichert werden.")
                      .arg(QDir::toNativeSeparators(next.counterFile()));
    MessageBox::warning(this, tr("Dokumente nicht kopiert"), text, QMessageBox::Ok);
}

int VLXMainWindow::takeUpLeftWorkingCopy(const QString &target)
{
    // Closing asks whether the document's changes are to be saved first, as every close does.
    if (!closeDocument(true))
        return 1;
    return openDocument(target, false, true) == 0 ? 1 : 2;
}

VLXMainWindow::Conflict VLXMainWindow::askDropboxConflict(const QString &path)
{
    const QString dropboxBackup = dropboxBackupFileName(QFileInfo(path).absolutePath(), fileNameOf(path));
    const QString text =
        tr("Die Datei im Dropbox-Ordner wurde während der Bearbeitung der lokalen Datei geändert.\n")
        + tr("Dadurch ist ein Konflikt entstanden.Sie haben folgende Möglichkeiten, den Konflikt zu beheben:\n- Das "
             "von Ihnen geänderte Dokument wird zur aktuellen Dokument-Version.\n  Die Dropbox-Version wird dann "
             "unter \n  %1\n  gesichert.\n- Die Dropbox-Version des Dokuments wird zur aktuellen "
             "Dokument-Version.\n  Ihre Änderungen werden dann unter \n  %2\n  gesichert.\n\n")
              .arg(dropboxBackup, QStringLiteral("%1.bak").arg(QDir::toNativeSeparators(path)));
    const int answer = askWithButtons(QMessageBox::Warning, tr("Dropbox Synchronisation"), text,
                                      {{tr("Aktuelle Änderungen behalten"), QMessageBox::YesRole},
                                       {tr("Dropbox-Version behalten"), QMessageBox::NoRole}});
    return answer == 0 ? KeepLocalChanges : KeepDropboxVersion;
}

int VLXMainWindow::copyAfterSave(const QString &path, const QString &dropboxPath, Conflict conflict)
{
    switch (conflict) {
    case NoConflict:
        copyToDropboxOrWarn(path, dropboxPath);
        return 0;
    case KeepLocalChanges: {
        const QString backupName = dropboxBackupFileName(QFileInfo(path).absolutePath(), fileNameOf(path));
        if (!FileCopy::copy(dropboxPath, backupName)) {
            MessageBox::critical(this, tr("Backup der Dropbox-Datei"),
                                 tr("Das Backup der Dropbox-Datei ist fehlgeschlagen.\nDie Datei\n%1\nkonte nicht "
                                    "nach\n%2\nkopiert werden.")
                                     .arg(QDir::toNativeSeparators(dropboxPath), backupName),
                                 QMessageBox::Ok);
            // Without its backup the other device's version must stay; the entry keeps its time of the last
            // synchronisation, so the next synchronisation meets the conflict again.
            return 0;
        }
        MessageBox::information(this, tr("Backup der Dropbox-Datei"),
                                tr("Von der Dropbox-Datei\n%1\nwurde eine Sicherungskopie erstellt unter\n%2.")
                                    .arg(QDir::toNativeSeparators(dropboxPath), backupName),
                                QMessageBox::Ok);
        copyToDropboxOrWarn(path, dropboxPath);
        return 0;
    }
    case KeepDropboxVersion:
        return takeDropboxVersion(path, dropboxPath);
    }
    return 0;
}

void VLXMainWindow::copyToDropboxOrWarn(const QString &path, const QString &dropboxPath)
{
    if (copyDocumentToDropbox(path, dropboxPath) == 0)
        return;
    MessageBox::critical(this, tr("Fehler Dropbox Synchronisation"),
                         tr("Die Dropbox Synchronisation ist fehlgeschlagen.\nDas Dokument %1 konnte nicht in den "
                            "Dropbox Ordner\n%2\nkopiert werden.")
                             .arg(fileNameOf(path), QDir::toNativeSeparators(dropboxPath)),
                         QMessageBox::Ok);
}

int VLXMainWindow::takeDropboxVersion(const QString &path, const QString &dropboxPath)
{
    const auto warnCopyFailed = [this, &path] {
        MessageBox::critical(this, tr("Fehler Dropbox Synchronisation"),
                             tr("Die Dropbox Synchronisation ist fehlgeschlagen.\nDie Dropbox-Datei %1 konnte nicht in "
                                "den Ordner\n%2\nkopiert werden.")
                                 .arg(fileNameOf(path), QDir::toNativeSeparators(QFileInfo(path).absolutePath())),
                             QMessageBox::Ok);
    };
    // The local changes are kept as conflict box promised, also when the saves keep no backups; without that
    // backup the Dropbox version must not replace them.
    const int backupCount = ProjectBackups::keptCount();
    if (!ProjectBackups::rotate(path, qMax(backupCount, 1))) {
        warnCopyFailed();
        return 0;
    }
    MessageBox::information(this, tr("Datei Backup"),
                            tr("Von der Datei\n%1\n wurde eine Sicherungskopie erstellt unter\n%2.")
                                .arg(fileNameOf(path), fileNameOf(path) + QLatin1String(".bak")),
                            QMessageBox::Ok);
    if (!closeDocument(false)) {
        MessageBox::critical(this, tr("Fehler Dropbox Synchronisation"),
                             tr("Fehler beim Schließen des Dokuments.\nDie Dropbox-Datei %1 konnte nicht in den "
                                "Ordner\n%2\nkopiert werden.")
                                 .arg(fileNameOf(path), QDir::toNativeSeparators(QFileInfo(path).absolutePath())),
                             QMessageBox::Ok);
        return 0;
    }
    // The backup above holds the saved state already; another rotation would push it on and drop the oldest.
    if (copyDocumentWithBackups(dropboxPath, path, false) != 0)
        warnCopyFailed();
    if (!document->openDocument(path)) {
        MessageBox::critical(this, tr("Dateifehler"),
                             tr("Fehler beim Öffnen des Dokuments\n%1\n.\n").arg(QDir::toNativeSeparators(path)),
                             QMessageBox::Ok);
        return 2;
    }
    return 0;
}

void VLXMainWindow::refreshAfterSave(int row, bool reopened, bool repointed)
{
    // After a failed close in the conflict handling no document is open to refresh.
    if (!document->state_valid()) {
        documentModified = false;
        return;
    }
    // The list and the editor show what they showed, read from the same data.
    if (repointed && !reopened) {
        documentModified = false;
        return;
    }
    if (reopened) {
        ui.widgetEntry->actionGoto(row, -1);
        WlEventsController::instance()->post(ShowEntryRowEvent, row);
    }
    documentModified = false;
}

bool VLXMainWindow::newDocument()
{
    if (saveDocument(false, false) != 0)
        return false;
    if (document->state_valid() && !closeDocument(false))
        return false;
    if (!document->newDocument()) {
        MessageBox::critical(this, tr("Fehler"), tr("Beim Erstellen eines neuen Dokuments ist ein Fehler aufgetreten!"),
                             QMessageBox::Ok);
        return false;
    }
    setDropboxSyncActions(false);
    syncCompleterTexts();
    return true;
}

int VLXMainWindow::openDocument(const QString &requestedPath, bool noRecentEntry, bool skipSaveQuestion)
{
    // Nothing of the open document is saved, discarded or closed before the file chosen is found to open: where it
    // does not, the document stays as it was (1); 2 where none is left.
    const auto nothingOpened = [this] { return document->state_valid() ? 1 : 2; };
    QString path = requestedPath;
    if (path.isNull())
        path = VLXFileDialog::getOpenFileName(this, tr("Dokument öffnen"), QString(), tr("Werklog (*.wl2 *.wlg)"),
                                              nullptr, QFileDialog::Options(), VLXFileDialog::DBOpen);
    if (path.isEmpty())
        return nothingOpened();
    if (path.toLower().endsWith(QLatin1String(".wlg"))) {
        offerConverterDownload();
        return nothingOpened();
    }
    // A path given relative to the folder the program started in is shown and kept whole.
    path = QFileInfo(path).absoluteFilePath();
    // The synchronisation below may still bring or replace a synchronised file.
    const bool synchronised = isSyncFile(path);
    if (!synchronised && !QFileInfo::exists(path)) {
        showOpenFailed(path);
        return nothingOpened();
    }
    // An empty file holds no project.
    const QFileInfo file(path);
    if (file.isFile() && file.size() == 0) {
        MessageBox::critical(this, tr("Datei-Fehler"),
                             tr("Die Datei\n%1\nist leer und enthält kein Werklog-Dokument. Sie wurde nicht geöffnet.")
                                 .arg(QDir::toNativeSeparators(path)),
                             QMessageBox::Ok);
        return nothingOpened();
    }
    // Reading every page of the file takes its time: it is spent where the open would give up a project, a file
    // or changes. An untitled document without changes, as at the start, holds nothing to keep; the open checks
    // the file behind the window then.
    const bool projectAtStake = document->state_valid() && (!document->state_new() || documentModified);
    if (ProjectFileOwnership::refuseHeld(this, path,
                                         document->state_valid() ? document->filepath_working_copy() : QString())
        || (!synchronised && projectAtStake && !document->pagesReadable(path)))
        return nothingOpened();
    if (!skipSaveQuestion) {
        const int saved = saveDocument(false, false);
        if (saved != 0)
            return saved == 1 ? 1 : nothingOpened();
    }
    // The copy of a file that is not synchronised is made, and the file taken for this diary, while the document
    // before is being closed.
    std::unique_ptr<WorkingCopyInAdvance> copyInAdvance = synchronised ? nullptr : WorkingCopyInAdvance::start(path);
    // Opened again where the user stops the open.
    const QString previousPath = document->state_valid() && !document->state_new() ? document->filepath() : QString();
    if (document->state_valid() && !closeDocument(false))
        return 2;

    setDropboxSyncActions(synchronised);
    if (synchronised) {
        QString appFolder;
        switch (findDropboxAppFolder(appFolder)) {
        case AppFolder::NoDropbox:
            MessageBox::critical(this, tr("Fehler Dropbox Synchronisation"),
                                 tr("Die Synchronisation der Datei %1 konnte nicht durchgeführt werden.")
                                     .arg(QDir::toNativeSeparators(path)),
                                 QMessageBox::Ok);
            break;
        case AppFolder::Missing:
            break;
        case AppFolder::Found:
            if (endsSynchronisation(synchronizeFile(path, appFolder)))
                removeSyncFile(path);
            break;
        }
    }

    if (!document->openDocument(path, std::move(copyInAdvance))) {
        if (document->openCancelled())
            return !previousPath.isEmpty() && openDocument(previousPath, true, true) == 0 ? 1 : 2;
        // A file another program is writing, or a damaged one, has had its own box.
        if (!document->openRefusalShown())
            showOpenFailed(path);
        return 2;
    }
    syncCompleterTexts();
    if (!noRecentEntry)
        addRecentFile(document->filepath());
    warnOfFileSize(path);
    return 0;
}

void VLXMainWindow::showOpenFailed(const QString &path)
{
    QString text = tr("Beim Öffnen des gewählten Dokuments ist ein Fehler aufgetreten!") + QLatin1Char('\n')
                   + QDir::toNativeSeparators(path);
    if (!QFileInfo::exists(path))
        text += QLatin1Char('\n') + tr("Die Datei wurde nicht gefunden.");
    MessageBox::critical(this, tr("Fehler"), text, QMessageBox::Ok);
}

void VLXMainWindow::offerConverterDownload()
{
    const QString text =
        tr("Sie haben eine Datei mit einem alten Dateiformat ausgewählt. Wenn Sie die Datei öffnen möchten, muss diese "
           "in das aktuelle Format umgewandelt werden. Sie können dazu ein Konvertierungs-Tool von ")
        + QLatin1String(MakerSite) + tr(" herunterladen. Möchten Sie das Tool jetzt herunterladen?");
    if (MessageBox::information(this, tr("Dateiformat"), text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::NoButton)
        == QMessageBox::Yes)
        Shell::openUrl(QUrl(QLatin1String(ConverterDownload)));
}

void VLXMainWindow::warnOfFileSize(const QString &path)
{
    if (document->noFileSizeWarning() != 0 || document->isExportedTo())
        return;
    const qint64 limit = QSettings()
                             .value(QLatin1String(VLXFileSizeConfigDialog::SettingsKey),
                                    VLXFileSizeConfigDialog::DefaultMegabytes)
                             .toInt();
    // The file the user chose; its working copy may differ.
    const qint64 megabytes = QFileInfo(path).size() / BytesPerMegabyte;
    if (megabytes <= limit)
        return;

    VLXFileSizeDialog notice(this, tr("Diese Datei hat eine Größe von %1 MB.\nSie können eine Folgedatei anlegen, "
                                      "indem Sie die Stammdaten exportieren.")
                                       .arg(megabytes));
    ModalDialog::exec(&notice);
    // A copy that failed to be written meanwhile has closed the document.
    if (!document->state_valid())
        return;
    if (notice.doNotShowAgain()) {
        document->setNoFileSizeWarning();
        saveDocument(false, true);
    }
    if (notice.exportRequested())
        on_actionExportMasterData_triggered();
}

bool VLXMainWindow::closeDocument(bool askSave)
{
    if (!document->awaitWorkingCopy())
        return true;
    if (askSave && saveDocument(false, false) != 0)
        return false;
    if (document->closeDocument())
        return true;
    MessageBox::critical(this, tr("Fehler"), tr("Beim Schließen des Dokuments ist ein Fehler aufgetreten!"),
                         QMessageBox::Ok);
    return false;
}

void VLXMainWindow::closeEvent(QCloseEvent *event)
{
    if (!closeDocument(true)) {
        event->ignore();
        return;
    }
    QSettings settings;
    settings.setValue(QStringLiteral("MainWindow/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("MainWindow/windowState"), saveState(0));
    syncCompleterTexts();

    const QStringList newer = filesWithNewerDropboxVersion();
    if (!newer.isEmpty()) {
        QString text = tr("Für folgende Dateien liegen neue Versionen vor:\n\n");
        for (const QString &path : newer)
            text += path + QLatin1Char('\n');
        text += tr("\nDropbox-Synchronisation jetzt starten?\n");
        if (askWithButtons(QMessageBox::Question, tr("Dropbox Synchronisation"), text,
                           {{tr("Dropbox-Synchronisation starten"), QMessageBox::YesRole},
                            {tr("Abbrechen"), QMessageBox::NoRole}})
            == 0)
            syncAllFiles();
    }

    // Without this window the program ends: a designer still open would keep it running.
    for (const QPointer<NCRDMainWindow> &designer : qAsConst(designers)) {
        if (designer)
            designer->close();
    }
    designers.clear();

    delete dockEntryList;
    dockEntryList = nullptr;
    dockWidgetEntryList = nullptr;
    QMainWindow::closeEvent(event);
}

VLXMainWindow::AppFolder VLXMainWindow::findDropboxAppFolder(QString &appFolder)
{
    QString dropboxFolder;
    if (getDropboxFolder(dropboxFolder) != 0)
        return AppFolder::NoDropbox;
    appFolder = appFolderIn(dropboxFolder);
    if (QDir(appFolder).exists())
        return AppFolder::Found;
    MessageBox::critical(this, tr("Fehler Dropbox Synchronisation"),
                         tr("Der Unterordner '%1' exisitiert nicht in Ihrem Dropbox-Ordner %2.\nDie Synchronisation "
                            "konnte nicht durchgeführt werden.")
                             .arg(QDir::toNativeSeparators(QLatin1String(DropboxAppFolder)),
                                  QDir::toNativeSeparators(dropboxFolder)),
                         QMessageBox::Ok);
    return AppFolder::Missing;
}

int VLXMainWindow::askWithButtons(QMessageBox::Icon icon, const QString &title, const QString &text,
                                  const QVector<CustomButton> &buttons, const QString &informativeText)
{
    MessageRequest request;
    request.parent = this;
    request.icon = icon;
    request.title = title;
    request.text = text;
    request.informativeText = informativeText;
    request.buttons = QMessageBox::NoButton;
    request.customButtons = buttons;
    return MessageBox::ask(request).customButton;
}
