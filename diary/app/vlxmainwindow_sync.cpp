// The main window's Dropbox ground: finding the Dropbox folder, the list of synchronised files, the copies
// between a local file and its Dropbox copy, and the exchange of the suggestion lists through the app folder.

#include "diary/app/vlxmainwindow.h"

#include "diary/document/completerlists.h"
#include "diary/document/helpers.h"
#include "diary/document/projectbackups.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/sync/base64decoder.h"
#include "diary/sync/completerexchange.h"
#include "diary/sync/xmlsettingsformat.h"
#include "platform/dropbox/dropboxclient.h"
#include "platform/files/filecopy.h"
#include "platform/files/filelocks.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <memory>

using platform::dropbox::DropboxClient;
using platform::files::FileCopy;
using platform::files::FileLocks;
using platform::ui::CustomButton;
using platform::ui::MessageBox;
using platform::ui::MessageRequest;

namespace {

const char SyncFileListGroup[] = "syncFileList";
const char SyncFilesArray[] = "syncFiles";
const char FilePathKey[] = "filePath";
const char LastSyncKey[] = "lastSync";
const char ChosenDropboxFolderKey[] = "dropbox/folder";
const char LastCompleterSyncKey[] = "syncCompleter/lastSyncCompleter";
const char CompleterExchangeOrganization[] = "Completer";
const char CompleterExchangeFileName[] = "Completer.xml";
const char DropboxSite[] = "https://www.dropbox.com";
// The Dropbox client's host.db holds a path, which never comes near this.
const int HostDbFolderBufferSize = 4096;
// Sizes divided by this, rounded down, above LargeCopyMegabytes get a box while they are copied.
const qint64 CopyBytesPerMegabyte = 1000000;
const qint64 LargeCopyMegabytes = 10;

QString completerExchangeFile(const QString &appFolder)
{
    return QDir::toNativeSeparators(appFolder + QLatin1Char('/') + QLatin1String(CompleterExchangeFileName));
}

// The exchange file as settings; read when made.
std::unique_ptr<QSettings> openCompleterExchangeFile(const QString &appFolder)
{
    const QSettings::Format format = xmlSettingsFormat();
    QSettings::setPath(format, QSettings::UserScope, appFolder);
    return std::make_unique<QSettings>(format, QSettings::UserScope, QLatin1String(CompleterExchangeOrganization),
                                       QString());
}

// "Fehler <code>" and the reason on the next line, as the copy boxes end.
QString fileErrorText(int code, const QString &reason)
{
    return VLXMainWindow::tr("Fehler ") + QString::number(code) + QLatin1Char('\n') + reason;
}

// The wait cursor and, for a large source, a box without buttons while a document is copied.
class DropboxCopyProgress
{
public:
    DropboxCopyProgress(QWidget *parent, const QString &source, const QString &text)
    {
        setWaitCursor();
        if (QFileInfo(source).size() / CopyBytesPerMegabyte > LargeCopyMegabytes) {
            MessageRequest request;
            request.parent = parent;
            request.title = VLXMainWindow::tr("Dropbox Synchronisation");
            request.text = text;
            request.buttons = QMessageBox::NoButton;
            m_notice.reset(MessageBox::notice(request));
            processEvents();
        }
    }
    ~DropboxCopyProgress() { finish(); }
    DropboxCopyProgress(const DropboxCopyProgress &) = delete;
    DropboxCopyProgress &operator=(const DropboxCopyProgress &) = delete;

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        restoreCursor();
        if (m_notice) {
            m_notice.reset();
            processEvents();
        }
    }

    // Ends the copy with the critical box; returns result.
    int fail(QWidget *parent, int result, const QString &text)
    {
        finish();
        MessageBox::critical(parent, VLXMainWindow::tr("Dateifehler"), text, QMessageBox::Ok);
        return result;
    }

private:
    std::unique_ptr<QWidget> m_notice;
    bool m_finished = false;
};

} // namespace

bool VLXMainWindow::dropboxHostDbPath(QString &path)
{
    return DropboxClient::hostDbPath(path);
}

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
    file.readLine();
    const QByteArray line = file.readLine();
    file.close();
    char decoded[HostDbFolderBufferSize];
    decodeBase64(line, decoded, HostDbFolderBufferSize);
    folder = QString::fromLocal8Bit(decoded);
    return QFileInfo(folder).isDir() ? 0 : 2;
}

