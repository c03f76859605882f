// The main window's Dropbox ground: finding the Dropbox folder, the list of synchronised files, the copies
// between a local file and its Dropbox copy, and the exchange of the suggestion lists through the app folder.

#include "diary/app/vlxmainwindow.h"

#include "diary/app/vlxsynclistdialog.h"
#include "diary/document/completerlists.h"
#include "diary/document/diaryglobals.h"
#include "diary/document/helpers.h"
#include "diary/document/projectbackups.h"
#include "diary/document/projectfilecheck.h"
#include "diary/document/settingsarrays.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/sync/base64decoder.h"
#include "diary/sync/completercolumns.h"
#include "diary/sync/completerexchange.h"
#include "diary/sync/vlxdropboxauthorization.h"
#include "diary/sync/vlxsyncshorthelpdialog.h"
#include "diary/sync/syncconflict.h"
#include "diary/sync/xmlsettingsformat.h"
#include "platform/dropbox/dropboxclient.h"
#include "platform/dropbox/qdropbox.h"
#include "platform/files/deferredremoval.h"
#include "platform/files/filecopy.h"
#include "platform/files/filelocks.h"
#include "platform/files/ownerfile.h"
#include "platform/files/writability.h"
#include "platform/system/systemerror.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include <algorithm>
#include <memory>

using platform::dropbox::DropboxClient;
using platform::dropbox::QDropbox;
using platform::files::DeferredRemoval;
using platform::files::FileCopy;
using platform::files::FileLocks;
using platform::files::OwnerFile;
using platform::files::Writability;
using platform::ui::CustomButton;
using platform::ui::FileDialog;
using platform::ui::MessageBox;
using platform::ui::MessageRequest;
using platform::ui::ModalDialog;

namespace {

// The settings layout is a group syncFileList holding an array syncFiles, whose entries each have
// a filePath and a lastSync. loadSyncFileList and saveSyncFileList share these four names.
// Changing one of them makes a list stored earlier unreadable, which would end the synchronisation
// of its files without a word to the user.
const char SyncFileListGroup[] = "syncFileList";
const char SyncFilesArray[] = "syncFiles";
const char FilePathKey[] = "filePath";
const char LastSyncKey[] = "lastSync";
const char ChosenDropboxFolderKey[] = "dropbox/folder";
// This key lies outside the syncFileList group on purpose of its use: saveSyncFileList deletes
// that whole group before writing, and the time of the last exchange of suggestion lists has to
// outlive that.
const char LastCompleterSyncKey[] = "syncCompleter/lastSyncCompleter";
// These two names belong together. QSettings builds the file name from the organization when it
// gets no application name, while completerExchangeFile spells the name out to test, date and
// delete the file. Change one alone and the code would look at a different file from the one it
// writes.
const char CompleterExchangeOrganization[] = "Completer";
const char CompleterExchangeFileName[] = "Completer.xml";
const char DropboxSite[] = "https://www.dropbox.com";
// The Dropbox client's host.db holds a path, which never comes near this.
const int HostDbFolderBufferSize = 4096;
// Sizes divided by this, rounded down, above LargeCopyMegabytes get a box while they are copied.
const qint64 CopyBytesPerMegabyte = 1000000;
const qint64 LargeCopyMegabytes = 10;
const char DropboxApiHost[] = "api.dropbox.com";
// After the authorization the Dropbox client brings the new app folder within seconds; it is looked for
// after each of these pauses.
const int AppFolderChecks = 7;
// With 7 checks and 3000 ms before each, the wait in authorizeDropbox lasts at most about 21
// seconds.
const int AppFolderPauseMilliseconds = 3000;

// Builds the path only and tests nothing. Callers check for themselves whether the app folder and
// the file exist.
QString completerExchangeFile(const QString &appFolder)
{
    return QDir::toNativeSeparators(appFolder + QLatin1Char('/') + QLatin1String(CompleterExchangeFileName));
}

// The exchange file as settings; read when made.
std::unique_ptr<QSettings> openCompleterExchangeFile(const QString &appFolder)
{
    const QSettings::Format format = xmlSettingsFormat();
    // The path set here applies to the format in the whole process and is used when a QSettings
    // object is constructed, so it has to come before the construction below. Setting it on each
    // call also lets a Dropbox folder that was changed in between take effect.
    QSettings::setPath(format, QSettings::UserScope, appFolder);
    // No application name is given, so the file is named after the organization alone and lies
    // directly in appFolder.
    return std::make_unique<QSettings>(format, QSettings::UserScope, QLatin1String(CompleterExchangeOrganization),
                                       QString());
}

// "Fehler <code>" and the reason on the next line, as the copy boxes end.
QString fileErrorText(int code, const QString &reason)
{
    // For example, a failed copy passes QFile::CopyError, which is 14, and gives "Fehler 14"
    // followed by the reason on its own line. The code is chosen by the caller for the kind of
    // step that failed; the reason carries the actual cause.
    return VLXMainWindow::tr("Fehler ") + QString::number(code) + QLatin1Char('\n') + reason;
}

// A Dropbox copy that fails the check of its pages (half of an upload from another computer, say) would replace
// a good local file by one that no open accepts: it is not taken. A missing one fails as a copy.
bool isDamagedCopy(const QString &dropboxCopy)
{
    // The existence test comes first so that a missing file is not reported as damaged; the
    // caller's copy step then fails with its own message.
    return QFileInfo::exists(dropboxCopy) && !ProjectFileCheck::passes(dropboxCopy, false);
}

QString damagedCopyText(const QString &dropboxCopy, const QString &localPath)
{
    return VLXMainWindow::tr("Die Dropbox-Datei\n%1\nist beschädigt und wurde nicht übernommen.\nDie lokale Datei\n%2\n"
                             "bleibt unverändert.")
        .arg(QDir::toNativeSeparators(dropboxCopy), QDir::toNativeSeparators(localPath));
}

// Whether a document is large enough to show a box while it is saved or copied.
bool isLargeDocument(const QString &path)
{
    // The division is between integers, so the box starts at 11 full megabytes: 10,999,999 bytes
    // give 10, which is not above 10, while 11,000,000 bytes give 11, which is. A missing file has
    // size 0 and counts as small.
    return QFileInfo(path).size() / CopyBytesPerMegabyte > LargeCopyMegabytes;
}

// A box without buttons while a step runs, when shown is set (for a large document, while it is saved or copied).
class RunningNotice
{
public:
    // With shown unset the object stays empty, and hide() then does nothing. Callers can therefore
    // create it unconditionally and leave the decision about size to the argument.
    RunningNotice(QWidget *parent, bool shown, const QString &text)
    {
        if (!shown)
            return;
        MessageRequest request;
        request.parent = parent;
        request.title = VLXMainWindow::tr("Dropbox Synchronisation");
        request.text = text;
        request.buttons = QMessageBox::NoButton;
        m_notice.reset(MessageBox::notice(request));
        // The step that follows blocks the event loop, so the box has to be painted now or it
        // would stay blank or unseen until the work is over.
        processEvents();
    }

    // May be called more than once. The events are processed so that the box disappears from the
    // screen before the next step or message box; the destructor would delete the box too, but
    // without this repaint.
    void hide()
    {
        if (!m_notice)
            return;
        m_notice.reset();
        processEvents();
    }

private:
    std::unique_ptr<QWidget> m_notice;
};

// The wait cursor and, for a large source, the box while a document is copied.
class DropboxCopyProgress
{
public:
    // Scope guard for one copy. The constructor sets the wait cursor, and finish(), fail() or the
    // destructor takes it back, whichever comes first, so an early return cannot leave the wait
    // cursor behind. Call finish() before showing a message after a successful copy, since the
    // object would otherwise hold the cursor until the end of the scope.
    DropboxCopyProgress(QWidget *parent, bool large, const QString &text)
    {
        setWaitCursor();
        m_notice = std::make_unique<RunningNotice>(parent, large, text);
    }
    ~DropboxCopyProgress() { finish(); }
    // A copy would restore the cursor a second time for a single setWaitCursor().
    DropboxCopyProgress(const DropboxCopyProgress &) = delete;
    DropboxCopyProgress &operator=(const DropboxCopyProgress &) = delete;

