#include "platform/mfc-ui/instancechannel.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace {

constexpr int probeTimeout = 2000;

} // namespace

InstanceChannel::InstanceChannel(const QString &windowClass, Handler handler, QObject *parent)
    : QObject(parent), m_name(ServerName(windowClass)), m_handler(std::move(handler)),
      m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::Accept);
}

InstanceChannel::~InstanceChannel() = default;

// The user's runtime folder is private to the user; the socket is made right there, since Qt's
// access options would replace the file of an instance that still runs.
QString InstanceChannel::ServerName(const QString &windowClass)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + windowClass;
}

bool InstanceChannel::Listen()
{
    if (m_server->listen(m_name))
        return true;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(probeTimeout)) {
        probe.disconnectFromServer();
        return false;
    }
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

bool InstanceChannel::IsListening() const
{
    return m_server->isListening();
}

void InstanceChannel::Accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    }
}

void InstanceChannel::Read(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    // The line is taken before the handler runs, which may wait in a dialog of its own.
    bool ok = false;
    const int number = socket->readLine().trimmed().toInt(&ok);
    if (!ok)
        return;
    QPointer<QLocalSocket> guard(socket);
    const int answer = m_handler ? m_handler(number) : -1;
    if (!guard)
        return;
    socket->write(QByteArray::number(answer) + '\n');
    socket->flush();
}
