// The main window's synchronisation of the listed files with their Dropbox copies: the checks for missing files
// and conflicts, the synchronisation itself and the look for newer versions.

#include "diary/app/vlxmainwindow.h"

#include "diary/app/dropboxsyncsupport.h"
#include "diary/app/runningnotice.h"
#include "diary/document/projectbackups.h"
#include "diary/document/vlxdocument.h"
#include "diary/sync/syncconflict.h"
#include "platform/files/filecopy.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::files::FileCopy;
using platform::ui::MessageBox;

// Returns 0 if both files exist or the path is empty, 1 if only the Dropbox copy is missing, 2 if
// only the local file is missing and 3 if both are. The messages announce the end of the
// synchronisation, but the entry itself is removed later, by syncAllFiles.
int VLXMainWindow::checkSyncFilesExist(const QString &localPath, const QString &appFolder)
{
    if (localPath.isEmpty())
        return 0;
    const QString dropboxCopy = dropboxCopyPath(appFolder, localPath);
    const bool localExists = QFileInfo::exists(localPath);
    const bool copyExists = QFileInfo::exists(dropboxCopy);
    if (localExists && copyExists)
        return 0;

    const QString title = tr("Dropbox Synchronisation");
    const QString switchedOn = tr("Für die Datei\n%1\nist die Dropbox-Synchronisation eingeschaltet.\n")
                                   .arg(QDir::toNativeSeparators(localPath));
    const QString localGone =
        tr("Da die Datei nicht existiert, wird die Dropbox-Synchronisation für diese Datei ausgeschaltet.");
    if (localExists) {
        MessageBox::critical(this, title,
                             switchedOn
                                 + tr("Da die Dropbox-Datei nicht existiert, wird die Dropbox-Synchronisation für "
                                      "diese Datei ausgeschaltet."),
                             QMessageBox::Ok);
        setDropboxSyncActions(false);
        return 1;
    }
    // From here on the local file is known to be missing. With no Dropbox copy either, there is
    // nothing to offer for deletion.
    if (!copyExists) {
        MessageBox::critical(this, title, switchedOn + localGone, QMessageBox::Ok);
        return 3;
    }
    // The copy is removed only after the first button, position 0, because && stops at any other
    // answer. The result is 2 whether the copy was deleted, kept or could not be deleted.
    if (askWithButtons(QMessageBox::Warning, title,
                       switchedOn + localGone + tr("\n\nSoll die zugehörige Dropbox-Datei gelöscht werden?"),
                       {{tr("Dropbox-Datei löschen"), QMessageBox::YesRole},
                        {tr("Dropbox-Datei behalten"), QMessageBox::NoRole}})
            == 0
        && !QFile::remove(dropboxCopy))
        MessageBox::critical(this, tr("Dropbox Fehler"),
                             tr("Die Datei\n%1\nkonnte nicht gelöscht werden.\nSie müssen die Datei manuell löschen.")
                                 .arg(dropboxCopy),
                             QMessageBox::Ok);
    return 2;
}