    void finish()
    {
        // fail() and an explicit finish() are both followed by the destructor, which calls
        // finish() again. The flag keeps restoreCursor() to one call per setWaitCursor().
        if (m_finished)
            return;
        m_finished = true;
        restoreCursor();
        m_notice->hide();
    }

    // Ends the copy with a critical box; returns result.
    int fail(QWidget *parent, int result, const QString &text,
             const QString &title = VLXMainWindow::tr("Dateifehler"))
    {
        // The cursor and the running box go first, so that the user does not face the error
        // message with a wait cursor and a second box still saying that the copy is running.
        finish();
        MessageBox::critical(parent, title, text, QMessageBox::Ok);
        return result;
    }

private:
    std::unique_ptr<RunningNotice> m_notice;
    bool m_finished = false;
};

} // namespace

bool VLXMainWindow::dropboxHostDbPath(QString &path)
{
    return DropboxClient::hostDbPath(path);
}

// Returns 0 when folder names an existing directory, 1 when no host.db path is known, and 2 when
// the file cannot be opened or names no directory. With 1, folder keeps what the caller passed.
// With 2 it is either empty or the path that was decoded but does not exist, which
// getDropboxFolder then shows to the user.
int VLXMainWindow::readDropboxFolderFromHostDb(QString &folder)
{
    QString hostDb;
    if (!dropboxHostDbPath(hostDb))
        return 1;
    QFile file(hostDb);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        folder.clear();
        return 2;
    }
    // The folder stands in the second line, base64 encoded. The first line is read only to step
    // over it.
    file.readLine();
    const QByteArray line = file.readLine();
    file.close();
    char decoded[HostDbFolderBufferSize];
    decodeBase64(line, decoded, HostDbFolderBufferSize);
    folder = QString::fromLocal8Bit(decoded);
    return QFileInfo(folder).isDir() ? 0 : 2;
}

// Returns 0 with a folder to use, or 1 when there is none. It tries host.db, then the folder
// stored from an earlier choice, then asks the user. It can therefore open dialogs, and on failure
// it can even empty syncFiles through offerDisableSync; callers must not hold references into that
// list across the call.
int VLXMainWindow::getDropboxFolder(QString &folder)
{
    const int found = readDropboxFolderFromHostDb(folder);
    if (found == 0)
        return 0;
    // Without a usable host.db, the folder the user chose last time stands in for it.
    QSettings settings;
    const QString chosen = settings.value(QLatin1String(ChosenDropboxFolderKey)).toString();
    // This picks the wording of the message. No host.db or no decoded path means that no Dropbox
    // was found at all; a decoded path that is not a directory is named in the text instead.
    bool notFound = found == 1 || folder.isEmpty();
    if (!chosen.isEmpty()) {
        // The stored choice replaces the path from host.db even when it no longer exists, so the
        // message below names the folder the user once picked, and notFound is cleared to get the
        // wording for a missing folder.
        folder = chosen;
        if (QFileInfo(chosen).isDir())
            return 0;
        notFound = false;
    }

    const QString nativeFolder = QDir::toNativeSeparators(folder);
    QString text;
    if (notFound)
        text = tr("Es wurde kein Dropbox-Ordner auf Ihrem System gefunden!") + QLatin1Char('\n')
               + tr("Um über Dropbox synchronisieren zu können, müssen Sie sich auf") + QLatin1Char(' ')
               + QLatin1String(DropboxSite) + tr(" registrieren und die Dropbox-Software installieren.")
               + QLatin1Char('\n')
               + tr("Falls dies bereits geschehen ist und Sie über die Dropbox-Software einen Dropbox-Ordner "
                    "festgelegt haben,klicken Sie auf \"Dropbox-Ordner wählen\" und wählen Sie diesen Ordner aus.");
    else if (QFileInfo(folder).isDir())
        text = tr("Fehler beim Zugriff auf Dropbox-Ordner\n%1.\nFalls dies nicht der von Ihnen genutzte "
                  "Dropbox-Ordner ist, klicken Sie auf \"Dropbox-Ordner wählen\".")
                   .arg(nativeFolder);
    else
        text = tr("Der Dropbox-Ordner\n%1\nexistiert nicht.\nFalls dies nicht der von Ihnen genutzte "
                  "Dropbox-Ordner ist,klicken Sie auf \"Dropbox-Ordner wählen\".")
                   .arg(nativeFolder);
    const int answer = askWithButtons(
        QMessageBox::Warning, tr("Dropbox Fehler"), text,
        {{tr("Dropbox-Ordner wählen"), QMessageBox::YesRole}, {tr("Abbrechen"), QMessageBox::NoRole}},
        tr("Bei Auswahl des Dropbox-Ordners müssen Sie den Dropbox-Hauptordner auswählen.\nDie Auswahl eines "
           "Dropbox-Unterordners führt dazu, dass keine Synchronisation stattfindet."));
    if (answer == 0) {
        folder = VLXFileDialog::getExistingDirectory(this, tr("Dropbox-Hauptordner wählen"),
                                                     QFileDialog::ShowDirsOnly, VLXFileDialog::NoPurpose);
        // An empty result means that the folder dialog was cancelled, which falls through to the
        // failure path below. A chosen folder is stored, so the next call finds it without asking
        // as long as host.db is still unusable and the folder exists.
        if (!folder.isEmpty()) {
            settings.setValue(QLatin1String(ChosenDropboxFolderKey), folder);
            return 0;
        }
    }
    // Without a Dropbox folder the listed files cannot be synchronised, so the user may switch
    // them all off here. The test for an empty list also ends a possible recursion:
    // offerDisableSync empties the list and then comes back to this method through
    // removeCompleterExchangeFile.
    if (!syncFiles.isEmpty())
        offerDisableSync(true);
    return 1;
}

// Joins the path without checking it. The app folder may not exist yet, and callers test it
// because they react differently: enableDropboxSync starts the authorization, syncAllFiles offers
// to switch off.
QString VLXMainWindow::appFolderIn(const QString &dropboxFolder)
{
    return QDir::toNativeSeparators(dropboxFolder + QLatin1Char('/') + QLatin1String(DropboxAppFolder));
}

// Shortcut for the exchange of the suggestion lists. True says only that the Dropbox folder was
// found; the app folder inside it still has to be checked.
bool VLXMainWindow::dropboxAppFolder(QString &appFolder)
{
    QString dropboxFolder;
    if (getDropboxFolder(dropboxFolder) != 0)
        return false;
    appFolder = appFolderIn(dropboxFolder);
    return true;
}

// Replaces the list in memory with the stored one. The paths are taken as stored, without making
// them absolute again, because addSyncFile stores absolute paths and the lookups compare against
// them as plain text.
void VLXMainWindow::loadSyncFileList()
{
    syncFiles.clear();
    QSettings settings;
    settings.beginGroup(QLatin1String(SyncFileListGroup));
    const int count = beginReadPresentArray(settings, QLatin1String(SyncFilesArray));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        syncFiles.append({settings.value(QLatin1String(FilePathKey)).toString(),
                          settings.value(QLatin1String(LastSyncKey)).toDateTime()});
    }
    settings.endArray();
}

