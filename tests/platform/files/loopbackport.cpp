#include "tests/platform/files/loopbackport.h"

#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace tests {

quint16 LoopbackPort::free()
{
    QTcpServer server;
    // The listener closes on return, which frees the port for the server; 0 means none was found.
    return server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0;
}

bool LoopbackPort::awaitServing(const QProcess &server, quint16 port)
{
    for (int attempt = 0; attempt < 100 && server.state() == QProcess::Running; ++attempt) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        if (probe.waitForConnected(100))
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace tests
