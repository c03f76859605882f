/*
 * Carries SIGTERM into the Qt event loop through a socket pair: the handler writes a byte to one
 * end, and a notifier on the other wakes the loop, which reads it and emits received().
 */
#include "platform/mfc-ui/terminationrequest.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The write end belongs to the signal handler, which may only write to it.
int signalSockets[2] = {-1, -1};

} // namespace

TerminationRequest::TerminationRequest(QObject *parent) : QObject(parent)
{
    // The pair is kept for the life of the process, so a later object reuses it.
    if (signalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationRequest::readSignal);
    struct sigaction action = {};
    action.sa_handler = &TerminationRequest::handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationRequest::~TerminationRequest()
{
    ::signal(SIGTERM, SIG_DFL);
}

void TerminationRequest::handleSignal(int)
{
    const char byte = 1;
    // write() is allowed inside a signal handler; emitting a Qt signal there is not.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

void TerminationRequest::readSignal()
{
    char byte = 0;
    if (::read(signalSockets[1], &byte, 1) == 1)
        emit received();
}
