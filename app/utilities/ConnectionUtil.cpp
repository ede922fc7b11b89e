#include "utilities/ConnectionUtil.h"

#include "platform/Platform.h"
#include "utilities/UtilitiesTimings.h"

namespace {
ConnectionUtil *&holder()
{
    static ConnectionUtil *util = nullptr;
    return util;
}
} // namespace

ConnectionUtil *ConnectionUtil::instance()
{
    if (!holder())
        holder() = new ConnectionUtil;
    return holder();
}

void ConnectionUtil::resetForTesting()
{
    delete holder();
    holder() = nullptr;
}

quint64 ConnectionUtil::newLinkPeriod()
{
    static quint64 last = 0;
    return ++last;
}

NetworkConnectivity *ConnectionUtil::connectivity() const
{
    return _connectivity ? _connectivity : Platform::service<NetworkConnectivity>();
}

bool ConnectionUtil::countsAsOnline(const QList<ConnectionKind> &kinds)
{
    for (ConnectionKind kind : kinds) {
        switch (kind) {
        case ConnectionKind::Wifi:
        case ConnectionKind::Ethernet:
        case ConnectionKind::Mobile:
        case ConnectionKind::Vpn:
        case ConnectionKind::Bluetooth:
            return true;
        case ConnectionKind::None:
        case ConnectionKind::Other:
            break;
        }
    }
    return false;
}

void ConnectionUtil::initialise()
{
    NetworkConnectivity *source = connectivity();
    checkStatus(source ? source->currentConnections() : QList<ConnectionKind>());

    // One subscription and one retry timer per process; later calls only check again.
    if (_subscribed)
        return;
    _subscribed = true;
    if (source)
        source->addChangeHandler([this](const QList<ConnectionKind> &kinds) { handleChange(kinds); });

    // Until the network is first seen, it is looked for every second.
    _retryTimer.setInterval(UtilitiesTimings::current().networkSearchMs);
    _retryTimer.setTimerType(Qt::PreciseTimer);
    connect(&_retryTimer, &QTimer::timeout, this, [this] {
        if (checkStatus())
            _retryTimer.stop();
    });
    if (!_online.get())
        _retryTimer.start();
}

void ConnectionUtil::handleChange(const QList<ConnectionKind> &kinds)
{
    // The notifications take over from the search: a return seen by both would run the recovery twice.
    _retryTimer.stop();
    QTimer::singleShot(UtilitiesTimings::current().networkChangeDelayMs, Qt::PreciseTimer, this, [this, kinds] {
        // Every change after the first counts as a return of the network, so a switch from one
        // network to another runs the recovery again.
        if (_changedOnce)
            setOnline(false);
        _changedOnce = true;
        checkStatus(kinds);
    });
}

bool ConnectionUtil::checkStatus(std::optional<QList<ConnectionKind>> results)
{
    if (!results) {
        NetworkConnectivity *source = connectivity();
        results = source ? source->currentConnections() : QList<ConnectionKind>();
    }
    const bool found = countsAsOnline(*results);
    if (_foundOnline && !found)
        _linkPeriod = newLinkPeriod();
    _foundOnline = found;
    if (found) {
        if (!_online.get()) {
            setOnline(true);
            if (_recovery)
                _recovery();
        }
    } else if (_online.get()) {
        setOnline(false);
    }
    return _online.get();
}

void ConnectionUtil::setOnline(bool online)
{
    if (_online.set(online))
        emit onlineChanged();
}