int VLXMainWindow::getDropboxFolder(QString &folder)
{
    const int found = readDropboxFolderFromHostDb(folder);
    if (found == 0)
        return 0;
    // Without a usable host.db, the folder the user chose last time stands in for it.
    QSettings settings;
    const QString chosen = settings.value(QLatin1String(ChosenDropboxFolderKey)).toString();
    bool notFound = found == 1 || folder.isEmpty();
    if (!chosen.isEmpty()) {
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
        if (!folder.isEmpty()) {
            settings.setValue(QLatin1String(ChosenDropboxFolderKey), folder);
            return 0;
        }
    }
    if (!syncFiles.isEmpty())
        offerDisableSync(true);
    return 1;
}

QString VLXMainWindow::appFolderIn(const QString &dropboxFolder)
{
    return QDir::toNativeSeparators(dropboxFolder + QLatin1Char('/') + QLatin1String(DropboxAppFolder));
}

bool VLXMainWindow::dropboxAppFolder(QString &appFolder)
{
    QString dropboxFolder;
    if (getDropboxFolder(dropboxFolder) != 0)
        return false;
    appFolder = appFolderIn(dropboxFolder);
    return true;
}

void VLXMainWindow::loadSyncFileList()
{
    syncFiles.clear();
    QSettings settings;
    settings.beginGroup(QLatin1String(SyncFileListGroup));
    const int count = settings.beginReadArray(QLatin1String(SyncFilesArray));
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

QDateTime VLXMainWindow::lastSyncDate(const QString &path) const
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    for (const SyncFile &file : syncFiles) {
        if (file.filePath == absolutePath)
            return file.lastSync;
    }
    return QDateTime();
}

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

void VLXMainWindow::removeSyncEntries(const QString &absolutePath)
{
    syncFiles.erase(std::remove_if(syncFiles.begin(), syncFiles.end(),
                                   [&absolutePath](const SyncFile &file) { return file.filePath == absolutePath; }),
                    syncFiles.end());
}

void VLXMainWindow::addSyncFile(const QString &path, const QDateTime &lastSync)
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    removeSyncEntries(absolutePath);
    syncFiles.prepend({absolutePath, lastSync});
    saveSyncFileList();
    if (syncFiles.size() == 1)
        exportCompleterTextsIfMissing();
    updateSyncFileMenu();
}

void VLXMainWindow::removeSyncFile(const QString &path)
{
    removeSyncEntries(QFileInfo(path).absoluteFilePath());
    saveSyncFileList();
    if (syncFiles.isEmpty())
        removeCompleterExchangeFile();
    updateSyncFileMenu();
}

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
    syncFiles.clear();
    saveSyncFileList();
    removeCompleterExchangeFile();
    updateSyncFileMenu();
}

int VLXMainWindow::syncFileCount() const
{
    return syncFiles.size();
}

QString VLXMainWindow::findSyncFileByName(const QString &name) const
{
    for (const SyncFile &file : syncFiles) {
        if (QFileInfo(file.filePath).fileName() == name)
            return file.filePath;
    }
    return QString();
}

QString VLXMainWindow::dropboxBackupFileName(const QString &folder, const QString &fileName)
{
    const QString extension = QStringLiteral(".wl2");
    const QString base = QString(fileName).remove(extension) + QLatin1String(".dropbox_backup");
    const auto inFolder = [&folder](const QString &name) {
        return QDir::toNativeSeparators(folder + QLatin1Char('/') + name);
    };
    QString candidate = inFolder(base + extension);
    for (int number = 1; QFileInfo::exists(candidate); ++number) {
        const QString pattern = number <= 9 ? QStringLiteral("%1.0%2%3") : QStringLiteral("%1.%2%3");
        candidate = inFolder(pattern.arg(base, QString::number(number), extension));
    }
    return candidate;
}

int VLXMainWindow::copyDocumentToDropbox(const QString &source, const QString &target)
{
    const QString name = QFileInfo(source).fileName();
    const QString nativeTarget = QDir::toNativeSeparators(target);
    DropboxCopyProgress progress(this, source,
                                 tr("Das Dokument %1 wird in den Dropbox Ordner\n%2\nkopiert.").arg(name, nativeTarget));
    // The copy replaces the Dropbox copy only once it is whole, so a failed copy leaves the old one.
    QString reason;
    if (!FileCopy::replace(source, target, &reason))
        return progress.fail(this, 2,
                             tr("Kopieren des Dokuments %1 in den Dropbox Ordner\n%2\nfehlgeschlagen.\n\n")
                                     .arg(name, nativeTarget)
                                 + fileErrorText(QFile::CopyError, reason));
    updateLastSync(source);
    return 0;
}

