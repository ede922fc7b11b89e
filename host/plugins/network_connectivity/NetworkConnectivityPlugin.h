#pragma once

#include "platform/NetworkConnectivity.h"

#include <QObject>
#include <QTimer>

class HostWindow;
class PluginRegistrar;

// The network as the operating system reports it: the kinds of the interfaces that are up,
// running and carry an address (loopback aside), watched through the kernel's link and address
// notifications; the interfaces are listed only when one arrives. Where the kernel's notifications
// cannot be had, a slow poll lists them instead. QNetworkInformation, where a backend loads, only
// makes the interfaces be looked at sooner (watchBackend, once the window's first frame is out).
class NetworkConnectivityPlugin : public QObject, public NetworkConnectivity
{
    Q_OBJECT

public:
    static void registerWith(PluginRegistrar registrar, HostWindow &window);

    NetworkConnectivityPlugin();

    QList<ConnectionKind> currentConnections() override;
    void addChangeHandler(ChangeHandler handler) override;
    // Loads the network-information backend, where one loads, and looks at the interfaces on its
    // word too. Once; later calls do nothing.
    void watchBackend();

    static QList<ConnectionKind> kindsFromInterfaces();
    // Whether the interfaces are listed by the clock rather than on the kernel's word.
    bool isPolling() const { return _interfacePoll.isActive(); }

private:
    void notifyIfChanged();

    QList<ChangeHandler> _handlers;
    QList<ConnectionKind> _last;
    QTimer _interfacePoll;
    bool _backendWatched = false;
};
