/*
 * Runs a Python server script as a child process and builds the URL that a client under test
 * connects to. The start methods prepare the arguments, with a temporary folder for canned replies
 * and records where needed, and all end in launch(), which waits for the child's status line and
 * keeps the port from it. Each of them goes through stop() first, so one object runs at most one
 * server at a time. The raw and OAuth requests come back as files in that folder, which outlasts
 * stop() and is replaced or dropped by the next start.
 */
#include "tests/support/loopbackserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cerrno>

namespace tests {

LoopbackServer::LoopbackServer() = default;

LoopbackServer::~LoopbackServer()
{
    // The child must end before the members go: m_rawFolder is destroyed ahead of m_process and
    // would take its folder from under a running server.
    stop();
}

bool LoopbackServer::start(Protocol protocol, const QString &folder, quint16 port, const QString &user,
                           const QString &password, const QString &permissions)
{
    return startServer(protocol, folder, port, user, password, {permissions});
}

bool LoopbackServer::startFtpFailingUploads(const QString &folder, FtpFault fault, int failingUpload)
{
    // Indexed by the value of FtpFault, so the order here must follow the enum: FullAfterData452
    // is 1 and gives "full-452".
    const char *const faults[] = {"full-552", "full-452", "break"};
    return startServer(Ftp, folder, 0, QStringLiteral("werklog"), QStringLiteral("geheim"),
                       {QStringLiteral("elradfmwMT"), QLatin1String(faults[fault]), QString::number(failingUpload)});
}

bool LoopbackServer::startServer(Protocol protocol, const QString &folder, quint16 port, const QString &user,
                                 const QString &password, const QStringList &ftpOptions)
{
    stop();
    // Drops the records of an earlier raw or OAuth run, so receivedRequests() and oauthRequests()
    // return empty lists for this server.
    m_rawFolder.reset();
    m_protocol = protocol;
    m_user = user;
    m_password = password;
    return launch(QStringList{protocol == Http ? QStringLiteral("http") : QStringLiteral("ftp"), folder,
                              QString::number(port), user, password}
                  + ftpOptions);
}

bool LoopbackServer::makeRecordFolder()
{
    // The old server stops before the assignment below deletes the folder it was started with.
    stop();
    m_protocol = Http;
    m_rawFolder = std::make_unique<QTemporaryDir>();
    if (m_rawFolder->isValid())
        return true;
    m_error = m_rawFolder->errorString();
    return false;
}

bool LoopbackServer::writeRecordFile(const QString &name, const QByteArray &bytes)
{
    // The file closes and flushes its buffer when this function returns, thus before launch()
    // starts the process that is given the folder.
    QFile file(m_rawFolder->filePath(name));
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    m_error = file.errorString();
    return false;
}

bool LoopbackServer::startRaw(const QByteArray &reply, RawEnding ending, quint16 port)
{
    if (!makeRecordFolder() || !writeRecordFile(QStringLiteral("reply.bin"), reply))
        return false;
    return launch({QStringLiteral("raw"), m_rawFolder->path(), QString::number(port),
                   ending == StallAfterReply ? QStringLiteral("stall")
                   : ending == DripReply     ? QStringLiteral("drip")
                                             : QStringLiteral("close")});
}

bool LoopbackServer::startFtpListing(const QByteArray &listing, RawEnding ending, quint16 port)
{
    if (!makeRecordFolder() || !writeRecordFile(QStringLiteral("listing.txt"), listing))
        return false;
    // Set after makeRecordFolder(), which has just chosen Http. With the user cleared, url()
    // carries no login, even if an earlier start() left one.
    m_protocol = Ftp;
    m_user.clear();
    return launch({QStringLiteral("ftp-listing"), m_rawFolder->path(), QString::number(port),
                   ending == DripReply ? QStringLiteral("drip") : QStringLiteral("whole")});
}

bool LoopbackServer::startOAuth(const QString &consumerKey, const QString &consumerSecret,
                                const QString &dropboxFolder, OAuthBehaviour behaviour, quint16 port)
{
    if (!makeRecordFolder())
        return false;
    const QString answer = behaviour == RefuseAccessToken         ? QStringLiteral("refuse-access")
                           : behaviour == RequestTokenUnavailable ? QStringLiteral("unavailable")
                                                                  : QStringLiteral("grant");
    return launch({QStringLiteral("oauth"), m_rawFolder->path(), QString::number(port), consumerKey, consumerSecret,
                   dropboxFolder, answer});
}

bool LoopbackServer::launch(const QStringList &arguments)
{
    m_accessDenied = false;
    // Standard output carries the status line alone this way; what the script writes to standard
    // error is kept apart for the error text.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral(WL_TESTS_SUPPORT_DIR "/loopback_server.py")} + arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    // The server prints "LISTENING <port>" once its socket accepts connections, "BIND_FAILED <errno>" when
    // it cannot have the port.
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    while (timer.elapsed() < 15000) {
        // A failed wait means either half a second without output or a dead process; only the
        // latter ends the loop before the 15 seconds are up.
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(500)) {
            if (m_process.state() != QProcess::Running)
                break;
            continue;
        }
        // Output accumulates and is tested from its very start, so the status has to be the first
        // thing printed.
        output += m_process.readLine();
        if (output.startsWith("LISTENING ")) {
            // "LISTENING " has 10 characters: "LISTENING 8021" with its line break leaves 8021.
            // This is how the port is learned when 0 was asked for.
            m_port = static_cast<quint16>(output.mid(10).trimmed().toUInt());
            return m_port != 0;
        }
        if (output.startsWith("BIND_FAILED ")) {
            m_accessDenied = output.mid(12).trimmed().toInt() == EACCES;
            break;
        }
    }
    m_error = QString::fromUtf8(output + m_process.readAllStandardError());
    stop();
    return false;
}

