#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QtGlobal>

// One plain HTTP/1.0 GET over a POSIX TCP socket: no proxy, no redirection, no other header than Host.
namespace verprobe {

constexpr quint16 HttpPort = 80;
// One bound for a whole request: connecting, sending and receiving. A server that keeps the connection
// alive with a byte now and then must not hold the checker (started at every start-up of the diary).
constexpr int RequestLimitMs = 20000;

// Results of HttpGet and HttpGetUrl below 1.
enum HttpFailure {
    SocketFailed = -1,
    UnknownHost = -2,
    ConnectFailed = -3,
    SendFailed = -4,
    AddressTooLong = -5,   // host or request text beyond their capacities; nothing was sent
    TimedOut = -6,         // the request's time ran out before the reply was complete; what came is dropped
};

// POSIX sockets need no start-up; the calls are only counted. Returns the number of calls so far.
int InitWinsock();

// Sets the bound on every wait for reply data (0: no bound of its own) and returns the previous one.
int SetReceiveTimeout(int milliseconds);

// `address` is the host, a slash and the path; without a slash the path is "/".
int HttpGetUrl(const QByteArray &address, QByteArray *reply, quint16 port = HttpPort,
               QDeadlineTimer deadline = QDeadlineTimer(RequestLimitMs));

// Number of reply bytes received (0 when nothing came), or an HttpFailure. The deadline bounds the whole
// request; the name lookup is left to the resolver's own limits.
int HttpGet(const QByteArray &host, const QByteArray &path, QByteArray *reply, quint16 port = HttpPort,
            QDeadlineTimer deadline = QDeadlineTimer(RequestLimitMs));

// Reads from `socket` until the server closes it, a wait runs out or the reply reaches its cap: `reply`
// receives what arrived, and its length is returned. TimedOut, and nothing, once the deadline has passed.
int ReceiveAll(int socket, QByteArray *reply, QDeadlineTimer deadline);

} // namespace verprobe
