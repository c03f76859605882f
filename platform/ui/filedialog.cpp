#include "platform/ui/filedialog.h"

#include "platform/ui/dialogprovider.h"

namespace platform::ui {

namespace {

FileAnswer run(FileDialogKind kind, QWidget *parent, const QString &caption, const QString &directory,
               const QString &filter, QString *selectedFilter, QFileDialog::Options options = {})
{
    FileRequest request;
    request.options = options;
    request.kind = kind;
    request.parent = parent;
    request.caption = caption;
    request.directory = directory;
    request.filter = filter;
    if (selectedFilter)
        request.selectedFilter = *selectedFilter;
    FileAnswer answer = DialogProvider::current().file(request);
    if (selectedFilter && !answer.paths.isEmpty())
        *selectedFilter = answer.selectedFilter;
    return answer;
}

} // namespace

QString FileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                                    const QString &filter, QString *selectedFilter)
{
    return run(FileDialogKind::Open, parent, caption, directory, filter, selectedFilter).paths.value(0);
}

QStringList FileDialog::getOpenFileNames(QWidget *parent, const QString &caption, const QString &directory,
                                         const QString &filter, QString *selectedFilter)
{
    return run(FileDialogKind::OpenMany, parent, caption, directory, filter, selectedFilter).paths;
}

QString FileDialog::getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                                    const QString &filter, QString *selectedFilter)
{
    return run(FileDialogKind::Save, parent, caption, directory, filter, selectedFilter).paths.value(0);
}

QString FileDialog::getExistingDirectory(QWidget *parent, const QString &caption, const QString &directory)
{
    // Qt's own default for this dialog.
    return run(FileDialogKind::Directory, parent, caption, directory, QString(), nullptr, QFileDialog::ShowDirsOnly)
        .paths.value(0);
}

FileAnswer FileDialog::ask(const FileRequest &request)
{
    return DialogProvider::current().file(request);
}

} // namespace platform::ui