void VLXMainWindow::saveSyncFileList()
{
    QSettings settings;
    // The old group is deleted first. Writing an array does not remove entries beyond its new
    // size, so a list shortened from three files to two would leave the third entry's keys in the
    // settings.
    settings.remove(QLatin1String(SyncFileListGroup));
    settings.beginGroup(QLatin1String(SyncFileListGroup));
    settings.beginWriteArray(QLatin1String(SyncFilesArray), syncFiles.size());
    for (int i = 0; i < syncFiles.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QLatin1String(FilePathKey), syncFiles.at(i).filePath);
        settings.setValue(QLatin1String(LastSyncKey), syncFiles.at(i).lastSync);
    }
    settings.endArray();
}

// The comparison is of absolute paths as text, with no links resolved, so the same file reached
// through a symbolic link does not count as listed. An empty path, as a document without a file
// may have, is never listed.
bool VLXMainWindow::isSyncFile(const QString &path) const
{
    if (path.isEmpty())
        return false;
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    for (const SyncFile &file : syncFiles) {
        if (file.filePath == absolutePath)
            return true;
    }
    return false;
}

// Gives an invalid time both for a file that is not listed and for an entry whose stored date is
// missing or unreadable. checkSyncConflict and hasNewerDropboxVersion test for that before they
// compare.
QDateTime VLXMainWindow::lastSyncDate(const QString &path) const
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    for (const SyncFile &file : syncFiles) {
        if (file.filePath == absolutePath)
            return file.lastSync;
    }
    return QDateTime();
}

// Records the local file's present modification time as the state both sides share. It has to run
// after a successful copy: checkSyncConflict, synchronizeFile and hasNewerDropboxVersion judge
// later changes against this time. A path not in the list changes nothing and gives false, so a
// copy of an unlisted file does not add it.
bool VLXMainWindow::updateLastSync(const QString &path)
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    for (SyncFile &file : syncFiles) {
        if (file.filePath == absolutePath) {
            file.lastSync = QFileInfo(absolutePath).lastModified();
            saveSyncFileList();
            return true;
        }
    }
    return false;
}

// Changes only the list in memory; addSyncFile and removeSyncFile save it afterwards. The argument
// must already be absolute, as it is compared with the stored text unchanged.
void VLXMainWindow::removeSyncEntries(const QString &absolutePath)
{
    syncFiles.erase(std::remove_if(syncFiles.begin(), syncFiles.end(),
                                   [&absolutePath](const SyncFile &file) { return file.filePath == absolutePath; }),
                    syncFiles.end());
}

// Any earlier entry for the same path is dropped first, so a path is listed once, with the new
// time, and moves to the top. The caller copies the document before calling this, so that a failed
// copy leaves no entry behind.
void VLXMainWindow::addSyncFile(const QString &path, const QDateTime &lastSync)
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    removeSyncEntries(absolutePath);
    syncFiles.prepend({absolutePath, lastSync});
    saveSyncFileList();
    // The suggestion lists are exchanged only while at least one file is synchronised, so the
    // first file starts the exchange. An exchange file that is already there, perhaps from another
    // computer, is left for syncCompleterTexts to read.
    if (syncFiles.size() == 1)
        exportCompleterTextsIfMissing();
    updateSyncFileMenu();
}

// Counterpart of addSyncFile: when the last file goes, the exchange file of the suggestion lists
// goes too. Neither the local document nor its Dropbox copy is touched here.
void VLXMainWindow::removeSyncFile(const QString &path)
{
    removeSyncEntries(QFileInfo(path).absoluteFilePath());
    saveSyncFileList();
    if (syncFiles.isEmpty())
        removeCompleterExchangeFile();
    updateSyncFileMenu();
}

// Switches off the synchronisation of all listed files at once, after a question when ask is set.
// Their Dropbox copies stay where they are; only the list and the exchange file of the suggestion
// lists are removed.
void VLXMainWindow::offerDisableSync(bool ask)
{
    if (ask) {
        QString text = tr("Für folgende Dokumente ist die Synchronisation über Dropbox eingeschaltet:\n");
        for (const SyncFile &file : qAsConst(syncFiles))
            text += QDir::toNativeSeparators(file.filePath) + QLatin1Char('\n');
        text += QLatin1String("\n\n") + tr("Synchronisation über Dropbox für diese Dokumente jetzt ausschalten?");
        if (askWithButtons(QMessageBox::Warning, tr("Dropbox Synchronisation"), text,
                           {{tr("Synchronisation ausschalten"), QMessageBox::YesRole},
                            {tr("Abbrechen"), QMessageBox::NoRole}})
            != 0)
            return;
    }
    // The list must be empty before removeCompleterExchangeFile runs. That call looks for the
    // Dropbox folder again, and a failing search with files still listed would bring up this
    // question once more.
    syncFiles.clear();
    saveSyncFileList();
    removeCompleterExchangeFile();
    updateSyncFileMenu();
}

// The result is a copy, so a loop over it stays valid while the list itself is changed, as in
// syncAllFiles and filesWithNewerDropboxVersion.
QStringList VLXMainWindow::syncFilePaths() const
{
    QStringList paths;
    for (const SyncFile &file : syncFiles)
        paths << file.filePath;
    return paths;
}

int VLXMainWindow::syncFileCount() const
{
    return syncFiles.size();
}

// The app folder is flat and a copy there carries only the document's file name, so two listed
// files of the same name from different folders would share one Dropbox copy. enableDropboxSync
// and syncNewDropboxFile use this search to refuse the second one.
QString VLXMainWindow::findSyncFileByName(const QString &name) const
{
    for (const SyncFile &file : syncFiles) {
        if (QFileInfo(file.filePath).fileName() == name)
            return file.filePath;
    }
    return QString();
}

// Finds a free name and creates nothing. For Mai.wl2 the first name is Mai.dropbox_backup.wl2,
// then Mai.dropbox_backup.01.wl2 up to .09.wl2, then .10.wl2. Existing backups are therefore not
// overwritten and the number of files is not limited here.
QString VLXMainWindow::dropboxBackupFileName(const QString &folder, const QString &fileName)
{
    const QString extension = QStringLiteral(".wl2");
    const QString base = QString(fileName).remove(extension) + QLatin1String(".dropbox_backup");
    const auto inFolder = [&folder](const QString &name) {
        return QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
    };
    QString candidate = inFolder(base + extension);
    for (int number = 1; QFileInfo::exists(candidate); ++number) {
        // The zero keeps the first nine numbers two digits wide, so that they sort in order by
        // name. Passing all three values to one arg() call keeps a percent sign with a digit in
        // the file name from being taken for a place to fill in.
        const QString pattern = number <= 9 ? QStringLiteral("%1.0%2%3") : QStringLiteral("%1.%2%3");
        candidate = inFolder(pattern.arg(base, QString::number(number), extension));
    }
    return candidate;
}

// Returns 0 on success and 2 when the copy failed, which has then been shown to the user. It keeps
// no backup of the Dropbox copy it replaces; where one is wanted, as in checkSyncConflict, the
// caller makes it beforehand.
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
    // The time recorded is that of the local file, here the source. In copyDocumentWithBackups the
    // local file is the target.
    updateLastSync(source);
    return 0;
}

