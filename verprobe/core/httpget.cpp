#include "verprobe/core/httpget.h"

#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace verprobe {

namespace {

constexpr int MaxHostLength = 1023;
constexpr int MaxRequestLength = 1991;
constexpr int InitialBufferSize = 4096;
// A stalled or endless reply must not keep the checker (started at every diary start-up) or eat memory.
constexpr int ReplyCap = 1024 * 1024;

int startCount = 0;
int receiveTimeoutMs = 0;

// Closes the socket on every way out of HttpGet.
class SocketGuard
{
public:
    explicit SocketGuard(int socket) : m_socket(socket) {}
    ~SocketGuard() { ::close(m_socket); }
    SocketGuard(const SocketGuard &) = delete;
    SocketGuard &operator=(const SocketGuard &) = delete;

private:
    int m_socket;
};

// A host beginning with a digit is a dotted IPv4 address, anything else a name for the resolver.
bool resolve(const QByteArray &host, in_addr *address)
{
    if (!host.isEmpty() && host.at(0) >= '0' && host.at(0) <= '9')
        return ::inet_aton(host.constData(), address) != 0;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.constData(), nullptr, &hints, &found) != 0 || !found)
        return false;
    *address = reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
}

// Waits for `events` on `socket` for at most `milliseconds` (negative: until the deadline), never past the
// deadline. False when the time ran out or the wait failed.
bool waitFor(int socket, short events, int milliseconds, const QDeadlineTimer &deadline)
{
    for (;;) {
        const qint64 left = deadline.remainingTime();
        if (left == 0)
            return false;
        const int wait = milliseconds >= 0 && (left < 0 || milliseconds < left) ? milliseconds : int(left);
        pollfd descriptor{socket, events, 0};
        const int ready = ::poll(&descriptor, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0;
    }
}

// The socket is non-blocking, so that connecting and sending wait no longer than the deadline.
bool connectTo(int socket, const sockaddr_in &server, const QDeadlineTimer &deadline)
{
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&server), sizeof server) == 0)
        return true;
    if (errno != EINPROGRESS || !waitFor(socket, POLLOUT, -1, deadline))
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

bool sendAll(int socket, const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    int sent = 0;
    while (sent < bytes.size()) {
        if (!waitFor(socket, POLLOUT, -1, deadline))
            return false;
        // MSG_NOSIGNAL: a peer that has gone must not end the process with SIGPIPE.
        const ssize_t n = ::send(socket, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent),
                                 MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<int>(n);
    }
    return true;
}

} // namespace

int InitWinsock()
{
    return ++startCount;
}

int SetReceiveTimeout(int milliseconds)
{
    const int previous = receiveTimeoutMs;
    receiveTimeoutMs = milliseconds;
    return previous;
}

int HttpGetUrl(const QByteArray &address, QByteArray *reply, quint16 port, QDeadlineTimer deadline)
{
    const int slash = address.indexOf('/');
    if (slash < 0)
        return HttpGet(address, QByteArrayLiteral("/"), reply, port, deadline);
    return HttpGet(address.left(slash), address.mid(slash), reply, port, deadline);
}

int HttpGet(const QByteArray &host, const QByteArray &path, QByteArray *reply, quint16 port, QDeadlineTimer deadline)
{
    InitWinsock();
    reply->clear();
    const QByteArray request = "GET " + path + " HTTP/1.0\r\nHost: " + host + "\r\n\r\n";
    if (host.size() > MaxHostLength || request.size() > MaxRequestLength)
        return AddressTooLong;

    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return SocketFailed;
    const SocketGuard guard(socket);

    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(port);
    if (!resolve(host, &server.sin_addr))
        return UnknownHost;
    if (!connectTo(socket, server, deadline))
        return deadline.hasExpired() ? TimedOut : ConnectFailed;
    if (!sendAll(socket, request, deadline))
        return deadline.hasExpired() ? TimedOut : SendFailed;
    return ReceiveAll(socket, reply, deadline);
}

int ReceiveAll(int socket, QByteArray *reply, QDeadlineTimer deadline)
{
    reply->clear();
    QByteArray buffer(InitialBufferSize, '\0');
    int length = 0;
    while (length < ReplyCap) {
        if (!waitFor(socket, POLLIN, receiveTimeoutMs > 0 ? receiveTimeoutMs : -1, deadline)) {
            if (deadline.hasExpired())
                return TimedOut;
            break;
        }
        if (buffer.size() - length < InitialBufferSize)
            buffer.resize(buffer.size() * 2);
        // One byte stays free for the terminating NUL.
        const int room = qMin(buffer.size() - length - 1, ReplyCap - length);
        const ssize_t received = ::recv(socket, buffer.data() + length, static_cast<size_t>(room), 0);
        if (received < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (received <= 0)
            break;
        length += static_cast<int>(received);
    }
    buffer.truncate(length);   // QByteArray keeps the text NUL-terminated
    *reply = buffer;
    return length;
}

} // namespace verprobe
