// The main window's switches of the Dropbox synchronisation: the authorization, switching it on and off for the
// open document, taking in a new document from the Dropbox folder, and the menu actions for them.

#include "diary/app/vlxmainwindow.h"

#include "diary/app/dropboxcopyprogress.h"
#include "diary/app/dropboxsyncsupport.h"
#include "diary/app/runningnotice.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/projectbackups.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/sync/vlxdropboxauthorization.h"
#include "platform/dropbox/qdropbox.h"
#include "platform/files/filecopy.h"
#include "platform/files/writability.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using platform::dropbox::QDropbox;
using platform::files::FileCopy;
using platform::files::Writability;
using platform::ui::FileDialog;
using platform::ui::MessageBox;

namespace {

// The host alone, without a scheme; it is handed to the QDropbox object that authorizeDropbox
// builds for one authorization.
const char DropboxApiHost[] = "api.dropbox.com";
// After the authorization the Dropbox client brings the new app folder within seconds; it is looked for
// after each of these pauses.
const int AppFolderChecks = 7;
// Seven checks with three seconds before each give the client up to 21 seconds. Raising either
// number lengthens the time the window stands still, since the waiting is done on the calling
// thread.
const int AppFolderPauseMilliseconds = 3000;

// Shared closing message of both ways to switch off. The note is appended directly to the text, so
// it has to bring its own leading line break; finishDisablingSync names a backup in it,
// disableWithoutDropboxCopy passes an empty string.
void showSyncSwitchedOff(QWidget *parent, const QString &note)
{
    MessageBox::information(parent, VLXMainWindow::tr("Dropbox Synchronisation"),
                            VLXMainWindow::tr("Die Synchronisation über Dropbox wurde ausgeschaltet.\nDas Dokument "
                                              "steht nicht mehr zur Bearbeitung auf einem Mobilgerät (Smartphone, "
                                              "Tablet-PC, Notebook) zur Verfügung.")
                                + note,
                            QMessageBox::Ok);
}

} // namespace

// Returns true only when the authorization succeeded and the app folder has then appeared on the
// local disk. An authorization alone is not enough, because enableDropboxSync copies the document
// into that folder right afterwards. Each other outcome returns false, and the caller stops
// without adding a message of its own.
bool VLXMainWindow::authorizeDropbox(const QDir &appFolder)
{
    QDropbox dropbox(QLatin1String(DropboxAppKey), QLatin1String(DropboxAppSecret), QDropbox::Plaintext,
                     QLatin1String(DropboxApiHost), this);
    // The authorization runs through the QDropbox object, which is read again below for the error
    // number and text. It therefore has to live until the switch is left.
    VLXDropboxAuthorization authorization;
    const QString failed = tr("Dropbox Autorisierungsfehler");
    switch (authorization.authorize(&dropbox, QDropbox::Plaintext, this)) {
    case VLXDropboxAuthorization::Authorized: {
        setWaitCursor();
        bool found = false;
        // The pause comes before the check, so even a folder that appears at once is noticed after
        // 3 seconds at the earliest. The loop ends with the first hit: a folder that arrives after
        // 7 seconds is found by the third check, at 9 seconds.
        for (int check = 0; check < AppFolderChecks && !found; ++check) {
            sleep(AppFolderPauseMilliseconds);
            found = QFileInfo(appFolder.absolutePath()).isDir();
        }
        // The cursor is restored before the result is looked at, so that the warning below does
        // not appear under a wait cursor and the successful return leaves none behind.
        restoreCursor();
        if (found)
            return true;
        MessageBox::warning(this, tr("Dropbox Autorisierung"),
                            tr("Die Synchronisation kann für dieses Dokument nicht eingeschaltet werden,\nda der "
                               "Dropbox-Unterordner für den Austausch der Ostrana-Dateien noch nicht\nin Ihrem "
                               "Dropbox Ordner existiert.\n\nWiederholen Sie den Vorgang, sobald die "
                               "Dropbox-Software Ihren Dropbox-Ordner aktualisiert hat."),
                            QMessageBox::Ok);
        return false;
    }
    case VLXDropboxAuthorization::AccessRefused:
        MessageBox::critical(this, failed,
                             tr("Die Dropbox-Autorisierung der Ostrana-Software wurde nicht durchgeführt.\nDer "
                                "Vorgang wird abgebrochen."),
                             QMessageBox::Ok);
        return false;
    // Both token failures share one message, as the error number and text from the QDropbox object
    // tell them apart.
    case VLXDropboxAuthorization::RequestTokenFailed:
    case VLXDropboxAuthorization::AccessTokenFailed:
        MessageBox::critical(this, failed,
                             tr("Die Dropbox-Autorisierung der Ostrana-Software wurde mit folgendem Fehler "
                                "abgebrochen: \n\nFehler: %1 - %2")
                                 .arg(QString::number(dropbox.error()), dropbox.errorString()),
                             QMessageBox::Ok);
        return false;
    // Results not listed above end the attempt without a message.
    default:
        return false;
    }
}

