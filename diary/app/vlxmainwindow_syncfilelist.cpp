// The main window's list of the files synchronised through Dropbox, kept in the settings, and the dialog that
// shows it.

#include "diary/app/vlxmainwindow.h"

#include "diary/app/vlxsynclistdialog.h"
#include "diary/document/settingsarrays.h"
#include "diary/document/sharedsettings.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modaldialog.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

using platform::ui::MessageBox;
using platform::ui::ModalDialog;

namespace {

// These names are the stored layout of the list. Loading and saving share them, and changing one
// would leave lists already stored unread.
const char SyncFileListGroup[] = "syncFileList";
const char SyncFilesArray[] = "syncFiles";
const char FilePathKey[] = "filePath";
const char LastSyncKey[] = "lastSync";

} // namespace

// Replaces the list in memory by the stored one and keeps its order. An entry without a stored
// time gets an invalid lastSync, which checkSyncConflict later answers by ending the
// synchronisation of that file.
void VLXMainWindow::loadSyncFileList()
{
    syncFiles.clear();
    const SharedSettings::Access settings;
    settings->beginGroup(QLatin1String(SyncFileListGroup));
    const int count = beginReadPresentArray(*settings, QLatin1String(SyncFilesArray));
    for (int i = 0; i < count; ++i) {
        settings->setArrayIndex(i);
        syncFiles.append({settings->value(QLatin1String(FilePathKey)).toString(),
                          settings->value(QLatin1String(LastSyncKey)).toDateTime()});
    }
    // The array was opened inside the group, so it has to be closed first.
    settings->endArray();
    settings->endGroup();
}

void VLXMainWindow::saveSyncFileList()
{
    QSettings settings;
    // Writing an array does not delete surplus old entries. If three files were stored and two are
    // left, the keys of the third would stay behind without this.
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

// Compares absolute paths character by character, which works because addSyncFile stores them in
// that form. Symbolic links are not resolved, so a file reached through another path counts as a
// different one.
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

// Gives an invalid time both for a file that is not listed and for an entry without a date, so
// callers have to test isValid().
QDateTime VLXMainWindow::lastSyncDate(const QString &path) const
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    for (const SyncFile &file : syncFiles) {
        if (file.filePath == absolutePath)
            return file.lastSync;
    }
    return QDateTime();
}

// Records the file's own modification time, not the current time. synchronizeFile relies on this:
// as long as both are equal, the local file is unchanged since the last synchronisation. For a
// file that is not listed nothing is written and the result is false.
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

// Changes only the list in memory; the callers save it and update the menu. The path must already
// be absolute.
void VLXMainWindow::removeSyncEntries(const QString &absolutePath)
{
    syncFiles.erase(std::remove_if(syncFiles.begin(), syncFiles.end(),
                                   [&absolutePath](const SyncFile &file) { return file.filePath == absolutePath; }),
                    syncFiles.end());
}

// Removing an older entry first keeps one entry per path, and the new one goes to the front.
// Adding C to A, B, C gives C, A, B.
void VLXMainWindow::addSyncFile(const QString &path, const QDateTime &lastSync)
{
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    removeSyncEntries(absolutePath);
    syncFiles.prepend({absolutePath, lastSync});
    saveSyncFileList();
    // The completer exchange file goes with the list: it is provided when the list holds its only
    // entry and removed by removeSyncFile or offerDisableSync when the list becomes empty.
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

// With ask set, the user sees the affected files and may refuse; without it the list is emptied at
// once. Only the list and the exchange file go, the documents and their Dropbox copies are not
// touched here.
void VLXMainWindow::offerDisableSync(bool ask)
{
    if (ask) {
        QString text = tr("Für folgende Dokumente ist die Synchronisation über Dropbox eingeschaltet:\n");
        for (const SyncFile &file : qAsConst(syncFiles))
            text += QDir::toNativeSeparators(file.filePath) + QLatin1Char('\n');
        text += QLatin1String("\n\n") + tr("Synchronisation über Dropbox für diese Dokumente jetzt ausschalten?");
        // The result is the position of the chosen button, counted from 0. Anything but the first
        // button leaves the list as it is.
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

// Returns a copy, so syncAllFiles and filesWithNewerDropboxVersion can walk through it
// independently of changes to the list.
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

// Compares file names without their folders. If several entries share the name, the first wins,
// which is the one added last; without a match the result is empty.
QString VLXMainWindow::findSyncFileByName(const QString &name) const
{
    for (const SyncFile &file : syncFiles) {
        if (QFileInfo(file.filePath).fileName() == name)
            return file.filePath;
    }
    return QString();
}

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
