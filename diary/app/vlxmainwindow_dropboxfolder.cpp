// The main window's way to the Dropbox folder: the folder host.db names or the one the user chose, and the app
// folder in it.

#include "diary/app/vlxmainwindow.h"

#include "diary/app/dropboxsyncsupport.h"
#include "diary/document/vlxfiledialog.h"
#include "diary/sync/base64decoder.h"
#include "platform/dropbox/dropboxclient.h"
#include "platform/ui/dialogrequests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using platform::dropbox::DropboxClient;

namespace {

// The key stores the folder picked by hand in the application's QSettings. getDropboxFolder both
// reads and writes it, so with a changed text earlier choices would no longer be found.
const char ChosenDropboxFolderKey[] = "dropbox/folder";
// The Dropbox client's host.db holds a path, which never comes near this.
const int HostDbFolderBufferSize = 4096;

} // namespace

bool VLXMainWindow::dropboxHostDbPath(QString &path)
{
    return DropboxClient::hostDbPath(path);
}

// Returns 0 when folder names an existing directory. Returns 1 when there is no path to host.db,
// and folder then stays as the caller passed it. Returns 2 when the file cannot be opened or names
// no existing directory; folder is then empty or holds the decoded path, which the caller can
// still show.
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
    // The folder is taken from the second line, so the first is read and dropped. In a file of one
    // line the second read yields an empty array.
    file.readLine();
    const QByteArray line = file.readLine();
    file.close();
    char decoded[HostDbFolderBufferSize];
    decodeBase64(line, decoded, HostDbFolderBufferSize);
    folder = QString::fromLocal8Bit(decoded);
    return QFileInfo(folder).isDir() ? 0 : 2;
}

// Tries host.db, then the stored choice, and asks the user only when neither is a directory.
// Returns 0 with folder set, or 1 when the user gives up.
int VLXMainWindow::getDropboxFolder(QString &folder)
{
    const int found = readDropboxFolderFromHostDb(folder);
    if (found == 0)
        return 0;
    // Without a usable host.db, the folder the user chose last time stands in for it.
    QSettings settings;
    const QString chosen = settings.value(QLatin1String(ChosenDropboxFolderKey)).toString();
    // Selects the message. If host.db named D:/Dropbox and that directory is gone, the result is 2
    // with a filled folder, so the text names the folder instead of saying that none was found.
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
    // 0 stands for the first button of the list above, so the order of the buttons matters here.
    if (answer == 0) {
        folder = VLXFileDialog::getExistingDirectory(this, tr("Dropbox-Hauptordner wählen"),
                                                     QFileDialog::ShowDirsOnly, VLXFileDialog::NoPurpose);
        // A cancelled dialog returns an empty string. The stored choice then stays as it was, but
        // folder has already been overwritten.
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

// Writes appFolder only on success. The call may open dialogs, because it goes through
// getDropboxFolder.
bool VLXMainWindow::dropboxAppFolder(QString &appFolder)
{
    QString dropboxFolder;
    if (getDropboxFolder(dropboxFolder) != 0)
        return false;
    appFolder = appFolderIn(dropboxFolder);
    return true;
}
