#include "platform/dropbox/dropboxclient.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace platform::dropbox {

namespace {

// HOME, else the home folder of the user's account; empty when neither names one.
QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    const passwd *account = ::getpwuid(::getuid());
    return account && account->pw_dir ? QFile::decodeName(account->pw_dir) : QString();
}

} // namespace

bool DropboxClient::hostDbPath(QString &path)
{
    const QString home = homeFolder();
    if (home.isEmpty())
        return false;
    path = QDir(home).filePath(QStringLiteral(".dropbox/host.db"));
    return true;
}

} // namespace platform::dropbox
