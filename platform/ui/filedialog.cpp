/*
 * Turns calls in the style of QFileDialog into a FileRequest and hands it to the current
 * DialogProvider. The convenience calls fill the request in run(), which passes it to ask(); there
 * the provider answers and a saved name gets its missing suffix. A cancelled dialog stays an empty
 * path list on the way back.
 */
#include "platform/ui/filedialog.h"

#include "platform/ui/dialogprovider.h"

#include <QFileInfo>
#include <QRegularExpression>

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
    FileAnswer answer = FileDialog::ask(request);
    // The caller's filter is overwritten only after a choice, so a cancelled dialog leaves it as
    // it was.
    if (selectedFilter && !answer.paths.isEmpty())
        *selectedFilter = answer.selectedFilter;
    return answer;
}

// The suffix a saved file gets when its typed name has none.
QString suffixToAppend(const FileRequest &request, const FileAnswer &answer)
{
    // An explicit default suffix wins over any filter.
    if (!request.defaultSuffix.isEmpty())
        return request.defaultSuffix;
    // A dialog starts with the first filter selected.
    QString filter = answer.selectedFilter.isEmpty() ? request.selectedFilter : answer.selectedFilter;
    // With no filter known as selected, the first of the list counts: "A (*.a);;B (*.b)" gives "A
    // (*.a)".
    if (filter.isEmpty())
        filter = request.filter.section(QStringLiteral(";;"), 0, 0);
    return FileDialog::filterSuffix(filter);
}

} // namespace

QString FileDialog::getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                                    const QString &filter, QString *selectedFilter)
{
    // value(0) yields an empty string when the list is empty, so cancelling needs no check here.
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

void FileDialog::prepareFor(QWidget *window)
{
    DialogProvider::current().prepareFiles(window);
}

FileAnswer FileDialog::ask(const FileRequest &request)
{
    FileAnswer answer = DialogProvider::current().file(request);
    if (request.kind != FileDialogKind::Save || answer.paths.isEmpty())
        return answer;
    // A reference into the answer, so that the suffix appended below reaches the caller. With
    // "wl2", "bericht" becomes "bericht.wl2", while "bericht.txt" already has a suffix and stays.
    QString &path = answer.paths.first();
    const QFileInfo typed(path);
    const QString suffix = suffixToAppend(request, answer);
    // A folder is no name to complete; writing to it fails as it would have.
    if (!suffix.isEmpty() && typed.suffix().isEmpty() && !typed.isDir())
        path += QLatin1Char('.') + suffix;
    return answer;
}

QString FileDialog::filterSuffix(const QString &filter)
{
    // The patterns stand in brackets after the filter's name, or make up the whole filter.
    static const QRegularExpression bracketed(QStringLiteral("\\(([^)]*)\\)"));
    // "Bilder (*.png *.jpg)" captures "*.png *.jpg", whose first pattern gives "png".
    const QRegularExpressionMatch match = bracketed.match(filter);
    const QString patterns = match.hasMatch() ? match.captured(1) : filter;
    const QString first = patterns.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    // A pattern such as "*" names no suffix.
    if (!first.startsWith(QLatin1String("*.")))
        return QString();
    // "*.tar.gz" leaves "tar.gz"; "*.*" leaves "*", which the wildcard check below turns into an
    // empty result.
    const QString suffix = first.mid(2);
    static const QRegularExpression wildcard(QStringLiteral("[*?\\[]"));
    return suffix.contains(wildcard) ? QString() : suffix;
}

} // namespace platform::ui
