// The main window's list of files synchronised through the Dropbox folder, and the copies between a local
// file and its Dropbox copy. Finding the Dropbox folder and the synchronisation itself come with the
// synchronisation subsystem; until then no folder is found and the list cannot grow.

#include "diary/app/vlxmainwindow.h"

#include "diary/document/projectbackups.h"
#include "diary/document/vlxdocument.h"
#include "platform/files/filecopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using platform::files::FileCopy;

namespace {

const char SyncFileListGroup[] = "syncFileList";
const char SyncFilesArray[] = "syncFiles";
const char FilePathKey[] = "filePath";
const char LastSyncKey[] = "lastSync";

} // namespace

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

void VLXMainWindow::removeSyncFile(const QString &path)
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    for (int i = syncFiles.size() - 1; i >= 0; --i) {
        if (syncFiles.at(i).filePath == absolutePath)
            syncFiles.removeAt(i);
    }
    saveSyncFileList();
    updateSyncFileMenu();
}

int VLXMainWindow::getDropboxFolder(QString &)
{
    return 1;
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
    if (target.isEmpty() || !FileCopy::replace(source, target))
        return 2;
    updateLastSync(source);
    return 0;
}

int VLXMainWindow::copyDocumentWithBackups(const QString &source, const QString &target)
{
    // A working copy still there belongs to a document open on target, whose next save would undo the copy.
    const QString workingCopy = target + QLatin1String(".workingcopy");
    if (QFileInfo::exists(workingCopy) && !QFile::remove(workingCopy))
        return 1;
    ProjectBackups::rotate(target, QSettings().value(QLatin1String(backupCountSettingsKey), 5).toInt());
    if (!FileCopy::replace(source, target))
        return 4;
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
        const QFileInfo dropboxCopy(dropboxFolder + QLatin1Char('/') + QLatin1String(DropboxAppFolder)
                                    + QLatin1Char('/') + local.fileName());
        if (!dropboxCopy.exists())
            continue;
        if (local.lastModified() != file.lastSync || dropboxCopy.lastModified() != file.lastSync)
            newer << file.filePath;
    }
    return newer;
}

void VLXMainWindow::syncCompleterTexts()
{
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
