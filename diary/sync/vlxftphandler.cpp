/*
 * Wraps an FtpClient, whose commands run asynchronously, and translates its signals into those of
 * the photo-album upload. connectToServer() has to come first, directly or through list(true),
 * because the other commands do nothing or fail without a client. The client's start and finish
 * signals arrive in the slots below, which pick the outgoing signal by the current command. A
 * failed connect, login, listing or mkdir ends the session through abort(), which drops the
 * client, the listing and the open upload files.
 */
#include "diary/sync/vlxftphandler.h"

#include "platform/ftp/ftpclient.h"

#include <QDebug>
#include <QFile>
#include <QUrl>

using platform::ftp::FtpClient;
using platform::ftp::UrlInfo;

namespace {

// Shared by all handlers of the process, as setPortForTesting() is static.
quint16 ftpPort = 21;

} // namespace

VLXFtpHandler::VLXFtpHandler(QObject *parent)
    : QObject(parent)
{
}

VLXFtpHandler::~VLXFtpHandler()
{
    // As a child the client would be deleted only by the base destructor, after m_sourceFiles;
    // deleted here, it is gone before the files it reads from.
    delete m_ftp;
}

void VLXFtpHandler::setPortForTesting(quint16 port)
{
    ftpPort = port ? port : 21;
}

void VLXFtpHandler::setHost(const QString &host)
{
    m_host = host;
}

void VLXFtpHandler::setUser(const QString &user)
{
    m_user = user;
}

void VLXFtpHandler::setPassword(const QString &password)
{
    m_password = password;
}

void VLXFtpHandler::connectToServer()
{
    m_ftp = new FtpClient(this);
    connect(m_ftp, &FtpClient::commandStarted, this, &VLXFtpHandler::slot_commandStarted);
    connect(m_ftp, &FtpClient::commandFinished, this, &VLXFtpHandler::slot_commandFinished);
    connect(m_ftp, &FtpClient::dataTransferProgress, this, &VLXFtpHandler::slot_updateDataTransferProgress);
    connect(m_ftp, &FtpClient::done, this, &VLXFtpHandler::slot_done);
    connect(m_ftp, &FtpClient::listInfo, this, &VLXFtpHandler::slot_addToDirList);
    const QUrl url(m_host);
    m_ftp->connectToHost(url.host(), static_cast<quint16>(url.port(ftpPort)));
    m_ftp->login(m_user, m_password);
}

QString VLXFtpHandler::shownHost() const
{
    // A plain server name without a scheme parses as a path with an empty host, and is then shown
    // as it was typed.
    const QUrl url(m_host);
    if (!url.isValid() || url.host().isEmpty())
        return m_host;
    return QStringLiteral("ftp://") + FtpClient::serverName(url.host(), url.port(ftpPort));
}

void VLXFtpHandler::list(bool connectFirst)
{
    // slot_addToDirList() appends entry by entry, so the previous listing must go before a new one
    // starts.
    m_listing.clear();
    if (connectFirst)
        connectToServer();
    if (m_ftp)
        m_ftp->list();
}

void VLXFtpHandler::cd(const QString &folder)
{
    m_changeDirFolder = folder;
    if (m_ftp)
        m_ftp->cd(folder);
}

void VLXFtpHandler::mkdir(const QString &folder)
{
    // Kept for the error text in slot_commandFinished(), whose signal brings only an id and a
    // flag.
    m_makeDirFolder = folder;
    if (m_ftp)
        m_ftp->mkdir(folder);
}

void VLXFtpHandler::failWith(const QString &text)
{
    // The text goes out first; abort() then discards whatever is still queued or open.
    emit ftpError(text);
    abort();
}

bool VLXFtpHandler::put(const QString &sourcePath, const QString &targetName)
{
    if (sourcePath.isEmpty()) {
        failWith(tr("Quelldatei ist leer.\nFotoalbum konnte nicht erstellt werden."));
        return false;
    }
    if (targetName.isEmpty()) {
        failWith(tr("Ziel-Dateiname ist leer.\nFotoalbum konnte nicht erstellt werden."));
        return false;
    }
    auto file = std::make_unique<QFile>(sourcePath);
    // A missing session and a file that cannot be opened end in the same error.
    if (!m_ftp || !file->open(QIODevice::ReadOnly)) {
        failWith(tr("Temporäre HTML-Datei konnte nicht geöffnet werden.\nFotoalbum konnte nicht erstellt werden."));
        return false;
    }
    // The client gets a bare pointer and reads from it after this method has returned. Ownership
    // therefore moves to m_sourceFiles; moving the unique_ptr leaves the QFile at its address.
    m_ftp->put(file.get(), targetName);
    m_sourceFiles.push_back(std::move(file));
    return true;
}