int VLXMainWindow::copyDocumentWithBackups(const QString &source, const QString &target)
{
    const QString name = QFileInfo(source).fileName();
    const QString nativeTarget = QDir::toNativeSeparators(target);
    const QString copyFailed =
        tr("Kopieren des Dokuments %1 in den Ordner\n%2\nfehlgeschlagen.\n\n").arg(name, nativeTarget);
    DropboxCopyProgress progress(this, source,
                                 tr("Das Dokument %1 wird in den Ordner\n%2\nkopiert.").arg(name, nativeTarget));

    // Linux deletes open files, so the working copy's deletion cannot tell whether someone edits target:
    // this window's document, or another process's, which holds a lock on its working copy.
    const QString workingCopy = target + QLatin1String(WorkingCopySuffix);
    const QString canonicalTarget = QFileInfo(target).canonicalFilePath();
    const bool openHere = !canonicalTarget.isEmpty() && document && document->state_valid()
                          && canonicalTarget == QFileInfo(document->filepath()).canonicalFilePath();
    if (openHere || FileLocks::lockedByOtherProcess(workingCopy)
        || (QFileInfo::exists(workingCopy) && !QFile::remove(workingCopy)))
        return progress.fail(this, 1, copyFailed + tr("Die Zieldatei ist momentan zur Bearbeitung geöffnet."));

    const int backups = QSettings().value(QLatin1String(backupCountSettingsKey), 5).toInt();
    if (backups > 0) {
        QFile oldest(ProjectBackups::fileName(target, backups - 1));
        if (oldest.exists() && !oldest.remove())
            return progress.fail(this, 2,
                                 tr("Löschen der Backup-Datei\n%1\n fehlgeschlagen.\n\n")
                                         .arg(QDir::toNativeSeparators(oldest.fileName()))
                                     + fileErrorText(oldest.error(), oldest.errorString()));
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
    updateLastSync(target);
    return 0;
}

int VLXMainWindow::synchronizeFile(const QString &, const QString &)
{
    return 0;
}

void VLXMainWindow::syncAllFiles()
{
}

QStringList VLXMainWindow::filesWithNewerDropboxVersion()
{
    QStringList newer;
    for (const SyncFile &file : qAsConst(syncFiles)) {
        const QFileInfo local(file.filePath);
        QString dropboxFolder;
        if (!local.exists() || !file.lastSync.isValid() || getDropboxFolder(dropboxFolder) != 0)
            continue;
        const QFileInfo dropboxCopy(appFolderIn(dropboxFolder) + QLatin1Char('/') + local.fileName());
        if (!dropboxCopy.exists())
            continue;
        if (local.lastModified() != file.lastSync || dropboxCopy.lastModified() != file.lastSync)
            newer << file.filePath;
    }
    return newer;
}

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
        file->sync();
        // The file is now ours and whole; an error of reading its former content no longer stands.
        if (file->status() == QSettings::NoError)
            xmlSettingsReadError.clear();
    }
    setLastCompleterSync(QFileInfo(completerExchangeFile(appFolder)).lastModified());
    return true;
}

QDateTime VLXMainWindow::lastCompleterSync() const
{
    return QSettings().value(QLatin1String(LastCompleterSyncKey)).toDateTime();
}

void VLXMainWindow::setLastCompleterSync(const QDateTime &time)
{
    QSettings().setValue(QLatin1String(LastCompleterSyncKey), time);
}

bool VLXMainWindow::exportCompleterTextsIfMissing()
{
    QString appFolder;
    if (!dropboxAppFolder(appFolder) || !QDir(appFolder).exists()
        || QFileInfo::exists(completerExchangeFile(appFolder)))
        return false;
    return exportCompleterTexts(appFolder);
}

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
}

bool VLXMainWindow::enableDropboxSync()
{
    return false;
}

bool VLXMainWindow::disableDropboxSync()
{
    return false;
}

void VLXMainWindow::on_actionStartDropboxSync_triggered()
{
    if (enableDropboxSync())
        setDropboxSyncActions(true);
}

void VLXMainWindow::on_actionStopDropboxSync_triggered()
{
    if (disableDropboxSync())
        setDropboxSyncActions(false);
}

void VLXMainWindow::setDropboxSyncActions(bool synchronised)
{
    ui.actionStartDropboxSync->setEnabled(!synchronised);
    ui.actionStopDropboxSync->setEnabled(synchronised);
}
