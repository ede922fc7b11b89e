#pragma once

#include "platform/PlatformService.h"

#include <QList>

#include <functional>

enum class ConnectionKind { None, Wifi, Ethernet, Mobile, Vpn, Bluetooth, Other };

// The operating system's view of the network: which kinds of connection are up, and a notification
// whenever that changes. Handlers run on the main thread.
class NetworkConnectivity : public PlatformService
{
public:
    static constexpr const char *serviceName = "network_connectivity";
    using ChangeHandler = std::function<void(const QList<ConnectionKind> &)>;

    virtual QList<ConnectionKind> currentConnections() = 0;
    virtual void addChangeHandler(ChangeHandler handler) = 0;
};