// Asks the process to end, and kills it if it has not done so within 5 seconds. Calling it with
// nothing running only resets the port.
void LoopbackServer::stop()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    m_port = 0;
}

bool LoopbackServer::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

QUrl LoopbackServer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(m_protocol == Http ? QStringLiteral("http") : QStringLiteral("ftp"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
    if (m_protocol == Ftp && !m_user.isEmpty()) {
        url.setUserName(m_user);
        url.setPassword(m_password);
    }
    // A URL with a host needs a path that starts with a slash: "a.txt" becomes "/a.txt", and an
    // empty path becomes "/".
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    return url;
}

QList<QByteArray> LoopbackServer::receivedRequests() const
{
    QList<QByteArray> requests;
    if (!m_rawFolder)
        return requests;
    // Records are numbered from 1 without gaps; the first number that cannot be opened ends the
    // list.
    for (int number = 1;; ++number) {
        QFile record(m_rawFolder->filePath(QStringLiteral("request-%1.bin").arg(number)));
        if (!record.open(QIODevice::ReadOnly))
            return requests;
        requests.append(record.readAll());
    }
}

QList<LoopbackServer::OAuthRequest> LoopbackServer::oauthRequests() const
{
    QList<OAuthRequest> requests;
    QFile log(m_rawFolder ? m_rawFolder->filePath(QStringLiteral("oauth.log")) : QString());
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return requests;
    while (!log.atEnd()) {
        // Each line of the log is one JSON object. A missing key, or a line that does not parse,
        // yields empty texts and status 0 instead of an error.
        const QJsonObject line = QJsonDocument::fromJson(log.readLine()).object();
        requests.append({line.value(QStringLiteral("method")).toString(), line.value(QStringLiteral("path")).toString(),
                         line.value(QStringLiteral("status")).toInt(), line.value(QStringLiteral("problem")).toString(),
                         line.value(QStringLiteral("issued")).toString()});
    }
    return requests;
}

} // namespace tests