// Returns 0 if there is no conflict, 2 if the local file replaced the Dropbox copy and 3 for the
// opposite direction. A missing file gives 1, -3 or -4, a missing date -7 and an empty path -1.
// While solving a conflict, -5 means a failed backup, -6 a failed copy to Dropbox, -8 a decision
// left for later and -9 a failed copy to the local file. synchronizeFile translates these into its
// own codes.
int VLXMainWindow::checkSyncConflict(const QString &localPath, const QString &appFolder)
{
    if (localPath.isEmpty())
        return -1;
    switch (checkSyncFilesExist(localPath, appFolder)) {
    case 1:
        return 1;
    case 2:
        return -3;
    case 3:
        return -4;
    default:
        break;
    }

    const QString title = tr("Fehler Dropbox Synchronisation");
    const QString dropboxCopy = dropboxCopyPath(appFolder, localPath);
    const QString nativeLocal = QDir::toNativeSeparators(localPath);
    const QDateTime lastSync = lastSyncDate(localPath);
    // The last synchronisation is the point both file times are measured against. Without it
    // nobody can tell which side has changed, so neither file is copied.
    if (!lastSync.isValid()) {
        MessageBox::critical(this, title,
                             tr("Die Datei\n%1\nkonnte nicht synchronisiert werden, da kein Datum der letzten "
                                "Synchronisation existiert.\nDie Dropbox-Synchronisation wird für diese Datei "
                                "ausgeschaltet.")
                                 .arg(nativeLocal),
                             QMessageBox::Ok);
        return -7;
    }

    // A working copy a crash left holds local changes too, never saved: a Dropbox copy changed meanwhile is a conflict.
    const QDateTime localChange = localChangeTime(localPath);
    QString reason;
    // Only None leaves the method here, and synchronizeFile then picks the direction. The other
    // cases just supply the reason shown to the user; what happens next depends on the state and
    // the time of the Dropbox copy.
    switch (SyncConflict::find(localChange, QFileInfo(dropboxCopy).lastModified(), lastSync)) {
    case SyncConflict::None:
        return 0;
    case SyncConflict::LocalWentBack:
        reason = tr("Das Datum der Datei\n%1\nist älter als bei der letzten Synchronisation.\n(Mögliche Ursache: eine "
                    "Backup-Datei wurde wiederhergestellt.)\n")
                     .arg(nativeLocal);
        break;
    case SyncConflict::DropboxWentBack:
        reason = tr("Das Datum der Dropbox-Datei\n%1\nist älter als bei der letzten Synchronisation.\n(Es wurde eine "
                    "alte Dateiversion hochgeladen.)\n")
                     .arg(dropboxCopy);
        break;
    case SyncConflict::BothChanged:
        reason = tr("Sowohl die lokale Datei\n%1\nals auch die Dropbox-Datei\n%2\nwurden seit der letzten "
                    "Synchronisation geändert.\n")
                     .arg(nativeLocal, dropboxCopy);
        break;
    }

    // A damaged Dropbox copy is replaced without a question and without a backup, so this has to
    // come before both.
    if (damagedCopyGivesWay(localPath, dropboxCopy))
        return copyDocumentToDropbox(localPath, dropboxCopy) != 0 ? -6 : 2;
    const QFileInfo local(localPath);
    // The name is settled before the user is asked, because the question and the notice both quote
    // it and the backup below is written under it.
    const QString backup = dropboxBackupFileName(local.absolutePath(), local.fileName());
    // With a last synchronisation at 10:00, a Dropbox copy of 11:00 leads to the question below.
    // One of 10:00 or 9:00 is replaced after a mere notice, even if the local file is the one that
    // went back.
    const QString conflict = tr("Es ist ein Datei-Konflikt entstanden:\n\n") + reason;
    // A Dropbox copy saved on the other device since the synchronisation is replaced only when the user says so.
    if (QFileInfo(dropboxCopy).lastModified() > lastSync) {
        // Asked once a run: a conflict left for later stays so until one of the files changes.
        const ConflictTimes times{localChange, QFileInfo(dropboxCopy).lastModified()};
        // Both times must match the remembered pair. The -8 becomes -5 in synchronizeFile, which
        // does not end the synchronisation, so the file stays listed.
        if (m_conflictsLeftForLater.value(localPath) == times)
            return -8;
        // The answer is the button's position: 0 keeps the local file, 1 the Dropbox version, 2
        // leaves both.
        const int answer = askWithButtons(
            QMessageBox::Warning, title,
            conflict
                + tr("\nWelche Version soll gelten?\n- Lokale Datei behalten: Die Dropbox-Datei wird durch die "
                     "lokale Datei ersetzt.\n  Ein Backup der Dropbox-Datei finden Sie dann unter\n  %1\n"
                     "- Dropbox-Version behalten: Die lokale Datei wird durch die Dropbox-Datei ersetzt.\n%2"
                     "- Später entscheiden: Beide Dateien bleiben, wie sie sind.")
                      .arg(backup, localBackupNote(localPath)),
            {{tr("Lokale Datei behalten"), QMessageBox::YesRole},
             {tr("Dropbox-Version behalten"), QMessageBox::NoRole},
             {tr("Später entscheiden"), QMessageBox::RejectRole}});
        // This copy can still be refused, for instance when unsaved work lies beside the local
        // file; that gives -9.
        if (answer == 1)
            return copyDocumentWithBackups(dropboxCopy, localPath) != 0 ? -9 : 3;
        // Every answer other than 0 and 1 counts as later, so nothing is replaced without a clear
        // choice.
        if (answer != 0) {
            m_conflictsLeftForLater.insert(localPath, times);
            return -8;
        }
    } else {
        // The Dropbox copy holds nothing saved since the synchronisation: the local file wins, the copy survives as
        // the backup.
        MessageBox::critical(this, title,
                             conflict
                                 + tr("\nDie Dropbox-Datei wird durch die lokale Datei ersetzt.\nEin Backup der "
                                      "Dropbox-Datei finden Sie unter\n%1")
                                       .arg(backup),
                             QMessageBox::Ok);
    }
    // The backup is made before anything is replaced.
    if (!FileCopy::copy(dropboxCopy, backup)) {
        // Stops before the copy to Dropbox, which would overwrite the version that could not be
        // backed up.
        MessageBox::critical(this, title,
                             tr("Dateifehler!\nBackup der Dropbox-Datei ist fehlgeschlagen.\nDie Dropbox "
                                "Synchronisation wurde abgebrochen."),
                             QMessageBox::Ok);
        return -5;
    }
    return copyDocumentToDropbox(localPath, dropboxCopy) != 0 ? -6 : 2;
}

