// The main window's suggestion lists: their exchange through "Completer.xml" in the Dropbox app folder, and the
// lists the completers and table columns are given.

#include "diary/app/vlxmainwindow.h"

#include "diary/document/completerlists.h"
#include "diary/document/vlxdocument.h"
#include "diary/document/vlxsqltablemodel.h"
#include "diary/editor/vlxcompleter.h"
#include "diary/sync/completercolumns.h"
#include "diary/sync/completerexchange.h"
#include "diary/sync/xmlsettingsformat.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <memory>

using platform::ui::MessageBox;

namespace {

// Holds the exchange file's own modification time as of the last import or export, not the time of
// day the exchange ran.
const char LastCompleterSyncKey[] = "syncCompleter/lastSyncCompleter";
// Given no application name, QSettings names its file after the organisation, so this must stay
// the stem of the file name below; otherwise the time checks would look at another file than the
// one read and written.
const char CompleterExchangeOrganization[] = "Completer";
const char CompleterExchangeFileName[] = "Completer.xml";

QString completerExchangeFile(const QString &appFolder)
{
    return QDir::toNativeSeparators(appFolder + QLatin1Char('/') + QLatin1String(CompleterExchangeFileName));
}

// The exchange file as settings; read when made.
std::unique_ptr<QSettings> openCompleterExchangeFile(const QString &appFolder)
{
    const QSettings::Format format = xmlSettingsFormat();
    // The path applies to settings objects made afterwards, so it has to be set before the one
    // below is constructed.
    QSettings::setPath(format, QSettings::UserScope, appFolder);
    return std::make_unique<QSettings>(format, QSettings::UserScope, QLatin1String(CompleterExchangeOrganization),
                                       QString());
}

} // namespace

// Chooses the direction by comparing the file's modification time with the stored one. With 10:00
// stored and a file of 10:05, the lists are imported, then exported, and the export stores the
// file's new time; at the next call the times are equal and completerListsModified decides.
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
    // The import comes first, and its failure stops the export, so a file that could not be read
    // is not overwritten here and the modified flag stays set.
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
        // Checked before anything reaches the local settings. Returning here also leaves the
        // stored time alone, so the file still counts as newer and the next synchronisation tries
        // it again.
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
        // Writes now, so that the status below tells about this write. The block then ends both
        // settings objects before the file's time is read; a time taken earlier would make our own
        // export look like a newer file and have it imported again.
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
    // A missing key gives an invalid time, which syncCompleterTexts takes as never having
    // exchanged.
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
    // Leaves completerListsModified as it is, so lists marked as modified go out once more with
    // the next synchronisation.
    return exportCompleterTexts(appFolder);
}

bool VLXMainWindow::removeCompleterExchangeFile()
{
    QString appFolder;
    if (!dropboxAppFolder(appFolder) || !QFile::remove(completerExchangeFile(appFolder)))
        return false;
    // Reached when the file was really removed. Without a stored time, an exchange file that
    // appears later is imported before this installation exports over it.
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
    const QList<VLXCompleter *> completers = findChildren<VLXCompleter *>();
    for (VLXCompleter *completer : completers) {
        completer->reload(settings);
        if (!completer->hasStoredTableId())
            completer->save(settings);
    }
    // Every report table names lists, also those of pages not shown yet: the report's models are all made.
    if (document && document->state_valid() && document->latestEntryModelsId() != -1)
        document->createEntryModels(document->latestEntryModelsId());
    // Searched after createEntryModels, so that models made there can be found too.
    const QList<VLXSqlTableModel *> models = findChildren<VLXSqlTableModel *>();
    for (VLXSqlTableModel *model : models) {
        const CompleterColumns columns = CompleterColumns::ofCategory(model->categoryNumber());
        for (const QString &column : columns.columns)
            addColumnCompleter(settings, columns.registerIndex, model, column);
    }
}

// Gives a column's list its table and column numbers where either is still -1. A list with table 3
// and column -1 gets both set anew; one with table 3 and column 0 is left untouched.
void VLXMainWindow::addColumnCompleter(QSettings &settings, int registerIndex, VLXSqlTableModel *model,
                                       const QString &columnName)
{
    const int column = model->fieldIndex(columnName);
    // A model not yet given its table has no columns to name a list.
    if (column < 0)
        return;
    // The displayed header text is part of what the list is looked up by, so a changed header
    // leads to a different list.
    const QString field = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    CompleterList list = readCompleterList(settings, model->objectName(), field, registerIndex);
    if (list.tableId != -1 && list.columnId != -1)
        return;
    list.tableId = model->categoryNumber();
    list.columnId = column;
    storeCompleterList(settings, list);
}
