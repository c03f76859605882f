#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <memory>

class QTemporaryDir;

namespace tests {

// A real HTTP or FTP server on 127.0.0.1, serving (FTP: also receiving) the files of one folder.
// Started by the test, gone when the object is.
class LoopbackServer
{
public:
    enum Protocol { Http, Ftp };
    // What the raw server does once it has sent its reply; or with DripReply how it sends it: one byte every
    // half second, then it closes.
    enum RawEnding { CloseAfterReply, StallAfterReply, DripReply };
    // The pause after each byte or line of a DripReply (DRIP_SECONDS of the server's script).
    static constexpr int DripIntervalMs = 500;
    // How an FTP server fails its uploads: the upload command answered with 552, the data taken and answered
    // with 452 (both as a full server answers), or the connection closed after half the first data arrived.
    enum FtpFault { FullAtUpload552, FullAfterData452, BreakDuringUpload };
    // How the OAuth service answers a client that passes every check.
    enum OAuthBehaviour { GrantTokens, RefuseAccessToken, RequestTokenUnavailable };
    // One request the OAuth service answered; problem names the check that failed it (401).
    struct OAuthRequest {
        QString method;
        QString path;
        int status = 0;
        QString problem;
        QString issuedToken;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // Port 0 picks a free one. FTP logs in with user and password (empty user: anonymous) and has the
    // pyftpdlib rights `permissions` ("elr" refuses every change, also when the tests run as root).
    bool start(Protocol protocol, const QString &folder, quint16 port = 0,
               const QString &user = QStringLiteral("werklog"), const QString &password = QStringLiteral("geheim"),
               const QString &permissions = QStringLiteral("elradfmwMT"));
    // An FTP server as start() makes it, whose uploads from the failingUpload-th on (1: the first, counted over
    // all connections) fail with fault.
    bool startFtpFailingUploads(const QString &folder, FtpFault fault, int failingUpload);
    // A raw TCP server: reads each request up to its empty line, records it, sends `reply` verbatim and
    // then closes the connection or keeps it open in silence.
    bool startRaw(const QByteArray &reply, RawEnding ending = CloseAfterReply, quint16 port = 0);
    // An FTP server that takes any login and answers every folder listing with `listing`, whole or, with
    // DripReply, one line every half second (the other endings send it whole).
    bool startFtpListing(const QByteArray &listing, RawEnding ending = CloseAfterReply, quint16 port = 0);
    // The OAuth 1.0 service of Dropbox's API version 1 for a PLAINTEXT client with that key and secret; it
    // creates "Apps/Ostrana" in dropboxFolder when it grants an access token. url() is its base URL.
    bool startOAuth(const QString &consumerKey, const QString &consumerSecret, const QString &dropboxFolder,
                    OAuthBehaviour behaviour = GrantTokens, quint16 port = 0);
    void stop();

    bool isRunning() const;
    quint16 port() const { return m_port; }
    QUrl url(const QString &path = QString()) const;
    QString errorText() const { return m_error; }
    // The last start failed because the port needs rights the process lacks (EACCES).
    bool accessDenied() const { return m_accessDenied; }
    // The raw server's requests in the order of their connections, each as the bytes received.
    QList<QByteArray> receivedRequests() const;
    // The OAuth service's requests in the order it answered them.
    QList<OAuthRequest> oauthRequests() const;

private:
    // An HTTP or FTP server; ftpOptions are the FTP rights and, where given, the fault and the failing upload.
    bool startServer(Protocol protocol, const QString &folder, quint16 port, const QString &user,
                     const QString &password, const QStringList &ftpOptions);
    bool launch(const QStringList &arguments);
    // A fresh folder for the replies and records of the raw and OAuth servers.
    bool makeRecordFolder();
    // Writes bytes as the file name into that folder.
    bool writeRecordFile(const QString &name, const QByteArray &bytes);

    QProcess m_process;
    Protocol m_protocol = Http;
    quint16 m_port = 0;
    QString m_user;
    QString m_password;
    QString m_error;
    bool m_accessDenied = false;
    std::unique_ptr<QTemporaryDir> m_rawFolder;
};

} // namespace tests