// Blocks the calling thread, so no events are handled meanwhile. The guard matters because msleep
// takes an unsigned value: a negative number would turn into an enormous pause.
void VLXMainWindow::sleep(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

// Switches the synchronisation on for the open document. The document first gets a current file
// format and a file name, then the Dropbox folder and the name in it are checked, and the copy and
// the list entry come last. Each early return false therefore leaves the list of synchronised
// files unchanged, though the document may already have been saved. True means that the
// synchronisation is on, also when it was on before.
bool VLXMainWindow::enableDropboxSync()
{
    const QString title = tr("Dropbox Synchronisation");
    const QString saveFailed = tr("Beim Speichern des Dokuments ist ein Fehler aufgetreten!");
    QString path = document->filepath();
    // A new document is exempt, since it gets its file name only further down. For an existing one
    // the check comes before the questions, so that the user does not confirm something that
    // cannot work.
    if (!document->state_new() && !Writability::isWritable(path)) {
        MessageBox::warning(this, title,
                            tr("Die Synchronisation kann für dieses Dokument nicht eingeschaltet werden,\nda die "
                               "Datei %1 schreibgeschützt ist.")
                                .arg(QDir::toNativeSeparators(path)),
                            QMessageBox::Ok);
        return false;
    }
    if (MessageBox::information(
            this, title,
            tr("Mit dem Einschalten der Synchronisation über Dropbox stellen Sie das Dokument zur Bearbeitung auf "
               "einem Mobilgerät (Smartphone, Tablet-PC, Notebook) zur Verfügung.\nDie Synchronisation erfolgt "
               "automatisch über ihren Dropbox-Ordner.\nStellen Sie sicher, dass das Dokument nie gleichzeitig auf "
               "beiden Geräten bearbeitet wird, da sonst ein Konflikt auftritt.\nWenn die mobile Bearbeitung des "
               "Dokuments dauerhaft nicht mehr erforderlich ist, schalten Sie die Synchronisation aus, um den "
               "Speicherplatz in Ihrer Dropbox freizugeben.\n\nVorgang fortsetzen?"),
            QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return false;

    if (document->migrated()) {
        if (MessageBox::warning(this, title,
                                tr("Das Dokument wurde mit einer früheren Programmversion erstellt.\nUm das Dokument "
                                   "synchronisieren zu können, muss es jetzt im aktuellen Dateiformat gespeichert "
                                   "werden.\nSie können das Dokument dann nicht mehr mit füheren Programmversionen "
                                   "bearbeiten.\n\nVorgang fortsetzen?"),
                                QMessageBox::Ok | QMessageBox::Cancel)
            != QMessageBox::Ok)
            return false;
        // Asked already: the save must not ask again.
        document->setMigrated(false);
        // An empty name is passed where no new file name has been chosen. Zero means saved; of the
        // other results only 2 brings a message here, the rest end the attempt silently.
        const int saved = document->saveDocument(QString());
        if (saved != 0) {
            if (saved == 2)
                MessageBox::critical(this, tr("Fehler"), saveFailed, QMessageBox::Ok);
            // The mark cleared before the save is put back, because the file still has its old
            // format. Without this a later attempt would skip the question about the format.
            document->setMigrated(true);
            return false;
        }
    }

    if (document->state_new()) {
        if (MessageBox::question(this, tr("neues Dokument"),
                                 tr("Das Dokument wurde noch nicht gespeichert.\nSie müssen das Dokument speichern, "
                                    "um es zur Synchronisation freizugeben."),
                                 QMessageBox::Save | QMessageBox::Cancel)
            != QMessageBox::Save)
            return false;
        // The current path serves as the suggestion in the dialog. An empty result means the
        // dialog was cancelled, and nothing has been saved or copied by then.
        const QString fileName =
            VLXFileDialog::getSaveFileName(this, tr("Datei speichern"), path, tr("Werklog (*.wl2)"), nullptr,
                                           QFileDialog::Options(), VLXFileDialog::DBSave);
        if (fileName.isEmpty())
            return false;
        const int saved = document->saveDocument(fileName);
        if (saved != 0) {
            if (saved == 2)
                MessageBox::critical(this, tr("Fehler"), saveFailed, QMessageBox::Ok);
            return false;
        }
        // The path read at the start belongs to the time before the save. The checks, the Dropbox
        // name and the list entry below all need the new one.
        path = document->filepath();
        addRecentFile(path);
    }

    if (path.isEmpty()) {
        MessageBox::critical(this, tr("Fehler"), tr("Die Dokument-Datei wurde nicht gefunden!"), QMessageBox::Ok);
        return false;
    }
    // This has to come before the look for an existing Dropbox copy: a document already listed
    // normally has such a copy, and would be reported as a name conflict with itself. True lets
    // the caller set the menu to the switched-on state.
    if (isSyncFile(path)) {
        MessageBox::information(this, title, tr("Synchronisation ist für dieses Dokument bereits eingeschaltet."),
                                QMessageBox::Ok);
        return true;
    }

    QString dropboxFolder;
    if (getDropboxFolder(dropboxFolder) != 0)
        return false;
    const QString appFolder = appFolderIn(dropboxFolder);
    // The authorization is started only when the app folder is missing; an existing folder is
    // taken as sufficient. The order of the conditions matters, as authorizeDropbox opens dialogs
    // and waits.
    if (!QFileInfo(appFolder).isDir() && !authorizeDropbox(QDir(appFolder)))
        return false;

    const QString nativePath = QDir::toNativeSeparators(path);
    const QString name = QFileInfo(path).fileName();
    // The copy keeps just the file name and loses the local folder. Two documents such as
    // work/Day.wl2 and home/Day.wl2 would both become Day.wl2 here, so a file name can be
    // synchronised for one local document at a time.
    const QString dropboxCopy = QDir::toNativeSeparators(appFolder + QLatin1Char('/') + name);
    // An existing copy is not overwritten. The lookup by name only decides which explanation is
    // shown: a listed local document that uses the name, or a file from elsewhere. Either way the
    // user has to clear the name first.
    if (QFileInfo::exists(dropboxCopy)) {
        const QString other = findSyncFileByName(name);
        if (other.isEmpty())
            MessageBox::critical(this, tr("Dropbox Fehler"),
                                 tr("Die Synchronisation über Dropbox kann für das Dokument\n%1\nnicht eingeschaltet "
                                    "werden.\nEs existiert bereits ein Dokument gleichen Namens im Dropbox Ordner, das "
                                    "aus anderer Quelle stammt.")
                                     .arg(nativePath),
                                 QMessageBox::Ok);
        else
            MessageBox::critical(this, title,
                                 tr("Die Synchronisation über Dropbox kann für das Dokument\n%1\nnicht eingeschaltet "
                                    "werden.\nSie haben die Synchronisation bereits für ein anderes Dokument gleichen "
                                    "Namens eingeschaltet\n( %2 )\nSchalten Sie die vorhandene Synchronisation aus und "
                                    "versuchen Sie es erneut.")
                                     .arg(nativePath, QDir::toNativeSeparators(other)),
                                 QMessageBox::Ok);
        return false;
    }

    // Decided on the file as it was before a save here.
    const bool large = isLargeDocument(path);
    // Cancel in this question declines the save but not the switching on; the copy is still made.
    // A refused submit or a failed save, on the other hand, ends the whole attempt before anything
    // reaches Dropbox.
    if (documentModified
        && MessageBox::question(this, tr("Dokument geändert"),
                                tr("Das Dokument wurde geändert. Möchten Sie die Änderungen speichern?"),
                                QMessageBox::Save | QMessageBox::Cancel)
               == QMessageBox::Save) {
        // The entry being edited has to be settled before the save, otherwise its text could be
        // left out of the file that is copied. A false result stops the attempt.
        if (!ui.widgetEntry->actionAskForSubmit())
            return false;
        RunningNotice notice(this, large, tr("Das Dokument wird gespeichert."));
        const int saved = document->saveDocument(QString());
        // The notice is hidden before the result is examined, so that it does not stand beside the
        // error message.
        notice.hide();
        if (saved != 0) {
            if (saved == 2)
                MessageBox::critical(this, title,
                                     tr("Beim Speichern des Dokuments ist ein Fehler aufgetreten!\nDie Synchronisation "
                                        "über Dropbox konnte für das Dokument\n%1\nnicht eingeschaltet werden.\n")
                                         .arg(nativePath),
                                     QMessageBox::Ok);
            return false;
        }
        addRecentFile(document->filepath());
    }
    // Without the save the last saved state goes to Dropbox; the unsaved edits stay marked as such.

    DropboxCopyProgress progress(this, large, tr("Das Dokument wird in den Dropbox-Ordner kopiert."));
    QString reason;
    // On failure the progress display takes over the error message, and the return keeps the
    // document out of the list, so it is not treated as synchronised without a copy.
    if (!document->copyFileTo(dropboxCopy, &reason)) {
        progress.fail(this, 0,
                      tr("Kopieren des Dokuments %1 in den Ordner\n %2\n fehlgeschlagen.\n\n")
                              .arg(name, QDir::toNativeSeparators(appFolder))
                          + fileErrorText(QFile::CopyError, reason));
        return false;
    }
    progress.finish();
    // The entry is made only after the copy has succeeded. Its date is read now, after a possible
    // save, because the date is what later comparisons measure changes against; one taken before
    // the save would make the document look changed since the synchronisation.
    addSyncFile(path, QFileInfo(path).lastModified());
    QString text = tr("Das Dokument wird jetzt im Hintergrund von der Dropbox-Software hochgeladen.\n");
    if (large)
        text += tr("Dieser Vorgang kann mehrere Minuten dauern (Dateigröße: %1 MB)\n")
                    .arg(QFileInfo(dropboxCopy).size() / CopyBytesPerMegabyte);
    text += tr("Anschließend steht das Dokument zur Bearbeitung auf dem Mobilgerät zur Verfügung.\n");
    MessageBox::information(this, title, text, QMessageBox::Ok);
    return true;
}

// Switches the synchronisation off for the open document. A newer Dropbox copy is either taken
// over into the local file or set aside as a backup, then the copy is deleted and the list entry
// removed. True means that the synchronisation is off, also when it was never on; false leaves the
// list entry in place.
bool VLXMainWindow::disableDropboxSync()
{
    const QString title = tr("Dropbox Synchronisation");
    const QString path = document->filepath();
    if (MessageBox::information(this, title,
                                tr("Mit dem Ausschalten der Synchronisation über Dropbox steht das Dokument nicht mehr "
                                   "zur Bearbeitung auf einem Mobilgerät (Smartphone, Tablet-PC, Notebook) zur "
                                   "Verfügung.\n\nVorgang fortsetzen?"),
                                QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return false;
    if (!isSyncFile(path)) {
        MessageBox::information(this, title, tr("Synchronisation ist für dieses Dokument nicht eingeschaltet."),
                                QMessageBox::Ok);
        return true;
    }

    QString dropboxFolder;
    if (getDropboxFolder(dropboxFolder) != 0)
        return false;
    const QString appFolder = appFolderIn(dropboxFolder);
    // Without the folder, or further down without the copy in it, there is nothing to compare,
    // back up or delete. What remains is the list entry, and the user decides whether it goes.
    if (!QFileInfo(appFolder).isDir())
        return disableWithoutDropboxCopy(
            path, tr("Fehler im Dropbox-Ordner:\nDer Unterordner '%1' existiert nicht im Dropbox-Ordner\n "
                     "%2.\n\nSynchronisation trotzdem ausschalten?")
                      .arg(QDir::toNativeSeparators(QLatin1String(DropboxAppFolder)), QDir::toNativeSeparators(dropboxFolder)));
    const QString name = QFileInfo(path).fileName();
    const QString dropboxCopy = QDir::toNativeSeparators(appFolder + QLatin1Char('/') + name);
    if (!QFileInfo::exists(dropboxCopy))
        return disableWithoutDropboxCopy(path,
                                         tr("Fehler im Dropbox-Ordner:\nDie Datei %1 existiert nicht im Dropbox-Ordner\n "
                                            "%2.\n\nSynchronisation trotzdem ausschalten?")
                                             .arg(name, appFolder));

    // Changes of the other device are waiting.
    if (QFileInfo(path).lastModified() < QFileInfo(dropboxCopy).lastModified()) {
        // Without unsaved edits there is no conflict to ask about, and the newer copy is taken
        // over directly. Example: local file 10:00, Dropbox copy 10:05, no edits, so the copy
        // replaces the local content.
        bool takeOver = true;
        if (documentModified) {
            const int answer = askWithButtons(
                QMessageBox::Critical, tr("Dropbox Konflikt"),
                tr("Sie haben Änderungen am Dokument vorgenommen, obwohl Änderungen vom Mobilgerät zur "
                   "Synchronisation anstehen.\n\nVorgang fortsetzen?"),
                {{tr("aktuelle Änderungen verwerfen"), QMessageBox::YesRole},
                 {tr("Änderungen des Mobilgeräts verwerfen"), QMessageBox::NoRole},
                 {tr("Abbrechen"), QMessageBox::RejectRole}});
            // The answer is the position of the button. 0 drops the local edits, 1 drops those of
            // the mobile device, and anything else, including the third button, cancels before a
            // file has been touched.
            if (answer != 0 && answer != 1)
                return false;
            takeOver = answer == 0;
            // Asked only when the local edits win. Button 0 saves them now; with any other answer
            // they stay unsaved in the open document while the switching off goes on.
            if (!takeOver
                && askWithButtons(QMessageBox::Question, tr("Dokument geändert"),
                                  tr("Möchten Sie die Änderungen jetzt speichern?"),
                                  {{tr("Änderungen jetzt speichern"), QMessageBox::YesRole},
                                   {tr("Änderungen später speichern"), QMessageBox::NoRole}})
                       == 0) {
                // A refused submit or a failed save returns while the Dropbox copy and the list
                // entry still exist, so the user can repeat the whole step.
                if (!ui.widgetEntry->actionAskForSubmit())
                    return false;
                const int saved = document->saveDocument(QString());
                if (saved != 0) {
                    if (saved == 2)
                        MessageBox::critical(this, title,
                                             tr("Beim Speichern des Dokuments ist ein Fehler aufgetreten!\nDie "
                                                "Synchronisation über Dropbox konnte für das Dokument\n%1\nnicht "
                                                "ausgeschaltet werden.\n")
                                                 .arg(QDir::toNativeSeparators(path)),
                                             QMessageBox::Ok);
                    return false;
                }
            }
        }
        // The && keeps the order: if taking over fails, finishDisablingSync does not run and the
        // Dropbox copy is not deleted. The last argument is false because the content of the copy
        // is in the local file by then and needs no separate backup.
        if (takeOver)
            return takeOverDropboxCopy(path, dropboxCopy, lastSyncDate(path))
                   && finishDisablingSync(path, dropboxCopy, false);
    }
    // Reached when the copy is not newer than the local file, or when the user chose to drop the
    // mobile changes. The true asks for a backup of a copy whose date differs from the last
    // synchronisation, so even dropped changes remain in a file.
    return finishDisablingSync(path, dropboxCopy, true);
}

// Replaces the local file by the Dropbox copy in a fixed order: backup, close, copy, open again.
// The document has to be closed before its file is replaced, and the reopening makes the window
// show the new content. False at any step tells the caller to leave the Dropbox copy and the list
// entry alone.
bool VLXMainWindow::takeOverDropboxCopy(const QString &path, const QString &dropboxCopy, const QDateTime &lastSync)
{
    const QString notDisabled =
        tr("Die Synchronisation über Dropbox konnte für das Dokument\n%1\nnicht ausgeschaltet werden.\n")
            .arg(QDir::toNativeSeparators(path));
    // Local changes since the last synchronisation keep a backup, also when saves keep none.
    const bool backupsKept = ProjectBackups::keptCount() > 0;
    QString reason;
    // With no backups kept, a local file saved at 10:20 after a synchronisation at 10:00 gets one
    // backup here, while an unchanged date gets none. If that backup fails, the method ends before
    // the document is closed, as the replacement would lose the local changes.
    if (!backupsKept && QFileInfo(path).lastModified() != lastSync && !ProjectBackups::rotate(path, 1, &reason)) {
        MessageBox::critical(this, tr("Dateifehler"),
                             tr("Erstellen der Backup-Datei\n%1\n fehlgeschlagen.\n\n")
                                     .arg(QDir::toNativeSeparators(ProjectBackups::fileName(path, 0)))
                                 + fileErrorText(QFile::CopyError, reason),
                             QMessageBox::Ok);
        return false;
    }
    // Up to this point the local file still has its own content, so a document that cannot be
    // closed costs nothing but the attempt.
    if (!closeDocument(false)) {
        MessageBox::critical(this, tr("Dropbox Synchronisation"),
                             tr("Fehler beim Schließen des Dokuments.\n") + notDisabled, QMessageBox::Ok);
        return false;
    }
    // A copy that was not taken leaves the local file as it was, which opens again.
    if (copyDocumentWithBackups(dropboxCopy, path) != 0) {
        // The document was closed above, so without this the window would be left without it. The
        // result stays false even when the reopening works, because the copy was not taken.
        document->openDocument(path);
        return false;
    }
    // By now the local file holds the content of the Dropbox copy. If it cannot be opened, false
    // keeps the Dropbox copy from being deleted, so that content still exists twice.
    if (!document->openDocument(path)) {
        MessageBox::critical(this, tr("Fehler"), tr("Beim Öffnen des Dokuments ist ein Fehler aufgetreten!\n") + notDisabled,
                             QMessageBox::Ok);
        return false;
    }
    return true;
}

// Last part of switching off: back up the Dropbox copy if asked, delete it, remove the list entry,
// tell the user. The date of the last synchronisation is needed for the first step, so the entry
// must not be removed earlier.
bool VLXMainWindow::finishDisablingSync(const QString &path, const QString &dropboxCopy, bool backUpChangedCopy)
{
    // A Dropbox copy changed since the last synchronisation holds the other device's edits: they are kept.
    QString note;
    // The test is for a different date, not a later one, so a copy with an older date than the
    // last synchronisation is backed up too.
    if (backUpChangedCopy && QFileInfo(dropboxCopy).lastModified() != lastSyncDate(path)) {
        const QString backup = dropboxBackupFileName(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
        QString reason;
        // The backup goes into the folder of the local document. A failure returns before the
        // deletion below, which would otherwise destroy edits that may exist nowhere else.
        if (!FileCopy::copy(dropboxCopy, backup, &reason)) {
            MessageBox::critical(this, tr("Dateifehler"),
                                 tr("Kopieren des Dokuments %1 in den Ordner\n%2\nfehlgeschlagen.\n\n")
                                         .arg(QFileInfo(dropboxCopy).fileName(), backup)
                                     + fileErrorText(QFile::CopyError, reason),
                                 QMessageBox::Ok);
            return false;
        }
        note = tr("\nDie Dropbox-Datei wurde gesichert unter\n%1").arg(backup);
    }
    setWaitCursor();
    // A failed deletion does not stop the switching off. The user is asked to remove the file by
    // hand; until that is done, enableDropboxSync refuses the same file name because the copy
    // still exists.
    const bool deleted = QFile::remove(dropboxCopy);
    restoreCursor();
    if (!deleted)
        MessageBox::critical(this, tr("Dropbox Fehler"),
                             tr("Die Datei\n%1\nkonnte nicht gelöscht werden.\nSie müssen die Datei manuell löschen.")
                                 .arg(dropboxCopy),
                             QMessageBox::Ok);
    removeSyncFile(path);
    showSyncSwitchedOff(this, note);
    return true;
}

// Switches off when the app folder or the copy is missing. The caller supplies the question with
// the reason; only the first button confirms. Neither the local file nor anything in Dropbox is
// touched, just the list entry.
bool VLXMainWindow::disableWithoutDropboxCopy(const QString &path, const QString &text)
{
    if (askWithButtons(QMessageBox::Critical, tr("Dropbox Fehler"), text,
                       {{tr("Synchronisation ausschalten"), QMessageBox::YesRole},
                        {tr("Abbrechen"), QMessageBox::NoRole}})
        != 0)
        return false;
    removeSyncFile(path);
    showSyncSwitchedOff(this, QString());
    return true;
}

// Takes in a document created on the mobile device: choose it in the Dropbox folder, choose a
// local folder, copy it there, list it as synchronised and offer to open it. The list entry is
// made only after the copy succeeded, so every return before that leaves the list as it was.
void VLXMainWindow::syncNewDropboxFile()
{
    const QString title = tr("Dropbox Synchronisation");
    if (MessageBox::information(
            this, title,
            tr("Um die Dropbox-Synchronisation für ein auf dem Mobilgerät neu erstelltes Dokument einzuschalten, muss "
               "das Dokument im Ihrem Dropbox-Ordner (Unterordner %1) liegen.\nDas Dokument wird in einen lokalen "
               "Ordner kopiert und steht dort zur Bearbeitung zur Verfügung.\nBearbeiten Sie immer die Datei in "
               "diesem Ordner und nie im Dropbox-Ordner!\nStellen Sie sicher, dass das Dokument nie gleichzeitig auf "
               "beiden Geräten bearbeitet wird, da sonst ein Konflikt auftritt.\n\nVorgang fortsetzen?")
                .arg(QDir::toNativeSeparators(QLatin1String(DropboxAppFolder))),
            QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    QString dropboxFolder;
    if (getDropboxFolder(dropboxFolder) != 0)
        return;
    const QString appFolder = appFolderIn(dropboxFolder);
    // Unlike enableDropboxSync, a missing folder starts no authorization here, since without the
    // folder there is no document in it to take in.
    if (!QFileInfo(appFolder).isDir()) {
        MessageBox::critical(this, tr("Dropbox Fehler"),
                             tr("Fehler im Dropbox-Ordner:\nDer Unterordner '%1' existiert nicht im Dropbox-Ordner\n "
                                "%2.\nDer Vorgang wird abgebrochen.")
                                 .arg(QDir::toNativeSeparators(QLatin1String(DropboxAppFolder)), QDir::toNativeSeparators(dropboxFolder)),
                             QMessageBox::Ok);
        return;
    }

    MessageBox::information(this, title, tr("Wählen Sie im folgenden Dialog die neue Datei in Ihrem Dropbox-Ordner aus.\n"),
                            QMessageBox::Ok);
    const QString source =
        FileDialog::getOpenFileName(this, tr("Dokument auswählen"), appFolder, tr("Werklog (*.wl2 *.wlg)"));
    if (source.isEmpty())
        return;
    const QString name = QFileInfo(source).fileName();
    // The Dropbox copy of a listed document has its name; a second local document for it would overwrite the
    // first one's changes and be overwritten by them.
    if (!findSyncFileByName(name).isEmpty()) {
        MessageBox::information(this, title, tr("Synchronisation ist für dieses Dokument bereits eingeschaltet."),
                                QMessageBox::Ok);
        return;
    }

    MessageBox::information(
        this, title,
        tr("Wählen Sie im folgenden Dialog den Ordner, in dem Sie das Dokument bearbeiten und speichern wollen.\n"),
        QMessageBox::Ok);
    // Used for the first choice and again in the loop below, so both dialogs behave alike. An
    // empty result means cancelled.
    const auto chooseFolder = [this, &title] {
        return VLXFileDialog::getExistingDirectory(this, title, QFileDialog::ShowDirsOnly, VLXFileDialog::DBOpen);
    };
    QString folder = chooseFolder();
    if (folder.isEmpty())
        return;
    const auto targetIn = [&name](const QString &chosen) {
        return QDir::toNativeSeparators(chosen + QLatin1Char('/') + name);
    };
    QString target = targetIn(folder);
    bool replace = false;
    // Repeats until the target is free, replacing is confirmed or the user cancels. Example:
    // Day.wl2 exists in the folder work, the answer is 1, the folder mobile is chosen and has no
    // such file, so the loop ends with replace still false.
    while (QFileInfo::exists(target)) {
        const int answer = askWithButtons(QMessageBox::Warning, title, tr("%1 besteht bereits.\n").arg(target),
                                          {{tr("Datei ersetzen"), QMessageBox::AcceptRole},
                                           {tr("Anderen Ordner wählen"), QMessageBox::AcceptRole},
                                           {tr("Abbrechen"), QMessageBox::NoRole}});
        if (answer == 0) {
            replace = true;
            break;
        }
        if (answer != 1)
            return;
        folder = chooseFolder();
        if (folder.isEmpty())
            return;
        target = targetIn(folder);
    }

    // Built after the loop, because the folder may have been changed there; the messages below are
    // to name the final one.
    const QString nativeFolder = QDir::toNativeSeparators(folder);
    const QString copyFailed =
        tr("Kopieren des Dokuments %1 in den Ordner\n %2\n fehlgeschlagen.\n\n").arg(name, nativeFolder);
    // Created ahead of the checks, so that their failures can be reported through the same
    // progress object as a failed copy.
    DropboxCopyProgress progress(this, isLargeDocument(source),
                                 tr("Das Dokument %1 wird in den Ordner\n %2\n kopiert.").arg(name, nativeFolder));
    // Asked only for a file about to be replaced; a new target counts as not in use. Replacing a
    // file that is being edited, or has unsaved work left over, would pull the base from under
    // that work.
    const WorkingCopy::Verdict inUse = replace ? localWorkingCopy(target) : WorkingCopy::Verdict::None;
    if (inUse != WorkingCopy::Verdict::None) {
        progress.fail(this, 0,
                      copyFailed
                          + (inUse == WorkingCopy::Verdict::LeftByEnded
                                 ? unsavedWorkText(target)
                                 : tr("Das Dokument ist momentan zur Bearbeitung geöffnet.")),
                      tr("Fehler"));
        return;
    }
    // A damaged source is refused only when it would take the place of an existing local file,
    // which would then be lost for it.
    if (replace && isDamagedCopy(source)) {
        progress.fail(this, 0, damagedCopyText(source, target), tr("Dropbox Fehler"));
        return;
    }
    // A replaced file gives way only to a whole copy; no backup is kept of it.
    QString reason;
    // Plain copy serves the free target found by the loop, replace the confirmed existing one. In
    // both cases a failure returns before the document is listed.
    if (!(replace ? FileCopy::replace(source, target, &reason) : FileCopy::copy(source, target, &reason))) {
        progress.fail(this, 0, copyFailed + fileErrorText(QFile::CopyError, reason));
        return;
    }
    progress.finish();
    // The local file is listed with the date of the Dropbox file. Example: the source is dated
    // 09:00, so 09:00 is recorded. If it still has that date when the synchronisation is switched
    // off, it is deleted without a backup; with 09:30 it counts as changed on the other device.
    addSyncFile(target, QFileInfo(source).lastModified());
    // The question is just about opening. With No the document is already copied and listed, and
    // its synchronisation stays on.
    if (MessageBox::information(
            this, title,
            tr("Das Dokument %1 steht jetzt zur Bearbeitung im Ordner %2 zur Verfügung.\nDie Synchronisation über "
               "Dropbox wurde für das Dokument eingeschaltet.\nWenn die mobile Bearbeitung des Dokuments dauerhaft "
               "nicht mehr erforderlich ist, schalten Sie die Synchronisation aus, um den Speicherplatz in Ihrer "
               "Dropbox freizugeben.\n\nStellen Sie sicher, dass das Dokument nie gleichzeitig auf beiden Geräten "
               "bearbeitet wird, da sonst ein Konflikt auftritt.\n\nDokument zur Bearbeitung öffnen?")
                .arg(name, nativeFolder),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Result 0 means opened, and only then does the file join the recent files. With 2 a new
    // document is started in its place; other results need nothing further here.
    const int opened = openDocument(target, true, false);
    if (opened == 2)
        newDocument();
    else if (opened == 0)
        addRecentFile(target);
}

void VLXMainWindow::on_actionStartDropboxSync_triggered()
{
    // The menu follows the result and not the click: after a cancelled or failed attempt both
    // actions keep their state. As true also covers a document that was already synchronised, a
    // menu out of step is corrected.
    if (enableDropboxSync())
        setDropboxSyncActions(true);
}

void VLXMainWindow::on_actionStopDropboxSync_triggered()
{
    // False means that the list entry is still there, so stopping has to remain available for
    // another attempt.
    if (disableDropboxSync())
        setDropboxSyncActions(false);
}

void VLXMainWindow::on_actionSyncNewDropboxFile_triggered()
{
    syncNewDropboxFile();
}

void VLXMainWindow::on_actionShowDropboxSyncFiles_triggered()
{
    showSyncFileList();
}

// Sets both actions from one value, so that exactly one of them is enabled. It changes the menu
// only; the list of synchronised files has to be updated beforehand.
void VLXMainWindow::setDropboxSyncActions(bool synchronised)
{
    ui.actionStartDropboxSync->setEnabled(!synchronised);
    ui.actionStopDropboxSync->setEnabled(synchronised);
}
