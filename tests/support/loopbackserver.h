#pragma once

#include <QProcess>
#include <QString>
#include <QUrl>

namespace tests {

// A real HTTP or FTP server on 127.0.0.1, serving (FTP: also receiving) the files of one folder.
// Started by the test, gone when the object is.
class LoopbackServer
{
public:
    enum Protocol { Http, Ftp };

    LoopbackServer() = default;
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    // Port 0 picks a free one. FTP logs in with user and password (empty user: anonymous).
    bool start(Protocol protocol, const QString &folder, quint16 port = 0,
               const QString &user = QStringLiteral("werklog"), const QString &password = QStringLiteral("geheim"));
    void stop();

    bool isRunning() const;
    quint16 port() const { return m_port; }
    QUrl url(const QString &path = QString()) const;
    QString errorText() const { return m_error; }

private:
    QProcess m_process;
    Protocol m_protocol = Http;
    quint16 m_port = 0;
    QString m_user;
    QString m_password;
    QString m_error;
};

} // namespace tests
