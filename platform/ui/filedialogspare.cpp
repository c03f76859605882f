#include "platform/ui/filedialogspare.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QSignalBlocker>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

namespace platform::ui {

namespace {

// Longer than the gaps between the repaints of a window that is still being filled.
const int QuietMilliseconds = 250;

bool qtDrawsFileDialogs()
{
    const QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme();
    return QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs) || !theme
           || !theme->usePlatformNativeDialog(QPlatformTheme::FileDialog);
}

} // namespace

FileDialogSpare::FileDialogSpare(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMilliseconds);
    connect(&m_quiet, &QTimer::timeout, this, &FileDialogSpare::build);
    window->installEventFilter(this);
}

void FileDialogSpare::keepFor(QWidget *window)
{
    if (window && !window->findChild<FileDialogSpare *>(QString(), Qt::FindDirectChildrenOnly) && qtDrawsFileDialogs())
        new FileDialogSpare(window);
}

QFileDialog *FileDialogSpare::take(const FileRequest &request)
{
    auto *keeper = request.parent ? request.parent->findChild<FileDialogSpare *>(QString(), Qt::FindDirectChildrenOnly)
                                  : nullptr;
    if (!keeper || !keeper->m_spare)
        return nullptr;
    // As a dialog built for a path: its folder is the path's, or the path itself where that is a folder, and a
    // file named is chosen. Without a caption, a folder, or with a folder that is gone, Qt's dialog finds its own,
    // which the spare cannot know.
    const QFileInfo given(request.directory);
    const QFileInfo folder(given.absolutePath());
    if (request.caption.isEmpty() || request.directory.isEmpty() || given.isRelative() || !folder.isDir())
        return nullptr;
    QFileDialog *dialog = keeper->m_spare;
    keeper->m_spare.clear();
    keeper->m_quiet.start();
    const bool isFolder = given.isDir();
    const QString shownFolder = isFolder ? QDir::cleanPath(given.absoluteFilePath()) : folder.absoluteFilePath();
    if (auto *files = dialog->findChild<QFileSystemModel *>()) {
        files->setOption(QFileSystemModel::DontWatchForChanges, false);
        // The folder it was built in was read while it followed no changes: left for a moment, unseen by the
        // dialog, it is read again and followed from now on.
        if (QDir::cleanPath(files->rootPath()) == shownFolder) {
            const QSignalBlocker unseen(files);
            files->setRootPath(QString());
        }
    }
    if (!request.filter.isEmpty())
        dialog->setNameFilter(request.filter);
    dialog->setDirectory(shownFolder);
    dialog->selectFile(isFolder ? QString() : given.fileName());
    dialog->setWindowTitle(request.caption);
    return dialog;
}

bool FileDialogSpare::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::UpdateRequest && !m_spare)
        m_quiet.start();
    return false;
}

void FileDialogSpare::build()
{
    if (m_spare || !m_window->isVisible())
        return;
    // Not while another window waits for the user, nor while the program works with the wait cursor up (the
    // window then goes on painting, and a long build would hold it up): the spare is built for the next command.
    if (QApplication::activeModalWidget() || QGuiApplication::overrideCursor()) {
        m_quiet.start();
        return;
    }
    m_spare = new QFileDialog(m_window);
    // Until it is shown it need not follow the changes in its folder, which may be the open file's.
    if (auto *files = m_spare->findChild<QFileSystemModel *>())
        files->setOption(QFileSystemModel::DontWatchForChanges);
    // Its native window, and a first paint off the screen, which makes its layout, icons and glyphs: showing it
    // would make them first.
    m_spare->winId();
    m_spare->grab();
}

} // namespace platform::ui