// Brings a Dropbox copy over a local document. Returns 0 on success, 1 when the target is in use,
// 2 when the oldest backup cannot be deleted, 3 when the backups cannot be rotated, 4 when the
// copy fails and 5 when the source is damaged. Each failure has already been shown, so callers
// need no message of their own for it.
int VLXMainWindow::copyDocumentWithBackups(const QString &source, const QString &target, bool rotateBackups)
{
    const QString name = QFileInfo(source).fileName();
    const QString nativeTarget = QDir::toNativeSeparators(target);
    const QString copyFailed =
        tr("Kopieren des Dokuments %1 in den Ordner\n%2\nfehlgeschlagen.\n\n").arg(name, nativeTarget);
    DropboxCopyProgress progress(this, isLargeDocument(source),
                                 tr("Das Dokument %1 wird in den Ordner\n%2\nkopiert.").arg(name, nativeTarget));
    // Both checks come before the backups are touched. Otherwise a damaged copy or an open target
    // would push out the oldest backup each time, although nothing was replaced.
    if (isDamagedCopy(source))
        return progress.fail(this, 5, damagedCopyText(source, target), tr("Dropbox Fehler"));
    if (documentInUse(target))
        return progress.fail(this, 1, copyFailed + tr("Die Zieldatei ist momentan zur Bearbeitung geöffnet."));

    // With the setting absent the count is 5. Zero or less, or rotateBackups unset, skips the
    // whole block, and the target is replaced without a backup of its former content.
    const int backups = rotateBackups ? QSettings().value(QLatin1String(backupCountSettingsKey), 5).toInt() : 0;
    if (backups > 0) {
        // Backups are numbered from 0, the newest, so with a count of 5 the oldest is number 4. It
        // is removed first to make room for the rotation.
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
        // The rotation puts the present target into backup number 0 before it is replaced, which
        // is the name localBackupNote announces to the user.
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
    // Runs after the copy, so that the time stored is that of the new local file. If the target is
    // not in the list yet, this does nothing.
    updateLastSync(target);
    return 0;
}

// Tells whether path must not be replaced now. It is more than a query: a working copy that nobody
// holds, left over from an earlier run, is deleted on the way.
bool VLXMainWindow::documentInUse(const QString &path)
{
    // Linux deletes open files, so the working copy's deletion cannot tell whether someone edits path:
    // this window's document, or another process's, which holds a lock on its working copy.
    const QString workingCopy = path + QLatin1String(WorkingCopySuffix);
    // canonicalFilePath resolves links, so the open document is recognised by whichever path it
    // was opened. It is empty for a file that does not exist, and the test for that keeps two
    // missing files from counting as the same one.
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    const bool openHere = !canonicalPath.isEmpty() && document && document->state_valid()
                          && canonicalPath == QFileInfo(document->filepath()).canonicalFilePath();
    // A diary on another mount of the folder, whose locks do not reach here, is named by the owner file.
    const OwnerFile::Standing owner = OwnerFile::standingOf(OwnerFile::ownerOf(path));
    const bool ownedElsewhere = owner == OwnerFile::Standing::Working || owner == OwnerFile::Standing::Silent;
    // The order matters. The working copy is deleted only after the three other tests have found
    // no user; moved to the front, the deletion would take away the working copy of a document
    // somebody is editing. A leftover that cannot be deleted counts as in use.
    return openHere || ownedElsewhere || FileLocks::lockedByOtherProcess(workingCopy)
           || (QFileInfo::exists(workingCopy) && !QFile::remove(workingCopy));
}

// Keeps only the file name, so the folder of the local file does not show in Dropbox. Names must
// therefore be unique among the synchronised files.
QString VLXMainWindow::dropboxCopyPath(const QString &appFolder, const QString &localPath)
{
    return QDir::toNativeSeparators(appFolder + QLatin1Char('/') + QFileInfo(localPath).fileName());
}

// Returns 0 when both files exist or localPath is empty, 1 when only the local file exists, 2 when
// only the Dropbox copy exists and 3 when both are gone. The boxes announce that the
// synchronisation ends, but the entry is not removed here: the code travels through
// checkSyncConflict and synchronizeFile to syncAllFiles, which removes it.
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
    if (!copyExists) {
        MessageBox::critical(this, title, switchedOn + localGone, QMessageBox::Ok);
        return 3;
    }
    // The Dropbox copy is now the only one left, so it is deleted only when the user picks the
    // first button. The result is 2 whether it was deleted, kept or could not be deleted, because
    // the synchronisation ends in each case.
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

// Checks one pair of files and settles a conflict if there is one. Returns 0 for no conflict, 2
// when the local file won, 3 when the Dropbox version was taken. The codes 1, -3 and -4 report
// missing files, -7 a missing date, -5 a failed backup, -6 and -9 failed copies, -8 a decision put
// off, and -1 an empty path. synchronizeFile translates each of them, so a new code needs a case
// there.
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
    // Without the shared time it cannot be told which side has changed, so neither file is touched
    // and the synchronisation of this one ends.
    if (!lastSync.isValid()) {
        MessageBox::critical(this, title,
                             tr("Die Datei\n%1\nkonnte nicht synchronisiert werden, da kein Datum der letzten "
                                "Synchronisation existiert.\nDie Dropbox-Synchronisation wird für diese Datei "
                                "ausgeschaltet.")
                                 .arg(nativeLocal),
                             QMessageBox::Ok);
        return -7;
    }

    QString reason;
    // The two present times are held against the recorded one. Only the three conflict kinds leave
    // this switch with a reason to show; without a conflict the copying itself is left to
    // synchronizeFile.
    switch (SyncConflict::find(QFileInfo(localPath).lastModified(), QFileInfo(dropboxCopy).lastModified(), lastSync)) {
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

    // A damaged copy is dealt with before the question below, since there is no sensible choice to
    // offer and it is not worth a backup. The local file is copied over it at once.
    if (damagedCopyGivesWay(localPath, dropboxCopy))
        return copyDocumentToDropbox(localPath, dropboxCopy) != 0 ? -6 : 2;
    const QFileInfo local(localPath);
    const QString backup = dropboxBackupFileName(local.absolutePath(), local.fileName());
    const QString conflict = tr("Es ist ein Datei-Konflikt entstanden:\n\n") + reason;
    // A Dropbox copy saved on the other device since the synchronisation is replaced only when the user says so.
    if (QFileInfo(dropboxCopy).lastModified() > lastSync) {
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
        // Button 1 takes the Dropbox version and returns here; the Dropbox backup below is not
        // needed, as that file stays. Only button 0 goes on to the replacement. Any other answer
        // changes neither file, and the same conflict is found again at the next synchronisation.
        if (answer == 1)
            return copyDocumentWithBackups(dropboxCopy, localPath) != 0 ? -9 : 3;
        if (answer != 0)
            return -8;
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
        MessageBox::critical(this, title,
                             tr("Dateifehler!\nBackup der Dropbox-Datei ist fehlgeschlagen.\nDie Dropbox "
                                "Synchronisation wurde abgebrochen."),
                             QMessageBox::Ok);
        return -5;
    }
    return copyDocumentToDropbox(localPath, dropboxCopy) != 0 ? -6 : 2;
}

QString VLXMainWindow::localBackupNote(const QString &localPath)
{
    // The setting that leaves out backups leaves out this one too.
    if (QSettings().value(QLatin1String(backupCountSettingsKey), 5).toInt() <= 0)
        return QString();
    // Backup number 0 is the name that the rotation in copyDocumentWithBackups gives to the file
    // it replaces. The text has to agree with that setting and that name, or the user would be
    // sent to a file that is not there.
    return tr("  Ein Backup der lokalen Datei finden Sie dann unter\n  %1\n")
        .arg(QDir::toNativeSeparators(ProjectBackups::fileName(localPath, 0)));
}

// Only tells the user and returns true; the copying over the damaged file is done by
// checkSyncConflict. False means that the copy passed the check or does not exist.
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

// Brings one pair of files into step. Positive results mean that something was copied: 1 to
// Dropbox, 2 to the local file. 0 means nothing to do. -1 and -7 are failed copies and -5 an
// unsettled conflict, after which the file stays in the list; -2, -3, -4 and -6 end its
// synchronisation, as endsSynchronisation says.
int VLXMainWindow::synchronizeFile(const QString &localPath, const QString &appFolder)
{
    if (localPath.isEmpty())
        return 0;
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
    // Both times are read again after the conflict check, which may have kept a box open for some
    // time.
    const QDateTime local = QFileInfo(localPath).lastModified();
    const QDateTime dropbox = QFileInfo(dropboxCopy).lastModified();
    // For example, with both files at 10:00 after the last synchronisation, a local save at 11:00
    // makes the local file the newer one and it goes to Dropbox. Equal times on both sides copy
    // nothing.
    if (local > dropbox)
        return copyDocumentToDropbox(localPath, dropboxCopy) != 0 ? -1 : 1;
    // Only a local file unchanged since the last synchronisation gives way; its version is then the last one
    // both sides shared.
    if (dropbox > local && local == lastSyncDate(localPath))
        return copyDocumentWithBackups(dropboxCopy, localPath) != 0 ? -7 : 2;
    return 0;
}

// These four mean that one of the files is missing or the recorded date is. Failed copies and
// conflicts are left out, because a later attempt may succeed.
bool VLXMainWindow::endsSynchronisation(int synchronizeResult)
{
    return synchronizeResult == -2 || synchronizeResult == -3 || synchronizeResult == -4 || synchronizeResult == -6;
}

// Synchronises the listed files one after the other in a single pass. The Dropbox folder and the
// app folder are checked once beforehand, so a missing folder gives one message instead of one for
// each file.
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

    QStringList ended;
    {
        RunningNotice notice(this, true, tr("Dropbox-Synchronisation läuft."));
        // The loop runs over a copy of the paths, as synchronizeFile updates the entries and saves
        // the list while it works.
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
        // Entries are removed after the loop, when the running box is gone, because removing the
        // last one also deletes the exchange file of the suggestion lists and may ask for the
        // Dropbox folder.
        removeSyncFile(path);
        text += QDir::toNativeSeparators(path) + QLatin1Char('\n');
    }
    MessageBox::information(this, title, text, QMessageBox::Ok);
}

