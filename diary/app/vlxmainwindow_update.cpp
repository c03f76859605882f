// The update check: the checker and its files beside the program, a network connection, then the update
// server of the language edition; when it answers, the checker is started.

#include "diary/app/vlxmainwindow.h"

#include "diary/document/winregkey.h"
#include "platform/network/networkstatus.h"
#include "platform/shell/shell.h"
#include "platform/ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

using platform::network::NetworkStatus;

namespace {

// Used both for the start path and for the check that the file exists, so the two cannot drift
// apart.
const char UpdateChecker[] = "verprobe";
const char DiaryRegistryKey[] = "Software\\Ostrana - Software\\Werklog";

// Holds the replacement for the server address across calls. The reference allows writing to it;
// the default QUrl is invalid, which stands for no replacement.
QUrl &updateServerBaseOverride()
{
    static QUrl base;
    return base;
}

} // namespace

QString VLXMainWindow::updateCheckerPath()
{
    return programFolder() + QLatin1Char('/') + QLatin1String(UpdateChecker);
}

void VLXMainWindow::setUpdateServerBase(const QUrl &base)
{
    updateServerBaseOverride() = base;
}

// Chooses the host by the language value in the registry. If the key cannot be opened, language
// stays 0 and the default host remains; 54 gives the es host, 31 the en host.
QUrl VLXMainWindow::updateScriptUrl()
{
    WinRegKey key;
    WinRegKey::DWORD language = 0;
    if (key.create(platform::registry::HKEY_CURRENT_USER, QLatin1String(DiaryRegistryKey)) == 0)
        language = key.dwordValue(QStringLiteral("language"));
    key.close();

    QUrl url(QStringLiteral("http://update.werklog-de.invalid/update.php"));
    if (language == 111 || language == 54)
        url.setHost(QStringLiteral("update.werklog-es.invalid"));
    else if (language == 31 || language == 55 || language == 51)
        url.setHost(QStringLiteral("update.werklog-en.invalid"));

    // A valid base replaces scheme, host and port but not the path, which stays /update.php. A
    // base without a port yields -1, which leaves the port unset.
    const QUrl &base = updateServerBaseOverride();
    if (base.isValid()) {
        url.setScheme(base.scheme());
        url.setHost(base.host());
        url.setPort(base.port());
    }
    return url;
}

// One interface is enough, but it must be up, have an address and not be the loopback, which is up
// even without a network.
bool VLXMainWindow::isNetworkInterfaceUp()
{
    const QVector<NetworkStatus::Interface> all = NetworkStatus::interfaces();
    return std::any_of(all.cbegin(), all.cend(), [](const NetworkStatus::Interface &entry) {
        return entry.flags.testFlag(QNetworkInterface::IsUp) && !entry.flags.testFlag(QNetworkInterface::IsLoopBack)
               && entry.addressEntries > 0;
    });
}

void VLXMainWindow::showUpdateError(const QString &text)
{
    platform::ui::MessageBox::critical(this, tr("Update Test"), text, QMessageBox::Ok);
}

void VLXMainWindow::on_actionUpdateTest_triggered()
{
    const QString folder = QDir::toNativeSeparators(programFolder());
    // Checked before any network access; the first missing file is named and ends the test.
    for (const QString &name :
         {QString::fromLatin1(UpdateChecker), QStringLiteral("config.txt"), QStringLiteral("versions.txt")}) {
        if (!QFile::exists(programFolder() + QLatin1Char('/') + name)) {
            showUpdateError(tr("Die Prüfung auf Updates kann nicht durchgeführt werden,\nda die Datei '%1' im "
                               "Ordner\n%2\nnicht vorhanden ist.")
                                .arg(name, folder));
            return;
        }
    }
    if (!NetworkStatus::isOnline() || !isNetworkInterfaceUp()) {
        showUpdateError(noConnectionText());
        return;
    }

    // The request runs asynchronously, and networkReplyFinished continues the work. The manager is
    // a child of the window, so it is freed with it if no reply comes.
    auto *manager = new QNetworkAccessManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, &VLXMainWindow::networkReplyFinished);
    QNetworkRequest request(updateScriptUrl());
    // A cached answer would make an unreachable server look available.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    manager->get(request);
}

QString VLXMainWindow::noConnectionText()
{
    return tr("Die Prüfung auf Updates ist eine Internetverbindung erforderlich.\nBitte stellen Sie die Verbindung "
              "her und versuchen Sie es anschließend erneut.");
}

void VLXMainWindow::networkReplyFinished(QNetworkReply *reply)
{
    // One manager per request: it goes with its reply.
    reply->manager()->deleteLater();
    // The deletion is deferred to the event loop, so the reply can still be read below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        showUpdateError(noConnectionText());
        return;
    }
    // The body is not read: status 200 alone shows that the server answers.
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200) {
        showUpdateError(tr("Der Updateserver ist nicht erreichbar.\nBitte versuchen sie es später erneut."));
        return;
    }
    // Started detached, so the checker keeps running when the diary is closed; the program folder
    // is its working directory.
    platform::shell::Shell::startDetached(updateCheckerPath(), QStringList(), programFolder());
}
