#pragma once

#include "platform/NetworkConnectivity.h"

#include <QObject>
#include <QTimer>

class PluginRegistrar;

// The network as the operating system reports it: QNetworkInformation where a backend loads
// (the default one, else GLib's), else a watch of the network interfaces. The kinds come from the
// interfaces that are up and carry an address.
class NetworkConnectivityPlugin : public QObject, public NetworkConnectivity
{
    Q_OBJECT

public:
    static void registerWith(PluginRegistrar registrar);

    NetworkConnectivityPlugin();

    QList<ConnectionKind> currentConnections() override;
    void addChangeHandler(ChangeHandler handler) override;

    static QList<ConnectionKind> kindsFromInterfaces();

private:
    void notifyIfChanged();

    QList<ChangeHandler> _handlers;
    QList<ConnectionKind> _last;
    QTimer _interfacePoll;
};