// Tells whether the pair is out of step, which is wider than the name says: a local change alone
// also gives true. If both files are missing their recorded state or the folders cannot be found,
// the answer is false, so false does not prove that the files are equal.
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
    // Both files must carry exactly the recorded time to count as in step. With a recorded 10:00,
    // a local file of 10:00 and a Dropbox copy of 10:05 give true, and so does a copy of 09:55,
    // because an older version also needs attention.
    return QFileInfo(localPath).lastModified() != lastSync || QFileInfo(dropboxCopy).lastModified() != lastSync;
}

QStringList VLXMainWindow::filesWithNewerDropboxVersion()
{
    QStringList newer;
    // Each call looks for the Dropbox folder and may ask the user. If the user then switches
    // everything off, the list is empty, and the remaining paths of this copied list fail the
    // isSyncFile test without asking again.
    for (const QString &path : syncFilePaths()) {
        if (hasNewerDropboxVersion(path))
            newer << path;
    }
    return newer;
}

// Exchanges the suggestion lists in the direction the times call for: export when there is no file
// yet, import when this computer never took part, import and then export when the file is newer
// than the last exchange, and export alone when only the local lists were changed. True also
// stands for nothing to do.
bool VLXMainWindow::syncCompleterTexts()
{
    if (syncFiles.isEmpty())
        return true;
    QString appFolder;
    if (!dropboxAppFolder(appFolder) || !QDir(appFolder).exists())
        return false;
    const QFileInfo exchangeFile(completerExchangeFile(appFolder));
    if (!exchangeFile.exists())
        return exportCompleterTextsAndClearFlag(appFolder);
    const QDateTime lastSync = lastCompleterSync();
    // An installation that never exchanged takes the file's lists first; its own go out with a later step.
    if (!lastSync.isValid())
        return importCompleterTexts(appFolder);
    // The import comes first, so that the following export writes the lists after they have taken
    // up the file's entries. If the import fails, the export is skipped and the file is not
    // overwritten with lists that lack its content.
    if (lastSync < exchangeFile.lastModified())
        return importCompleterTexts(appFolder) && exportCompleterTextsAndClearFlag(appFolder);
    if (completerListsModified)
        return exportCompleterTextsAndClearFlag(appFolder);
    return true;
}

bool VLXMainWindow::exportCompleterTextsAndClearFlag(const QString &appFolder)
{
    if (!exportCompleterTexts(appFolder))
        return false;
    // The flag is cleared only after the export reported success; otherwise the local changes
    // would not be offered again at the next exchange.
    completerListsModified = false;
    return true;
}

bool VLXMainWindow::importCompleterTexts(const QString &appFolder)
{
    if (appFolder.isEmpty())
        return false;
    const QString path = completerExchangeFile(appFolder);
    {
        const std::unique_ptr<QSettings> file = openCompleterExchangeFile(appFolder);
        // Reading happened when the object was made, and its error is left in
        // xmlSettingsReadError. It has to be tested before importTexts, which would otherwise take
        // an unreadable file for an empty one.
        if (!xmlSettingsReadError.isEmpty()) {
            MessageBox::critical(this, tr("Fehler bei Synchronisation der Autovervollständigen-Texte"),
                                 tr("Fehler beim Lesen der Austausch-Datei für Autovervollständigen-Texte\n%1:\n%2\n\n"
                                    "Die Autovervollständigen-Texte konnten nicht synchronisiert werden.")
                                     .arg(path, xmlSettingsReadError),
                                 QMessageBox::Ok);
            return false;
        }
        QSettings local;
        CompleterExchange::importTexts(*file, local);
    }
    // Records the time of the file, not the present time. The next comparison in
    // syncCompleterTexts is against the file's own time, so differences between computer clocks do
    // not matter to it. The inner block has ended by now, so the imported settings are already
    // closed.
    setLastCompleterSync(QFileInfo(path).lastModified());
    return true;
}

bool VLXMainWindow::exportCompleterTexts(const QString &appFolder)
{
    if (appFolder.isEmpty())
        return false;
    {
        const std::unique_ptr<QSettings> file = openCompleterExchangeFile(appFolder);
        QSettings local;
        CompleterExchange::exportTexts(local, *file);
        // Writes the file now. QSettings otherwise delays writing, and the modification time read
        // further down would still be the old one.
        file->sync();
        // The file is now ours and whole; an error of reading its former content no longer stands.
        if (file->status() == QSettings::NoError)
            xmlSettingsReadError.clear();
    }
    // The time of our own file is recorded, so that syncCompleterTexts does not take this export
    // for news from another computer.
    setLastCompleterSync(QFileInfo(completerExchangeFile(appFolder)).lastModified());
    return true;
}

QDateTime VLXMainWindow::lastCompleterSync() const
{
    return QSettings().value(QLatin1String(LastCompleterSyncKey)).toDateTime();
}

// An invalid stored time, or none, marks an installation that has not exchanged lists yet;
// syncCompleterTexts then imports first.
void VLXMainWindow::setLastCompleterSync(const QDateTime &time)
{
    QSettings().setValue(QLatin1String(LastCompleterSyncKey), time);
}

// Called when the first file is added to the list. False covers several harmless cases, such as a
// file that is already there, and addSyncFile ignores it.
bool VLXMainWindow::exportCompleterTextsIfMissing()
{
    QString appFolder;
    if (!dropboxAppFolder(appFolder) || !QDir(appFolder).exists()
        || QFileInfo::exists(completerExchangeFile(appFolder)))
        return false;
    return exportCompleterTexts(appFolder);
}

// The recorded time goes only together with the file. Once it is gone, this installation counts as
// one that never exchanged, and if synchronisation is switched on again it first takes over
// whatever file it finds.
bool VLXMainWindow::removeCompleterExchangeFile()
{
    QString appFolder;
    if (!dropboxAppFolder(appFolder) || !QFile::remove(completerExchangeFile(appFolder)))
        return false;
    QSettings().remove(QLatin1String(LastCompleterSyncKey));
    return true;
}

void VLXMainWindow::updateCompleterLists()
{
    QSettings settings;
    updateCompleterLists(settings);
}

