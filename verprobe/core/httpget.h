#pragma once

#include <QByteArray>
#include <QtGlobal>

// One plain HTTP/1.0 GET over a POSIX TCP socket: no proxy, no redirection, no other header than Host.
namespace verprobe {

constexpr quint16 HttpPort = 80;

// Results of HttpGet and HttpGetUrl below 1.
enum HttpFailure {
    SocketFailed = -1,
    UnknownHost = -2,
    ConnectFailed = -3,
    SendFailed = -4,
    AddressTooLong = -5,   // host or request text beyond their capacities; nothing was sent
};

// POSIX sockets need no start-up; the calls are only counted. Returns the number of calls so far.
int InitWinsock();

// Sets the bound on every wait for reply data (0: no bound of its own) and returns the previous one.
int SetReceiveTimeout(int milliseconds);

// `address` is the host, a slash and the path; without a slash the path is "/".
int HttpGetUrl(const QByteArray &address, QByteArray *reply, quint16 port = HttpPort);

// Number of reply bytes received (0 when nothing came), or an HttpFailure.
int HttpGet(const QByteArray &host, const QByteArray &path, QByteArray *reply, quint16 port = HttpPort);

// Reads from `socket` until the server closes it, a wait runs out, the reply reaches its cap or the whole
// reception its time limit. `reply` receives what arrived; returns its length.
int ReceiveAll(int socket, QByteArray *reply);

} // namespace verprobe
