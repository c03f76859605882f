#pragma once

#include "platform/ftp/listingparser.h"
#include "platform/ftp/urlinfo.h"

#include <QByteArray>
#include <QIODevice>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <deque>

class QTimer;

namespace platform::ftp {

// A queue of FTP commands run one after the other over one libcurl connection, driven by the event loop.
// Each command reports commandStarted and commandFinished(id, error); errorString() then says in German what
// failed (the library's words go to the debug output only). A listing reports its entries a slice at a time while
// the event loop keeps running. When a command fails, the commands
// still queued are dropped, it finishes with error, and done(true) follows unless commands were queued
// while its finish was delivered. The next command starts only after the receivers of the previous finish
// have returned. abort() during the delivery of a finish still ends with done (with that command's error
// flag); at any other moment it ends the queue silently.
class FtpClient : public QObject
{
    Q_OBJECT

public:
    enum Command { None, ConnectToHost, Login, Cd, Mkdir, List, Put };

    explicit FtpClient(QObject *parent = nullptr);
    ~FtpClient() override;

    // Connect and login share one handshake: a refused login fails Login, anything else fails ConnectToHost.
    int connectToHost(const QString &host, quint16 port = 21);
    int login(const QString &user, const QString &password);
    // Checks that the folder exists below the current one and makes it current.
    int cd(const QString &folder);
    int mkdir(const QString &folder);
    // Lists the current folder (an empty path) or a folder below it; reports every entry with listInfo.
    int list(const QString &path = QString());
    // Uploads the open device (binary) under name in the current folder. The device stays the caller's.
    int put(QIODevice *device, const QString &name);
    void abort();

    Command currentCommand() const;
    QString errorString() const { return m_errorString; }
    // The server folder that cd has reached, "" for the login folder.
    QString currentPath() const { return m_path.join(QLatin1Char('/')); }
    // A server as the texts name it: the host, with the port when it is not FTP's own.
    static QString serverName(const QString &host, int port);

    // Limits; the defaults suit a real server, tests shorten them. The command timeout bounds each command
    // as a whole, its data transfer included, also while the server keeps sending a little.
    void setConnectTimeout(int seconds) { m_connectTimeout = seconds; }
    void setStallTimeout(int seconds) { m_stallTimeout = seconds; }
    void setCommandTimeout(int seconds) { m_commandTimeout = seconds; }
    void setListingLimit(qint64 bytes) { m_listingLimit = bytes; }

signals:
    void commandStarted(int id);
    void commandFinished(int id, bool error);
    void listInfo(const platform::ftp::UrlInfo &info);
    void dataTransferProgress(qint64 done, qint64 total);
    void done(bool error);

private:
    struct Pending {
        int id = 0;
        Command command = None;
        QString argument;
        QString password;
        quint16 port = 21;
        QPointer<QIODevice> device;
    };

    int enqueue(Command command, const QString &argument, const QString &password = QString(), quint16 port = 21,
                QIODevice *device = nullptr);
    void scheduleNext();
    void startNext();
    // Sets up the easy handle of the current command; false when it cannot run (then it has failed).
    bool beginTransfer();
    void finishCommand(bool error);
    // Ends the command after its transfer, or, for a listing that arrived, leaves its entries to drive();
    // false when the command has ended.
    bool transferDone(int curlCode);
    void stopTransfer();
    // Runs the transfer for a slice; false when it has ended the command.
    bool pollTransfer();
    // The German text of a failed transfer; serverReply is the server's last answer code.
    QString failureText(int curlCode, int serverReply) const;
    QByteArray urlFor(const QString &file) const;
    QString absolutePath(const QString &name) const;
    void drive();

    static size_t writeCallback(char *data, size_t size, size_t count, void *client);
    static size_t readCallback(char *data, size_t size, size_t count, void *client);
    static int progressCallback(void *client, std::int64_t downTotal, std::int64_t downNow, std::int64_t upTotal,
                                std::int64_t upNow);

    void *m_multi = nullptr;
    void *m_easy = nullptr;
    void *m_quote = nullptr;
    QTimer *m_timer = nullptr;
    QTimer *m_starter = nullptr;

    std::deque<Pending> m_queue;
    Pending m_current;
    bool m_running = false;
    int m_lastId = 0;
    bool m_delivering = false;
    bool m_abortedInDelivery = false;

    QString m_host;
    quint16 m_port = 21;
    QString m_user;
    QString m_password;
    bool m_connected = false;
    bool m_loginDenied = false;
    QString m_loginError;
    QString m_entryPath;
    QStringList m_path;

    ListingParser m_listing;
    bool m_listingArrived = false;
    bool m_tooLong = false;
    char m_errorBuffer[256] = {};
    QString m_errorString;
    qint64 m_uploadTotal = 0;

    int m_connectTimeout = 30;
    int m_stallTimeout = 60;
    int m_commandTimeout = 300;
    qint64 m_listingLimit = 16 * 1024 * 1024;
};

} // namespace platform::ftp
