// The main window's copies between a local document and its Dropbox copy, with the backups they keep.

#include "diary/app/vlxmainwindow.h"

#include "diary/app/dropboxcopyprogress.h"
#include "diary/app/dropboxsyncsupport.h"
#include "diary/document/projectbackups.h"
#include "diary/document/vlxdocument.h"
#include "platform/files/deferredremoval.h"
#include "platform/files/filecopy.h"
#include "platform/system/systemerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using platform::files::DeferredRemoval;
using platform::files::FileCopy;

// Builds the name for a backup of a Dropbox copy: the extension gives way to ".dropbox_backup"
// plus ".wl2", and a number is counted up while a file of that name exists. For "log.wl2" the
// candidates are "log.dropbox_backup.wl2", "log.dropbox_backup.01.wl2",
// "log.dropbox_backup.02.wl2" and so on. The name is only looked up, not reserved, so the backup
// has to be written under it soon after.
QString VLXMainWindow::dropboxBackupFileName(const QString &folder, const QString &fileName)
{
    const QString extension = QStringLiteral(".wl2");
    const QString base = QString(fileName).remove(extension) + QLatin1String(".dropbox_backup");
    const auto inFolder = [&folder](const QString &name) {
        return QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
    };
    QString candidate = inFolder(base + extension);
    for (int number = 1; QFileInfo::exists(candidate); ++number) {
        // Numbers up to 9 get a leading zero, so 9 gives ".09" and 10 gives ".10". All three parts
        // go into one arg() call, so a "%1" inside a file name is not taken for a placeholder.
        const QString pattern = number <= 9 ? QStringLiteral("%1.0%2%3") : QStringLiteral("%1.%2%3");
        candidate = inFolder(pattern.arg(base, QString::number(number), extension));
    }
    return candidate;
}

// Returns 0 after a whole copy and otherwise what progress.fail makes of the 2; callers test for
// non-zero only. No backup of the old Dropbox copy is made here, so checkSyncConflict makes one
// first where it needs it.
int VLXMainWindow::copyDocumentToDropbox(const QString &source, const QString &target)
{
    const QString name = QFileInfo(source).fileName();
    const QString nativeTarget = QDir::toNativeSeparators(target);
    DropboxCopyProgress progress(this, isLargeDocument(source),
                                 tr("Das Dokument %1 wird in den Dropbox Ordner\n%2\nkopiert.").arg(name, nativeTarget));
    // The copy replaces the Dropbox copy only once it is whole, so a failed copy leaves the old one.
    QString reason;
    if (!FileCopy::replace(source, target, &reason))
        return progress.fail(this, 2,
                             tr("Kopieren des Dokuments %1 in den Dropbox Ordner\n%2\nfehlgeschlagen.\n\n")
                                     .arg(name, nativeTarget)
                                 + fileErrorText(QFile::CopyError, reason));
    // The list holds local paths, so the local side is passed: here the source, in
    // copyDocumentWithBackups the target.
    updateLastSync(source);
    return 0;
}

