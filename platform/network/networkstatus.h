#pragma once

#include <QNetworkInterface>
#include <QString>
#include <QVector>

#include <functional>

namespace platform::network {

// Whether the computer is online, judged from its network interfaces.
class NetworkStatus
{
public:
    struct Interface {
        QString name;
        QNetworkInterface::InterfaceFlags flags;
        int addressEntries = 0;
    };
    using InterfaceSource = std::function<QVector<Interface>()>;

    // The system's interfaces, or those a test supplies.
    static QVector<Interface> interfaces();
    // Some interface is up and running.
    static bool isOnline();
    // Tests supply the interfaces; an empty source restores the system's.
    static void setInterfaceSource(InterfaceSource source);
};

} // namespace platform::network
