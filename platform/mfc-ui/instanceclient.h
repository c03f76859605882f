#pragma once

#include <QString>

#include <memory>

class QLocalSocket;

// A second start's end of the channel to a running instance of the program.
class InstanceClient
{
public:
    // Connects to the instance that listens for the window class, if one does.
    explicit InstanceClient(const QString &windowClass);
    ~InstanceClient();
    InstanceClient(const InstanceClient &) = delete;
    InstanceClient &operator=(const InstanceClient &) = delete;

    bool IsConnected() const;
    // Sends the number and waits for the instance's answer; false when it goes away first.
    bool Send(int number, int *answer);

private:
    std::unique_ptr<QLocalSocket> m_socket;
};
