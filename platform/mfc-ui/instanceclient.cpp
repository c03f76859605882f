/*
 * Exchanges one line each way with a running instance: a decimal number out, a decimal answer
 * back. The constructor connects, and Send() then blocks until the answer is there.
 */
#include "platform/mfc-ui/instanceclient.h"

#include "platform/mfc-ui/instancechannel.h"

#include <QLocalSocket>

namespace {

constexpr int connectTimeout = 2000;

} // namespace

InstanceClient::InstanceClient(const QString &windowClass) : m_socket(std::make_unique<QLocalSocket>())
{
    m_socket->connectToServer(InstanceChannel::ServerName(windowClass));
    // Waits at most two seconds; a failure shows only through IsConnected().
    m_socket->waitForConnected(connectTimeout);
}

InstanceClient::~InstanceClient() = default;

bool InstanceClient::IsConnected() const
{
    return m_socket->state() == QLocalSocket::ConnectedState;
}

bool InstanceClient::Send(int number, int *answer)
{
    if (!IsConnected())
        return false;
    m_socket->write(QByteArray::number(number) + '\n');
    if (!m_socket->waitForBytesWritten(connectTimeout))
        return false;
    // The instance answers once it has opened the file, which may take a dialog of its own.
    while (!m_socket->canReadLine()) {
        // -1 waits without a limit. The loop is needed because a line may arrive in pieces; a
        // closed connection ends it.
        if (!m_socket->waitForReadyRead(-1))
            return false;
    }
    // An answer that is no number returns false, but *answer has been set to 0 by then.
    bool ok = false;
    *answer = m_socket->readLine().trimmed().toInt(&ok);
    return ok;
}