// Checks come first, changes after: a damaged source (5) or a working copy beside the target (1)
// stops the copy before a backup is touched. Then the oldest backup is removed (2), the others are
// rotated (3) and the target is replaced (4); the numbers are those handed to progress.fail, and 0
// means success.
int VLXMainWindow::copyDocumentWithBackups(const QString &source, const QString &target, bool rotateBackups)
{
    const QString name = QFileInfo(source).fileName();
    const QString nativeTarget = QDir::toNativeSeparators(target);
    const QString copyFailed =
        tr("Kopieren des Dokuments %1 in den Ordner\n%2\nfehlgeschlagen.\n\n").arg(name, nativeTarget);
    DropboxCopyProgress progress(this, isLargeDocument(source),
                                 tr("Das Dokument %1 wird in den Ordner\n%2\nkopiert.").arg(name, nativeTarget));
    if (isDamagedCopy(source))
        return progress.fail(this, 5, damagedCopyText(source, target), tr("Dropbox Fehler"));
    // Only None lets the copy go on. The other verdicts mean that someone's work on the target
    // would be passed over, either unsaved changes of an ended session or a document open now.
    switch (localWorkingCopy(target)) {
    case WorkingCopy::Verdict::None:
        break;
    case WorkingCopy::Verdict::LeftByEnded:
        return progress.fail(this, 1, copyFailed + unsavedWorkText(target));
    case WorkingCopy::Verdict::Own:
    case WorkingCopy::Verdict::HeldByRunning:
        return progress.fail(this, 1, copyFailed + tr("Die Zieldatei ist momentan zur Bearbeitung geöffnet."));
    }

    // With 0 the whole backup step is skipped and the target is replaced without keeping its old
    // version.
    const int backups = rotateBackups ? ProjectBackups::keptCount() : 0;
    if (backups > 0) {
        // Backups are numbered from 0, the newest, to backups - 1, the oldest. With three kept,
        // number 2 is removed to make room before the rotation.
        const QString oldest = ProjectBackups::fileName(target, backups - 1);
        if (QFileInfo::exists(oldest) && !DeferredRemoval::remove(oldest)) {
            // Taken before any other call may change errno.
            const QString reason = platform::system::SystemError::text(errno);
            return progress.fail(this, 2,
                                 tr("Löschen der Backup-Datei\n%1\n fehlgeschlagen.\n\n")
                                         .arg(QDir::toNativeSeparators(oldest))
                                     + fileErrorText(QFile::RemoveError, reason));
        }
        QString reason;
        if (!ProjectBackups::rotate(target, backups, &reason))
            return progress.fail(this, 3,
                                 tr("Erstellen der Backup-Datei\n%1\n fehlgeschlagen.\n\n")
                                         .arg(QDir::toNativeSeparators(ProjectBackups::fileName(target, 0)))
                                     + fileErrorText(QFile::CopyError, reason));
    }
    // Target is replaced only by a whole copy: a failed copy leaves it as it was.
    QString reason;
    if (!FileCopy::replace(source, target, &reason))
        return progress.fail(this, 4, copyFailed + fileErrorText(QFile::CopyError, reason));
    // Must follow the replacement, because it reads the target's new modification time from the
    // disk.
    updateLastSync(target);
    return 0;
}

// Hands over the working copy path of the open document, so that the verdict can tell the window's
// own working copy from that of another session. Without a valid open document the path is empty.
WorkingCopy::Verdict VLXMainWindow::localWorkingCopy(const QString &path) const
{
    return WorkingCopy(path).verdict(document && document->state_valid() ? document->filepath_working_copy()
                                                                          : QString());
}

QString VLXMainWindow::unsavedWorkText(const QString &path)
{
    return tr("Neben der Datei liegt die Arbeitskopie %1 einer Sitzung, die nicht ordnungsgemäß beendet wurde. Sie "
              "enthält Änderungen, die nicht gespeichert wurden.\nÖffnen Sie die Datei, um die Änderungen zu "
              "übernehmen.")
        .arg(QDir::toNativeSeparators(WorkingCopy(path).path()));
}

// Gives the later of the file's own time and that of a working copy left by an ended session.
// Saved at 10:00 with a working copy of 10:20, the result is 10:20. A working copy in use does not
// count; then the saved time stands.
QDateTime VLXMainWindow::localChangeTime(const QString &path) const
{
    const QDateTime saved = QFileInfo(path).lastModified();
    if (localWorkingCopy(path) != WorkingCopy::Verdict::LeftByEnded)
        return saved;
    return qMax(saved, QFileInfo(WorkingCopy(path).path()).lastModified());
}

// The copy lies directly in the app folder under the same file name; the local folder plays no
// part. findSyncFileByName goes the other way, from the name to the local path.
QString VLXMainWindow::dropboxCopyPath(const QString &appFolder, const QString &localPath)
{
    return QDir::toNativeSeparators(appFolder + QLatin1Char('/') + QFileInfo(localPath).fileName());
}