// Gives the line that the conflict question inserts before its last choice. It brings its own line
// break, so an empty result leaves no gap. Number 0 is the name under which
// copyDocumentWithBackups keeps the version it replaces.
QString VLXMainWindow::localBackupNote(const QString &localPath)
{
    // The setting that leaves out backups leaves out this one too.
    if (ProjectBackups::keptCount() <= 0)
        return QString();
    return tr("  Ein Backup der lokalen Datei finden Sie dann unter\n  %1\n")
        .arg(QDir::toNativeSeparators(ProjectBackups::fileName(localPath, 0)));
}

// Only decides and tells the user; the caller does the copying when the result is true.
bool VLXMainWindow::damagedCopyGivesWay(const QString &localPath, const QString &dropboxCopy)
{
    if (!isDamagedCopy(dropboxCopy))
        return false;
    MessageBox::warning(this, tr("Dropbox Synchronisation"),
                        tr("Die Dropbox-Datei\n%1\nist beschädigt.\nDie lokale Datei\n%2\nwird beibehalten und über "
                           "die Dropbox-Datei kopiert.")
                            .arg(QDir::toNativeSeparators(dropboxCopy), QDir::toNativeSeparators(localPath)),
                        QMessageBox::Ok);
    return true;
}

// Settles conflicts first and compares the file times only if there was none. Returns 1 after a
// copy to Dropbox, 2 after a copy to the local file and 0 if nothing was copied. Failed copies
// give -1 towards Dropbox and -7 towards the local file, a conflict left open or not solved -5.
// The codes -2, -3, -4 and -6 end the synchronisation of the file.
int VLXMainWindow::synchronizeFile(const QString &localPath, const QString &appFolder)
{
    if (localPath.isEmpty())
        return 0;
    // The two sets of codes overlap without meaning the same: a -7 from the conflict check, no
    // date, becomes -6 here, while its -6, a failed copy, becomes -5.
    switch (checkSyncConflict(localPath, appFolder)) {
    case 0:
        break;
    case 1:
        return -2;
    case -3:
        return -3;
    case -4:
        return -4;
    case -7:
        return -6;
    case -5:
    case -6:
    case -8:
        return -5;
    case -9:
        return -7;
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }

    const QString dropboxCopy = dropboxCopyPath(appFolder, localPath);
    // The plain file times are taken here, not localChangeTime, because it is the saved file that
    // gets copied and not a working copy.
    const QDateTime local = QFileInfo(localPath).lastModified();
    const QDateTime dropbox = QFileInfo(dropboxCopy).lastModified();
    // With a last synchronisation at 10:00, a local file of 10:30 and a Dropbox copy of 10:00 lead
    // to a copy to Dropbox. A local file of 10:00 and a Dropbox copy of 11:00 take the branch
    // below.
    if (local > dropbox)
        return copyDocumentToDropbox(localPath, dropboxCopy) != 0 ? -1 : 1;
    // Only a local file unchanged since the last synchronisation gives way; its version is then the last one
    // both sides shared.
    if (dropbox > local && local == lastSyncDate(localPath))
        return copyDocumentWithBackups(dropboxCopy, localPath) != 0 ? -7 : 2;
    // Reached with equal times, or when the Dropbox copy is newer but the local time differs from
    // the last synchronisation; then neither file is touched.
    return 0;
}