void VLXMainWindow::updateCompleterLists(QSettings &settings)
{
    // A language without lists starts with the factory lists.
    initCompleterDefaults(settings, true);
    // First the completers that exist as child objects take their lists from settings, and those
    // without a table id are saved so that they get one. Then the table models register the
    // columns that have no completer object of their own.
    const QList<VLXCompleter *> completers = findChildren<VLXCompleter *>();
    for (VLXCompleter *completer : completers) {
        completer->reload(settings);
        if (!completer->hasStoredTableId())
            completer->save(settings);
    }
    const QList<VLXSqlTableModel *> models = findChildren<VLXSqlTableModel *>();
    for (VLXSqlTableModel *model : models) {
        const CompleterColumns columns = CompleterColumns::ofCategory(model->categoryNumber());
        for (const QString &column : columns.columns)
            addColumnCompleter(settings, columns.registerIndex, model, column);
    }
}

void VLXMainWindow::addColumnCompleter(QSettings &settings, int registerIndex, VLXSqlTableModel *model,
                                       const QString &columnName)
{
    // The index is looked up by name because the order of the columns belongs to the model's
    // table. It also becomes the list's columnId below.
    const int column = model->fieldIndex(columnName);
    // A model not yet given its table has no columns to name a list.
    if (column < 0)
        return;
    const QString field = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    CompleterList list = readCompleterList(settings, model->objectName(), field, registerIndex);
    // A value of -1 marks an id that was never stored. A list with both ids set is left as it is,
    // so repeated calls, as after each import, do not rewrite it.
    if (list.tableId != -1 && list.columnId != -1)
        return;
    list.tableId = model->categoryNumber();
    list.columnId = column;
    storeCompleterList(settings, list);
}

namespace {

// The note is appended to the fixed text and may be empty. finishDisablingSync uses it to name the
// place where the Dropbox copy was backed up.
void showSyncSwitchedOff(QWidget *parent, const QString &note)
{
    MessageBox::information(parent, VLXMainWindow::tr("Dropbox Synchronisation"),
                            VLXMainWindow::tr("Die Synchronisation über Dropbox wurde ausgeschaltet.\nDas Dokument "
                                              "steht nicht mehr zur Bearbeitung auf einem Mobilgerät (Smartphone, "
                                              "Tablet-PC, Notebook) zur Verfügung.")
                                + note,
                            QMessageBox::Ok);
}

QString shortHelpPreconditions()
{
    return VLXMainWindow::tr("Voraussetzungen:\n"
                             "1. Legen Sie auf der Internetseite %1 ein Konto bei Dropbox an.\n"
                             "2. Laden Sie dort die Dropbox-Software herunter.\n"
                             "3. Installieren Sie die Dropbox-Software auf Ihrem Desktop-Rechner.\n")
        .arg(QLatin1String(DropboxSite));
}

QString shortHelpWarning()
{
    return VLXMainWindow::tr("WARNUNG:\nStellen Sie sicher, dass ein Werklog NIE gleichzeitig auf beiden Geräten "
                             "bearbeitet wird,\nda sonst ein Konflikt auftritt.");
}

QString shortHelpMobile()
{
    return VLXMainWindow::tr("Synchronisation von Werklogs mit einem Mobilgerät (Smartphone, Tablet-PC)\n\n")
           + shortHelpPreconditions()
           + VLXMainWindow::tr("4. Installieren Sie die Dropbox-App auf Ihrem Mobilgerät.\n"
                               "5. Installieren Sie die Ostrana App auf Ihrem Mobilgerät.\n\n"
                               "Synchronisation bestehender Werklogs:\n"
                               "1. Öffnen Sie das Werklog in Werklog auf Ihrem Desktop-Rechner.\n"
                               "2. Wählen Sie das Menü 'Datei'.\n"
                               "3. Wählen Sie 'Synchronisation mit anderen Geräten'.\n"
                               "4. Wählen Sie im Untermenü 'Synchronisation' den Punkt 'Für geöffnetes Werklog "
                               "Dropbox-Synchronisation einschalten'.\n"
                               "5. Wählen Sie in der Ostrana App auf dem Mobilgerät 'Synchronisieren'.\n"
                               "6. Tippen Sie auf die Schaltfläche 'Dropbox'.\n"
                               "7. Laden Sie das Werklog auf das Mobilgerät herunter.\n"
                               "8. Bearbeiten Sie das Werklog auf dem Mobilgerät.\n"
                               "9. Laden Sie das Werklog über die Schaltfläche 'Dropbox' wieder hoch.\n"
                               "10. Werklog auf dem Desktop-Rechner übernimmt die Änderungen automatisch, bis Sie "
                               "die Synchronisation ausschalten.\n"
                               "11. Auf diese Weise können Sie beliebig viele Werklogs synchronisieren.\n\n"
                               "Synchronisation von Werklogs, die auf dem Mobilgerät erstellt wurden:\n"
                               "1. Erstellen Sie das Werklog in der Ostrana App.\n"
                               "2. Laden Sie es über 'Einstellungen->Synchronisation' in Ihre Dropbox hoch.\n"
                               "3. Wählen Sie in Werklog auf dem Desktop-Rechner 'Neues Werklog von anderem Gerät "
                               "per Dropbox synchronisieren' und folgen Sie den Anweisungen.\n\n")
           + shortHelpWarning();
}

// The eight steps that synchronise a Werklog from the computer `from` with the computer `to`.
QString shortHelpNotebookSteps(const QString &from, const QString &to)
{
    // The text is used for both directions, so the two computers come in as values: %1 is where
    // the Werklog lies, %2 the one that receives it. %2 occurs twice, and arg() fills in both
    // places.
    return VLXMainWindow::tr("1. Öffnen Sie das Werklog in Werklog auf %1.\n"
                             "2. Wählen Sie im Menü 'Datei' unter 'Synchronisation mit anderen Geräten' den Punkt "
                             "'Für geöffnetes Werklog Dropbox-Synchronisation einschalten'.\n"
                             "3. Warten Sie, bis die Dropbox-Software das Werklog auf %2 gebracht hat.\n"
                             "4. Wählen Sie in Werklog auf %2 im selben Menü 'Neues Werklog von anderem Gerät per "
                             "Dropbox synchronisieren'.\n"
                             "5. Wählen Sie das Werklog im Dropbox-Ordner und den Ordner, in dem Sie es bearbeiten "
                             "wollen.\n"
                             "6. Von nun an werden die Änderungen beider Rechner automatisch synchronisiert.\n"
                             "7. Bearbeiten Sie immer die Datei in diesem Ordner und nie die Datei im Dropbox-Ordner.\n"
                             "8. Um die Synchronisation zu beenden, schalten Sie sie auf beiden Rechnern aus.\n")
        .arg(from, to);
}

QString shortHelpNotebook()
{
    const QString desktop = VLXMainWindow::tr("Ihrem Desktop-Rechner");
    const QString notebook = VLXMainWindow::tr("Ihrem Notebook");
    return VLXMainWindow::tr("Synchronisation von Werklogs mit einem Notebook\n\n") + shortHelpPreconditions()
           + VLXMainWindow::tr("4. Installieren Sie die Dropbox-Software auch auf Ihrem Notebook.\n\n"
                               "Synchronisation bestehender Werklogs:\n")
           + shortHelpNotebookSteps(desktop, notebook)
           + VLXMainWindow::tr("\nSynchronisation von Werklogs, die auf dem Notebook erstellt wurden:\n")
           + shortHelpNotebookSteps(notebook, desktop) + QLatin1Char('\n') + shortHelpWarning();
}

} // namespace

