#include "tests/support/loopbackserver.h"

#include <QElapsedTimer>

namespace tests {

LoopbackServer::~LoopbackServer()
{
    stop();
}

bool LoopbackServer::start(Protocol protocol, const QString &folder, quint16 port, const QString &user,
                           const QString &password)
{
    stop();
    m_protocol = protocol;
    m_user = user;
    m_password = password;
    QStringList arguments{QStringLiteral(WL_TESTS_SUPPORT_DIR "/loopback_server.py"),
                          protocol == Http ? QStringLiteral("http") : QStringLiteral("ftp"),
                          folder, QString::number(port), user, password};
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    // The server prints "LISTENING <port>" once its socket accepts connections.
    QElapsedTimer timer;
    timer.start();
    QByteArray output;
    while (timer.elapsed() < 15000) {
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(500)) {
            if (m_process.state() != QProcess::Running)
                break;
            continue;
        }
        output += m_process.readLine();
        if (output.startsWith("LISTENING ")) {
            m_port = static_cast<quint16>(output.mid(10).trimmed().toUInt());
            return m_port != 0;
        }
    }
    m_error = QString::fromUtf8(output + m_process.readAllStandardError());
    stop();
    return false;
}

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
    url.setPath(path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
    return url;
}

} // namespace tests
