/*
 * Judges whether the computer is online from the flags of its network interfaces, listed by Qt or
 * by a replacement function kept in a static; no connection is tried.
 */
#include "platform/network/networkstatus.h"

#include <algorithm>

namespace platform::network {

namespace {

NetworkStatus::InterfaceSource &interfaceSource()
{
    static NetworkStatus::InterfaceSource source;
    return source;
}

} // namespace

QVector<NetworkStatus::Interface> NetworkStatus::interfaces()
{
    // The source is called anew each time, so its answer may change between calls.
    if (interfaceSource())
        return interfaceSource()();
    QVector<Interface> result;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &system : all)
        result.append({system.name(), system.flags(), system.addressEntries().size()});
    return result;
}

bool NetworkStatus::isOnline()
{
    const QVector<Interface> all = interfaces();
    const QNetworkInterface::InterfaceFlags upAndRunning = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
    // Both flags must be set on the same interface; an empty list counts as offline.
    return std::any_of(all.cbegin(), all.cend(),
                       [upAndRunning](const Interface &entry) { return (entry.flags & upAndRunning) == upAndRunning; });
}

void NetworkStatus::setInterfaceSource(InterfaceSource source)
{
    interfaceSource() = std::move(source);
}

} // namespace platform::network
