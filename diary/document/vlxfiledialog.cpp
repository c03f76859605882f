/*
 * Shows the file dialogs and keeps a start folder for each purpose between calls. A dialog
 * function works out where to start, sends one request through ask, and gives the chosen path to
 * setLastDirectory before returning it; the next dialog of that purpose reads it back through
 * lastDirectory. A cancelled dialog yields an empty path, which travels the same way and leaves
 * the remembered folder alone. confirmOverwrite stands apart and touches no settings.
 */
#include "diary/document/vlxfiledialog.h"

#include "diary/document/deferredsettings.h"
#include "platform/ui/filedialog.h"
#include "platform/ui/messagebox.h"

#include <QCoreApplication>

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

using platform::ui::FileAnswer;
using platform::ui::FileDialog;
using platform::ui::FileDialogKind;
using platform::ui::FileRequest;
using platform::ui::MessageBox;

namespace VLXFileDialog {

namespace {

// QSettings takes the slash that keyOf adds after this name as the group separator, so a full key
// reads "fileDialogPaths/DBOpenPath".
const char GroupName[] = "fileDialogPaths";

// The settings key of purpose's folder; empty for a purpose that remembers nothing.
QString keyOf(int purpose)
{
    const auto inGroup = [](const char *name) {
        return QLatin1String(GroupName) + QLatin1Char('/') + QLatin1String(name);
    };
    // The names are keys in the users' stored settings: renaming one loses the folder remembered
    // under it.
    switch (purpose) {
    case DBOpen: return inGroup("DBOpenPath");
    case DBSave: return inGroup("DBSavePath");
    case DocumentAdd: return inGroup("documentAddPath");
    case ImportExport: return inGroup("importExportPath");
    case ImageAdd: return inGroup("imageAddPath");
    case ImageAddDirectory: return inGroup("imageAddDirectoryPath");
    case MasterDataExport: return inGroup("masterDataExportPath");
    // Both lastDirectory and setLastDirectory test for this empty key, so a number outside the
    // enum is harmless to the settings.
    default: return QString();
    }
}

// A null file name starts in the remembered folder; any other is placed in it unless it is absolute.
QString startLocation(const QString &fileName, int purpose)
{
    const QDir dir = lastDirectory(purpose);
    // With /home/u/docs remembered, "a.xml" becomes /home/u/docs/a.xml, while /tmp/a.xml stays as
    // it is.
    return fileName.isNull() ? dir.absolutePath() : dir.absoluteFilePath(fileName);
}

// selectedFilter works both ways: it preselects a filter and receives the user's choice. It may be
// null when the caller has no interest in it.
FileAnswer ask(FileDialogKind kind, QWidget *parent, const QString &caption, const QString &directory,
               const QString &filter, QString *selectedFilter, QFileDialog::Options options)
{
    FileRequest request;
    request.kind = kind;
    request.parent = parent;
    request.caption = caption;
    request.directory = directory;
    request.filter = filter;
    request.options = options;
    if (selectedFilter)
        request.selectedFilter = *selectedFilter;
    const FileAnswer answer = FileDialog::ask(request);
    // After a cancel the caller's filter keeps its old value.
    if (selectedFilter && !answer.paths.isEmpty())
        *selectedFilter = answer.selectedFilter;
    return answer;
}

} // namespace

QDir lastDirectory(int purpose)
{
    QSettings settings;
    // Exchange files go where the user keeps documents, as long as that folder is there.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString home = purpose == ImportExport && QFileInfo(documents).isDir() ? documents : QDir::homePath();
    // "currentDirectory" goes before the documents folder too, so ImportExport uses that folder
    // only while the setting is absent.
    const QString fallback = settings.contains(QStringLiteral("currentDirectory"))
        ? settings.value(QStringLiteral("currentDirectory")).toString()
        : home;
    const QString key = keyOf(purpose);
    // Read through the class that setLastDirectory writes with, because a new folder reaches the
    // settings file with a delay.
    const QString folder = key.isEmpty() ? fallback : DeferredSettings::value(key, fallback).toString();
    // Whether the folder still exists is not tested here.
    return QDir(QDir::toNativeSeparators(folder));
}

void setLastDirectory(const QString &path, int purpose)
{
    const QString key = keyOf(purpose);
    if (path.isEmpty() || key.isEmpty())
        return;
    // A chosen folder of photos is remembered itself, not its parent.
    const QFileInfo chosen(path);
    // For ImageAdd, /a/b/c.jpg stores /a/b; for ImageAddDirectory, /a/photos stores /a/photos. The
    // purpose decides this, not the kind of dialog shown.
    const QString folder = purpose == ImageAddDirectory ? chosen.absoluteFilePath() : chosen.absolutePath();
    DeferredSettings::setValue(key, folder);
}

QString getExistingDirectory(QWidget *parent, const QString &caption, QFileDialog::Options options, int purpose)
{
    // value(0) on an empty list gives a null string, so a cancel needs no branch of its own.
    const QString folder = ask(FileDialogKind::Directory, parent, caption, lastDirectory(purpose).absolutePath(),
                               QString(), nullptr, options)
                               .paths.value(0);
    setLastDirectory(folder, purpose);
    return folder;
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter,
                        QString *selectedFilter, QFileDialog::Options options, int purpose)
{
    const QString path = ask(FileDialogKind::Open, parent, caption, startLocation(fileName, purpose), filter,
                             selectedFilter, options)
                             .paths.value(0);
    // The folder is remembered on the user's choice, whether or not the caller can then open the
    // file.
    setLastDirectory(path, purpose);
    return path;
}

QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &fileName,
                             const QString &filter, QString *selectedFilter, QFileDialog::Options options,
                             int purpose)
{
    const QStringList paths = ask(FileDialogKind::OpenMany, parent, caption, startLocation(fileName, purpose),
                                  filter, selectedFilter, options)
                                  .paths;
    // The first path stands for the whole selection; an empty selection changes nothing.
    setLastDirectory(paths.value(0), purpose);
    return paths;
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &fileName, const QString &filter,
                        QString *selectedFilter, QFileDialog::Options options, int purpose)
{
    const QString path = ask(FileDialogKind::Save, parent, caption, startLocation(fileName, purpose), filter,
                             selectedFilter, options)
                             .paths.value(0);
    setLastDirectory(path, purpose);
    return path;
}

bool confirmOverwrite(QWidget *parent, const QString &caption, const QString &path)
{
    // The text is translated with an explicit context, as a free function has no tr(). No is the
    // default button, and any answer other than Yes returns false.
    return MessageBox::question(parent, caption,
                                QCoreApplication::translate("VLXFileDialog",
                                                            "Die Datei %1 existiert bereits. Soll sie überschrieben "
                                                            "werden?")
                                    .arg(QDir::toNativeSeparators(path)),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace VLXFileDialog
