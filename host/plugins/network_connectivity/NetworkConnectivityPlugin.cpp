#include "NetworkConnectivityPlugin.h"

#include "LinkChangeWatch.h"

#include "common/HostTimings.h"
#include "common/HostWindow.h"
#include "platform/PluginRegistry.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QPointer>

void NetworkConnectivityPlugin::registerWith(PluginRegistrar registrar, HostWindow &window)
{
    auto plugin = std::make_unique<NetworkConnectivityPlugin>();
    // The backend only makes a change seen sooner than the kernel's notice: loading it (its
    // plug-ins, GLib's modules, a bus connection) waits until the first frame is out.
    window.afterFirstFrame([watched = QPointer<NetworkConnectivityPlugin>(plugin.get())] {
        if (watched)
            watched->watchBackend();
    });
    registrar.publish<NetworkConnectivity>(std::move(plugin));
}

NetworkConnectivityPlugin::NetworkConnectivityPlugin()
{
    // The interfaces are the truth and are watched all the time: the kernel's notifications make
    // a change seen at once, and an idle program lists nothing. Listing them by the clock costs a
    // share of a core at every period, so the poll serves only where the kernel does not tell.
    _interfacePoll.setInterval(HostTimings::current().interfacePollMs);
    connect(&_interfacePoll, &QTimer::timeout, this, &NetworkConnectivityPlugin::notifyIfChanged);
    // The watch is made before the first listing: a change between the two (a link whose carrier
    // comes up as the program starts) is then told by the kernel, where the other way round it
    // would be lost, and a later change back would compare equal to the stale first list.
    auto *linkWatch = new LinkChangeWatch(this);
    _last = kindsFromInterfaces();
    connect(linkWatch, &LinkChangeWatch::changed, this, &NetworkConnectivityPlugin::notifyIfChanged);
    connect(linkWatch, &LinkChangeWatch::failed, this, [this] {
        notifyIfChanged();
        _interfacePoll.start();
    });
    if (!linkWatch->isWatching())
        _interfacePoll.start();
}

void NetworkConnectivityPlugin::watchBackend()
{
    if (_backendWatched)
        return;
    _backendWatched = true;
    // A backend's report only makes the interfaces be looked at sooner: without NetworkManager the
    // GLib backend loads but never reports a pulled link.
    if ((QNetworkInformation::loadDefaultBackend() || QNetworkInformation::loadBackendByName(QStringLiteral("glib")))
        && QNetworkInformation::instance()) {
        QNetworkInformation *information = QNetworkInformation::instance();
        connect(
            information, &QNetworkInformation::reachabilityChanged, this, &NetworkConnectivityPlugin::notifyIfChanged);
        connect(information, &QNetworkInformation::transportMediumChanged, this,
            &NetworkConnectivityPlugin::notifyIfChanged);
    }
}

QList<ConnectionKind> NetworkConnectivityPlugin::kindsFromInterfaces()
{
    QList<ConnectionKind> kinds;
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack) || interface.addressEntries().isEmpty())
            continue;
        ConnectionKind kind = ConnectionKind::Other;
        switch (interface.type()) {
        case QNetworkInterface::Ethernet:
            kind = ConnectionKind::Ethernet;
            break;
        case QNetworkInterface::Wifi:
        case QNetworkInterface::Ieee80216:
            kind = ConnectionKind::Wifi;
            break;
        case QNetworkInterface::Phonet:
        case QNetworkInterface::Ieee802154:
        case QNetworkInterface::SixLoWPAN:
            kind = ConnectionKind::Mobile;
            break;
        case QNetworkInterface::Ieee1394:
        case QNetworkInterface::Fddi:
            kind = ConnectionKind::Ethernet;
            break;
        case QNetworkInterface::Virtual:
            kind = ConnectionKind::Vpn;
            break;
        default:
            kind = ConnectionKind::Other;
            break;
        }
        if (!kinds.contains(kind))
            kinds.append(kind);
    }
    if (kinds.isEmpty())
        kinds.append(ConnectionKind::None);
    return kinds;
}

QList<ConnectionKind> NetworkConnectivityPlugin::currentConnections()
{
    return kindsFromInterfaces();
}

void NetworkConnectivityPlugin::addChangeHandler(ChangeHandler handler)
{
    _handlers.append(std::move(handler));
}

void NetworkConnectivityPlugin::notifyIfChanged()
{
    const QList<ConnectionKind> kinds = kindsFromInterfaces();
    if (kinds == _last)
        return;
    _last = kinds;
    for (const ChangeHandler &handler : std::as_const(_handlers))
        handler(kinds);
}
