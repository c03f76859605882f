#pragma once

#include <QtGlobal>

class QProcess;

namespace tests {

// A port of 127.0.0.1 for a server a test runs there.
class LoopbackPort
{
public:
    // One that nothing listens on now.
    static quint16 free();
    // Waits until server takes connections on port, for up to 10 s; false where it ends or does not.
    static bool awaitServing(const QProcess &server, quint16 port);
};

} // namespace tests