void VLXFtpHandler::abort()
{
    if (m_ftp) {
        // FtpClient::done stays connected, so a done sent from here on still reaches slot_done().
        disconnect(m_ftp, &FtpClient::commandStarted, this, &VLXFtpHandler::slot_commandStarted);
        disconnect(m_ftp, &FtpClient::commandFinished, this, &VLXFtpHandler::slot_commandFinished);
        disconnect(m_ftp, &FtpClient::dataTransferProgress, this, &VLXFtpHandler::slot_updateDataTransferProgress);
        disconnect(m_ftp, &FtpClient::listInfo, this, &VLXFtpHandler::slot_addToDirList);
        m_ftp->abort();
        // Not a plain delete: abort() is also called from slots that run inside one of the
        // client's own signals.
        m_ftp->deleteLater();
        m_ftp = nullptr;
    }
    m_listing.clear();
    // Only after the client has been stopped, since it may still be reading from these files.
    m_sourceFiles.clear();
}

void VLXFtpHandler::slot_commandStarted(int id)
{
    switch (m_ftp->currentCommand()) {
    case FtpClient::ConnectToHost:
        emit ftpConnectStarted(id);
        break;
    case FtpClient::Login:
        emit ftpLoginStarted(id);
        break;
    case FtpClient::List:
        emit ftpListStarted(id);
        break;
    case FtpClient::Put:
        emit ftpPutStarted(id);
        break;
    default:
        break;
    }
}

void VLXFtpHandler::slot_commandFinished(int id, bool error)
{
    // Pointer and text are taken before any signal goes out, because a receiver may call abort(),
    // which sets m_ftp to null.
    FtpClient *ftp = m_ftp;
    const QString ftpText = ftp->errorString();
    qDebug() << "FTP command" << id << "kind" << ftp->currentCommand() << (error ? "failed:" : "done")
             << (error ? ftpText : QString());
    switch (ftp->currentCommand()) {
    case FtpClient::ConnectToHost:
        if (!error) {
            emit ftpConnectFinished(false);
            break;
        }
        // The failure branches keep one order: error text, finish signal, then abort(), which
        // would clear the data the signals carry.
        emit ftpError(tr("Verbinden mit dem FTP server:\n %1\nfehlgeschlagen.\nFTP-Fehler:\n").arg(shownHost())
                      + ftpText);
        emit ftpConnectFinished(true);
        abort();
        break;
    case FtpClient::Login:
        if (!error) {
            emit ftpLoginFinished(false);
            break;
        }
        emit ftpError(tr("Login bei dem FTP server:\n %1\nfehlgeschlagen.\nFTP-Fehler:\n").arg(shownHost())
                      + ftpText);
        emit ftpLoginFinished(true);
        abort();
        break;
    case FtpClient::List:
        if (!error) {
            // Receivers get a reference to the member, which the next list() or abort() empties;
            // they must copy what they want to keep.
            emit ftpListFinished(false, m_listing);
            break;
        }
        emit ftpError(tr("Zugriff auf die Dateiliste des Server:\n %1\nfehlgeschlagen.\nFTP-Fehler:\n").arg(shownHost())
                      + ftpText);
        emit ftpListFinished(true, m_listing);
        abort();
        break;
    case FtpClient::Cd:
        if (!error)
            m_changeDirFolder.clear();
        // A failed cd is reported by the flag alone, without an error text and without abort()
        // here.
        emit ftpChangeDirFinished(error);
        break;
    case FtpClient::Put:
        // The finished upload's file is the oldest one held.
        if (!m_sourceFiles.empty())
            m_sourceFiles.erase(m_sourceFiles.begin());
        if (error)
            emit ftpError(tr("Hochladen der Datei fehlgeschlagen.\nFTP-Fehler:\n") + ftpText);
        emit ftpPutFinished(error);
        break;
    case FtpClient::Mkdir:
        if (!error) {
            m_makeDirFolder.clear();
            emit ftpMakeDirFinished(false);
            break;
        }
        emit ftpError(tr("Ordner %1 konnte auf dem Server nicht angelegt werden.\nFTP-Fehler:\n").arg(m_makeDirFolder)
                      + ftpText);
        emit ftpMakeDirFinished(true);
        abort();
        break;
    default:
        break;
    }
}

void VLXFtpHandler::slot_updateDataTransferProgress(qint64 done, qint64 total)
{
    emit ftpProgress(done, total);
}

void VLXFtpHandler::slot_done(bool error)
{
    // The session ends before ftpDone goes out, so a receiver can start a new one with
    // connectToServer() without having it aborted here.
    if (m_ftp)
        abort();
    emit ftpDone(error);
}

void VLXFtpHandler::slot_addToDirList(const UrlInfo &info)
{
    m_listing.append(info);
}
