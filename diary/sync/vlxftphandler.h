#pragma once

#include "platform/ftp/urlinfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QFile;

namespace platform::ftp {
class FtpClient;
}

// One FTP session for the photo-album upload: connect and login, cd, mkdir, listing and uploads, each
// reported by one start and one finish signal (true: failed) and a German error text.
class VLXFtpHandler : public QObject
{
    Q_OBJECT

public:
    explicit VLXFtpHandler(QObject *parent);
    ~VLXFtpHandler() override;

    void setHost(const QString &host);
    void setUser(const QString &user);
    void setPassword(const QString &password);

    // A new session: queues connect and login.
    void connectToServer();
    void list(bool connectFirst);
    void cd(const QString &folder);
    void mkdir(const QString &folder);
    // False when nothing was queued; the error has been sent and the session ended.
    bool put(const QString &sourcePath, const QString &targetName);
    void abort();

    // The port for a host text without one; tests talk to a loopback server, 0 restores port 21.
    static void setPortForTesting(quint16 port);

signals:
    void ftpConnectStarted(int id);
    void ftpLoginStarted(int id);
    void ftpListStarted(int id);
    void ftpChangeDirStarted(bool error);
    void ftpMakeDirStarted(bool error);
    void ftpPutStarted(int id);
    void ftpConnectFinished(bool error);
    void ftpLoginFinished(bool error);
    void ftpListFinished(bool error, const QList<platform::ftp::UrlInfo> &listing);
    void ftpPutFinished(bool error);
    void ftpChangeDirFinished(bool error);
    void ftpMakeDirFinished(bool error);
    void ftpDone(bool error);
    void ftpError(const QString &text);
    void ftpProgress(qint64 done, qint64 total);

private slots:
    void slot_commandStarted(int id);
    void slot_commandFinished(int id, bool error);
    void slot_updateDataTransferProgress(qint64 done, qint64 total);
    void slot_done(bool error);
    void slot_addToDirList(const platform::ftp::UrlInfo &info);

private:
    void failWith(const QString &text);
    // The server as the session reaches it: a port in the host text is used, else FTP's own.
    QString shownHost() const;

    QPointer<platform::ftp::FtpClient> m_ftp;
    std::vector<std::unique_ptr<QFile>> m_sourceFiles;
    QString m_host;
    QString m_user;
    QString m_password;
    QList<platform::ftp::UrlInfo> m_listing;
    QString m_changeDirFolder;
    QString m_makeDirFolder;
};