// These codes stand for a missing file on either or both sides and for a missing date. Failed
// copies and open conflicts are left out, so such files stay listed and are tried again in the
// next run.
bool VLXMainWindow::endsSynchronisation(int synchronizeResult)
{
    return synchronizeResult == -2 || synchronizeResult == -3 || synchronizeResult == -4 || synchronizeResult == -6;
}

// Checks the folders once, synchronises the files one after the other and takes those that cannot
// go on off the list at the end.
void VLXMainWindow::syncAllFiles()
{
    if (syncFiles.isEmpty())
        return;
    const QString title = tr("Dropbox Synchronisation");
    QString dropboxFolder;
    if (getDropboxFolder(dropboxFolder) != 0) {
        MessageBox::critical(this, tr("Fehler Dropbox Synchronisation"), tr("Die Dropbox Synchronisation wurde abgebrochen."),
                             QMessageBox::Ok);
        return;
    }
    const QString appFolder = appFolderIn(dropboxFolder);
    // Has to come before the loop: without the folder every Dropbox copy would seem to be missing,
    // and each file would be reported and taken off the list singly.
    if (!QFileInfo(appFolder).isDir()) {
        MessageBox::critical(this, tr("Dropbox Fehler"),
                             tr("Fehler im Dropbox-Ordner:\nDer Unterordner '%1' existiert nicht im Dropbox-Ordner\n "
                                "%2.\n")
                                 .arg(QDir::toNativeSeparators(QLatin1String(DropboxAppFolder)),
                                      QDir::toNativeSeparators(dropboxFolder)),
                             QMessageBox::Ok);
        offerDisableSync(true);
        return;
    }

    // The paths are only collected during the loop. Removing them afterwards lets one message name
    // them all.
    QStringList ended;
    {
        // The inner block ends the notice's life before the closing message appears.
        RunningNotice notice(this, true, tr("Dropbox-Synchronisation läuft."));
        for (const QString &path : syncFilePaths()) {
            if (endsSynchronisation(synchronizeFile(path, appFolder)))
                ended << path;
        }
        notice.hide();
    }
    if (ended.isEmpty())
        return;
    QString text = tr("Für folgende Dokumente wurde die Synchronisation über Dropbox ausgeschaltet:\n");
    for (const QString &path : qAsConst(ended)) {
        // Each call saves the list and updates the menu; the one that empties the list also
        // removes the completer exchange file.
        removeSyncFile(path);
        text += QDir::toNativeSeparators(path) + QLatin1Char('\n');
    }
    MessageBox::information(this, title, text, QMessageBox::Ok);
}

// Needs a listed, existing file, an app folder with its Dropbox copy and a valid last
// synchronisation; if one of these is missing the answer is false.
bool VLXMainWindow::hasNewerDropboxVersion(const QString &localPath)
{
    if (localPath.isEmpty() || !isSyncFile(localPath) || !QFileInfo::exists(localPath))
        return false;
    QString dropboxFolder;
    if (getDropboxFolder(dropboxFolder) != 0)
        return false;
    const QString appFolder = appFolderIn(dropboxFolder);
    const QString dropboxCopy = dropboxCopyPath(appFolder, localPath);
    const QDateTime lastSync = lastSyncDate(localPath);
    if (!QFileInfo(appFolder).isDir() || !QFileInfo::exists(dropboxCopy) || !lastSync.isValid())
        return false;
    // Any difference from the last synchronisation counts, on either side and in either direction.
    // With 10:00 recorded, a local file of 10:30 beside a Dropbox copy of 10:00 gives true as
    // well.
    return QFileInfo(localPath).lastModified() != lastSync || QFileInfo(dropboxCopy).lastModified() != lastSync;
}

// Keeps the order of the list. The Dropbox folder is determined anew for each path, within
// hasNewerDropboxVersion.
QStringList VLXMainWindow::filesWithNewerDropboxVersion()
{
    QStringList newer;
    for (const QString &path : syncFilePaths()) {
        if (hasNewerDropboxVersion(path))
            newer << path;
    }
    return newer;
}