// Asks for the authorization and then waits for the app folder to appear on disk. True means that
// the folder exists and enableDropboxSync can copy into it. A granted authorization alone is not
// enough: if the folder does not arrive in time, the user is asked to repeat the step later.
bool VLXMainWindow::authorizeDropbox(const QDir &appFolder)
{
    QDropbox dropbox(QLatin1String(DropboxAppKey), QLatin1String(DropboxAppSecret), QDropbox::Plaintext,
                     QLatin1String(DropboxApiHost), this);
    VLXDropboxAuthorization authorization;
    const QString failed = tr("Dropbox Autorisierungsfehler");
    switch (authorization.authorize(&dropbox, QDropbox::Plaintext, this)) {
    case VLXDropboxAuthorization::Authorized: {
        setWaitCursor();
        bool found = false;
        // The pause comes before each check, because the Dropbox client needs time after the
        // authorization. The loop ends with the first check that finds the folder. The thread
        // sleeps in between, so the window does not react during the wait, which is why the wait
        // cursor is set.
        for (int check = 0; check < AppFolderChecks && !found; ++check) {
            sleep(AppFolderPauseMilliseconds);
            found = QFileInfo(appFolder.absolutePath()).isDir();
        }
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
    case VLXDropboxAuthorization::RequestTokenFailed:
    case VLXDropboxAuthorization::AccessTokenFailed:
        MessageBox::critical(this, failed,
                             tr("Die Dropbox-Autorisierung der Ostrana-Software wurde mit folgendem Fehler "
                                "abgebrochen: \n\nFehler: %1 - %2")
                                 .arg(QString::number(dropbox.error()), dropbox.errorString()),
                             QMessageBox::Ok);
        return false;
    default:
        return false;
    }
}

void VLXMainWindow::sleep(int milliseconds)
{
    // Zero and negative values return at once; converted to the unsigned type, a negative one
    // would become an enormous pause.
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

// Switches the synchronisation on for the open document: check and ask, bring the file into the
// current format and onto disk, find the folders, refuse a name clash, save open changes, copy,
// and only then add it to the list. A true result means that the document is synchronised, also
// when it already was; the menu actions follow it.
bool VLXMainWindow::enableDropboxSync()
{
    const QString title = tr("Dropbox Synchronisation");
    const QString saveFailed = tr("Beim Speichern des Dokuments ist ein Fehler aufgetreten!");
    QString path = document->filepath();
    // A new document has no file to test yet. For an existing one write access is needed, because
    // later synchronisations replace the local file.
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
        const int saved = document->saveDocument(QString());
        // A result of 2 gets a message here; other failures end the attempt without one. The
        // migrated mark is put back, so that the next save asks about the file format again.
        if (saved != 0) {
            if (saved == 2)
                MessageBox::critical(this, tr("Fehler"), saveFailed, QMessageBox::Ok);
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
        // The path is read again, because saving gave the new document its file. The name check,
        // the copy and the list entry below all work with this path.
        path = document->filepath();
        addRecentFile(path);
    }

    if (path.isEmpty()) {
        MessageBox::critical(this, tr("Fehler"), tr("Die Dokument-Datei wurde nicht gefunden!"), QMessageBox::Ok);
        return false;
    }
    if (isSyncFile(path)) {
        MessageBox::information(this, title, tr("Synchronisation ist für dieses Dokument bereits eingeschaltet."),
                                QMessageBox::Ok);
        return true;
    }

    QString dropboxFolder;
    if (getDropboxFolder(dropboxFolder) != 0)
        return false;
    const QString appFolder = appFolderIn(dropboxFolder);
    // Only a missing app folder leads to the authorization. Where the folder exists already, the
    // step is skipped and no connection to Dropbox is needed.
    if (!QFileInfo(appFolder).isDir() && !authorizeDropbox(QDir(appFolder)))
        return false;

    const QString nativePath = QDir::toNativeSeparators(path);
    const QString name = QFileInfo(path).fileName();
    const QString dropboxCopy = QDir::toNativeSeparators(appFolder + QLatin1Char('/') + name);
    // A file of that name in the app folder must not be overwritten, since it may belong to
    // another document or another computer. The list tells which message fits: an entry of the
    // same name points to the user's own other document, none to a foreign source.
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
    if (documentModified
        && MessageBox::question(this, tr("Dokument geändert"),
                                tr("Das Dokument wurde geändert. Möchten Sie die Änderungen speichern?"),
                                QMessageBox::Save | QMessageBox::Cancel)
               == QMessageBox::Save) {
        // Edits still open in the entry form are to be submitted before the save, or the saved
        // file and its Dropbox copy would lack them. If this is refused, the whole step ends with
        // nothing copied or listed.
        if (!ui.widgetEntry->actionAskForSubmit())
            return false;
        RunningNotice notice(this, large, tr("Das Dokument wird gespeichert."));
        const int saved = document->saveDocument(QString());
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
    // The document object itself copies its file, instead of FileCopy as elsewhere, because it is
    // open at this moment.
    if (!document->copyFileTo(dropboxCopy, &reason)) {
        progress.fail(this, 0,
                      tr("Kopieren des Dokuments %1 in den Ordner\n %2\n fehlgeschlagen.\n\n")
                              .arg(name, QDir::toNativeSeparators(appFolder))
                          + fileErrorText(QFile::CopyError, reason));
        return false;
    }
    progress.finish();
    // Added only after the copy succeeded, with the local file's time as the shared state. Any
    // later save gives the file another time and so counts as a change to be sent.
    addSyncFile(path, QFileInfo(path).lastModified());
    QString text = tr("Das Dokument wird jetzt im Hintergrund von der Dropbox-Software hochgeladen.\n");
    if (large)
        text += tr("Dieser Vorgang kann mehrere Minuten dauern (Dateigröße: %1 MB)\n")
                    .arg(QFileInfo(dropboxCopy).size() / CopyBytesPerMegabyte);
    text += tr("Anschließend steht das Dokument zur Bearbeitung auf dem Mobilgerät zur Verfügung.\n");
    MessageBox::information(this, title, text, QMessageBox::Ok);
    return true;
}

// Switches the synchronisation off for the open document. False means that it stays on, because
// the user cancelled or a step failed. If the Dropbox copy is newer, the user's edits and the
// other device's are sorted out first, since the copy is deleted at the end.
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
    // A missing app folder or Dropbox copy does not prevent switching off. There is then nothing
    // to take over or delete, so only the list entry is removed after a question.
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
        // Without unsaved edits the newer Dropbox copy is taken over without a question. With
        // them, button 0 drops the edits and takes the copy, button 1 keeps the document and
        // leaves takeOver false, and any other answer stops.
        bool takeOver = true;
        if (documentModified) {
            const int answer = askWithButtons(
                QMessageBox::Critical, tr("Dropbox Konflikt"),
                tr("Sie haben Änderungen am Dokument vorgenommen, obwohl Änderungen vom Mobilgerät zur "
                   "Synchronisation anstehen.\n\nVorgang fortsetzen?"),
                {{tr("aktuelle Änderungen verwerfen"), QMessageBox::YesRole},
                 {tr("Änderungen des Mobilgeräts verwerfen"), QMessageBox::NoRole},
                 {tr("Abbrechen"), QMessageBox::RejectRole}});
            if (answer != 0 && answer != 1)
                return false;
            takeOver = answer == 0;
            // Saving now is offered only when the user's own version stays. Declining leaves the
            // edits unsaved in the open document and goes on with switching off.
            if (!takeOver
                && askWithButtons(QMessageBox::Question, tr("Dokument geändert"),
                                  tr("Möchten Sie die Änderungen jetzt speichern?"),
                                  {{tr("Änderungen jetzt speichern"), QMessageBox::YesRole},
                                   {tr("Änderungen später speichern"), QMessageBox::NoRole}})
                       == 0) {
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
        // After the takeover the local file holds the Dropbox content, so false is passed and no
        // further backup is made. If the takeover fails, the && keeps finishDisablingSync from
        // deleting the copy, and the synchronisation stays on.
        if (takeOver)
            return takeOverDropboxCopy(path, dropboxCopy, lastSyncDate(path))
                   && finishDisablingSync(path, dropboxCopy, false);
    }
    return finishDisablingSync(path, dropboxCopy, true);
}

// Replaces the open document's file by the Dropbox copy and opens it again. On false the Dropbox
// copy still exists and the document stays in the list.
bool VLXMainWindow::takeOverDropboxCopy(const QString &path, const QString &dropboxCopy, const QDateTime &lastSync)
{
    const QString notDisabled =
        tr("Die Synchronisation über Dropbox konnte für das Dokument\n%1\nnicht ausgeschaltet werden.\n")
            .arg(QDir::toNativeSeparators(path));
    // Local changes since the last synchronisation keep a backup, also when saves keep none.
    const bool backupsKept = QSettings().value(QLatin1String(backupCountSettingsKey), 5).toInt() > 0;
    QString reason;
    // With a backup count above zero, copyDocumentWithBackups makes the backup itself. With none,
    // one is made here, but only if the local time differs from the recorded one; an unchanged
    // file holds nothing that was not synchronised before.
    if (!backupsKept && QFileInfo(path).lastModified() != lastSync && !ProjectBackups::rotate(path, 1, &reason)) {
        MessageBox::critical(this, tr("Dateifehler"),
                             tr("Erstellen der Backup-Datei\n%1\n fehlgeschlagen.\n\n")
                                     .arg(QDir::toNativeSeparators(ProjectBackups::fileName(path, 0)))
                                 + fileErrorText(QFile::CopyError, reason),
                             QMessageBox::Ok);
        return false;
    }
    // The document has to be closed before the copy, because documentInUse reports the file this
    // window has open and copyDocumentWithBackups would refuse to replace it. Unsaved edits have
    // been given up by the user at this point.
    if (!closeDocument(false)) {
        MessageBox::critical(this, tr("Dropbox Synchronisation"),
                             tr("Fehler beim Schließen des Dokuments.\n") + notDisabled, QMessageBox::Ok);
        return false;
    }
    // A copy that was not taken leaves the local file as it was, which opens again.
    if (copyDocumentWithBackups(dropboxCopy, path) != 0) {
        document->openDocument(path);
        return false;
    }
    if (!document->openDocument(path)) {
        MessageBox::critical(this, tr("Fehler"), tr("Beim Öffnen des Dokuments ist ein Fehler aufgetreten!\n") + notDisabled,
                             QMessageBox::Ok);
        return false;
    }
    return true;
}

// Last part of switching off, in a fixed order: back up the Dropbox copy, delete it, remove the
// entry, tell the user. A failed backup stops before anything is deleted or removed.
bool VLXMainWindow::finishDisablingSync(const QString &path, const QString &dropboxCopy, bool backUpChangedCopy)
{
    // A Dropbox copy changed since the last synchronisation holds the other device's edits: they are kept.
    QString note;
    // The test is for any difference, so a copy that went back to an older time is backed up as
    // well. It has to run while the entry still exists, since lastSyncDate finds nothing after
    // removeSyncFile.
    if (backUpChangedCopy && QFileInfo(dropboxCopy).lastModified() != lastSyncDate(path)) {
        const QString backup = dropboxBackupFileName(QFileInfo(path).absolutePath(), QFileInfo(path).fileName());
        QString reason;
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
    const bool deleted = QFile::remove(dropboxCopy);
    restoreCursor();
    // A copy that cannot be deleted does not keep the synchronisation on. The user has to remove
    // it by hand; while it lies there, enableDropboxSync refuses a document of that name.
    if (!deleted)
        MessageBox::critical(this, tr("Dropbox Fehler"),
                             tr("Die Datei\n%1\nkonnte nicht gelöscht werden.\nSie müssen die Datei manuell löschen.")
                                 .arg(dropboxCopy),
                             QMessageBox::Ok);
    removeSyncFile(path);
    showSyncSwitchedOff(this, note);
    return true;
}

// Used when there is no Dropbox copy to save or delete. The text passed in explains what is
// missing and ends with the question; only the first button removes the entry.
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

// The reverse of enableDropboxSync: a document that so far exists only in Dropbox is copied into a
// local folder, listed, and opened if the user wishes. Each cancelled dialog returns before the
// copy, so nothing has been changed by then.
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
    // Runs until the target is free, the user agrees to replace it or gives up. Choosing another
    // folder computes the target anew and tests it again. Leaving the loop with replace unset
    // means that no file of that name existed.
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

    const QString nativeFolder = QDir::toNativeSeparators(folder);
    const QString copyFailed =
        tr("Kopieren des Dokuments %1 in den Ordner\n %2\n fehlgeschlagen.\n\n").arg(name, nativeFolder);
    DropboxCopyProgress progress(this, isLargeDocument(source),
                                 tr("Das Dokument %1 wird in den Ordner\n %2\n kopiert.").arg(name, nativeFolder));
    // These two checks are needed only when a local file would be lost. Into a free place the copy
    // can go unchecked, since there is no good local file that a damaged one could push out.
    if (replace && documentInUse(target)) {
        progress.fail(this, 0, copyFailed + tr("Das Dokument ist momentan zur Bearbeitung geöffnet."), tr("Fehler"));
        return;
    }
    if (replace && isDamagedCopy(source)) {
        progress.fail(this, 0, damagedCopyText(source, target), tr("Dropbox Fehler"));
        return;
    }
    // A replaced file gives way only to a whole copy; no backup is kept of it.
    QString reason;
    // The plain copy is used for a free target, the replacing one only after the user has agreed
    // to it.
    if (!(replace ? FileCopy::replace(source, target, &reason) : FileCopy::copy(source, target, &reason))) {
        progress.fail(this, 0, copyFailed + fileErrorText(QFile::CopyError, reason));
        return;
    }
    progress.finish();
    // The shared time recorded is that of the Dropbox file, whereas enableDropboxSync takes it
    // from the local one. The entry is made before the question about opening, so the document is
    // synchronised even if the user does not open it now.
    addSyncFile(target, QFileInfo(source).lastModified());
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
    const int opened = openDocument(target, true, false);
    if (opened == 2)
        newDocument();
    else if (opened == 0)
        addRecentFile(target);
}

// An empty list gets a message instead of an empty dialog. Otherwise the dialog is given this
// window, as it works on the list through it.
void VLXMainWindow::showSyncFileList()
{
    if (syncFiles.isEmpty()) {
        MessageBox::information(this, tr("Dropbox Synchronisation"),
                                tr("Die Synchronisation über Dropbox ist für keine Datei eingeschaltet."),
                                QMessageBox::Ok);
        return;
    }
    VLXSyncListDialog dialog(this);
    dialog.setMainWindow(this);
    ModalDialog::exec(&dialog);
}

void VLXMainWindow::on_actionStartDropboxSync_triggered()
{
    // The actions change only after success. Since enableDropboxSync also returns true for a
    // document that is already listed, a menu that was out of step is put right here.
    if (enableDropboxSync())
        setDropboxSyncActions(true);
}

void VLXMainWindow::on_actionStopDropboxSync_triggered()
{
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

void VLXMainWindow::on_actionDropboxSyncShortHelpMobile_triggered()
{
    showSyncShortHelp(shortHelpMobile());
}

void VLXMainWindow::on_actionDropboxSyncShortHelpNotebook_triggered()
{
    showSyncShortHelp(shortHelpNotebook());
}

void VLXMainWindow::showSyncShortHelp(const QString &text)
{
    VLXSyncShortHelpDialog dialog(this);
    dialog.setWindowTitle(tr("Kurzanleitung Dropbox Synchronisation"));
    dialog.setText(text);
    ModalDialog::exec(&dialog);
}

// Exactly one of the two actions is enabled at a time, so the menu shows whether the open document
// is synchronised. This changes only the menu; the list of files is not touched.
void VLXMainWindow::setDropboxSyncActions(bool synchronised)
{
    ui.actionStartDropboxSync->setEnabled(!synchronised);
    ui.actionStopDropboxSync->setEnabled(synchronised);
}
