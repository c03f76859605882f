#include "diary/document/vlxfiledialog.h"

#include "platform/ui/filedialog.h"

#include <QFileInfo>
#include <QSettings>

using platform::ui::FileAnswer;
using platform::ui::FileDialog;
using platform::ui::FileDialogKind;
using platform::ui::FileRequest;

namespace VLXFileDialog {

namespace {

const char GroupName[] = "fileDialogPaths";

// The settings key of purpose; empty for a purpose that remembers nothing.
QString keyOf(int purpose)
{
    switch (purpose) {
    case DBOpen: return QStringLiteral("DBOpenPath");
    case DBSave: return QStringLiteral("DBSavePath");
    case DocumentAdd: return QStringLiteral("documentAddPath");
    case ImportExport: return QStringLiteral("importExportPath");
    case ImageAdd: return QStringLiteral("imageAddPath");
    case ImageAddDirectory: return QStringLiteral("imageAddDirectoryPath");
    case MasterDataExport: return QStringLiteral("masterDataExportPath");
    default: return QString();
    }
}

// A null file name starts in the remembered folder; any other is placed in it unless it is absolute.
QString startLocation(const QString &fileName, int purpose)
{
    const QDir dir = lastDirectory(purpose);
    return fileName.isNull() ? dir.absolutePath() : dir.absoluteFilePath(fileName);
}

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
    if (selectedFilter && !answer.paths.isEmpty())
        *selectedFilter = answer.selectedFilter;
    return answer;
}

} // namespace

QDir lastDirectory(int purpose)
{
    QSettings settings;
    const QString fallback = settings.contains(QStringLiteral("currentDirectory"))
        ? settings.value(QStringLiteral("currentDirectory")).toString()
        : QDir::homePath();
    const QString key = keyOf(purpose);
    settings.beginGroup(QLatin1String(GroupName));
    const QString folder = key.isEmpty() ? fallback : settings.value(key, fallback).toString();
    return QDir(QDir::toNativeSeparators(folder));
}

void setLastDirectory(const QString &path, int purpose)
{
    const QString key = keyOf(purpose);
    if (path.isEmpty() || key.isEmpty())
        return;
    // A chosen folder of photos is remembered itself, not its parent.
    const QFileInfo chosen(path);
    const QString folder = purpose == ImageAddDirectory ? chosen.absoluteFilePath() : chosen.absolutePath();
    QSettings settings;
    settings.beginGroup(QLatin1String(GroupName));
    settings.setValue(key, folder);
}

QString getExistingDirectory(QWidget *parent, const QString &caption, QFileDialog::Options options, int purpose)
{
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

} // namespace VLXFileDialog
