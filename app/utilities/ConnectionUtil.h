#pragma once

#include "platform/NetworkConnectivity.h"
#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQmlEngine;

// Whether the computer has a network at all, as the operating system reports it. Its flag gates
// every base-station command, query and document; when the network comes back it runs the
// recovery (the presence checks and refreshes that pages rely on).
class ConnectionUtil : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool online READ online NOTIFY onlineChanged)

public:
    static ConnectionUtil *instance();
    static ConnectionUtil *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    static bool hasInternetConnection() { return instance()->online(); }
    bool online() const { return _online.get(); }

    // Checks now, subscribes to change notifications (once per process) and keeps checking every
    // second until the network is found.
    Q_INVOKABLE void initialise();
    // Sets the flag from the given kinds (or the platform's current ones); runs the recovery when
    // the flag turns true. Returns the flag.
    Q_INVOKABLE bool checkStatus(std::optional<QList<ConnectionKind>> results = std::nullopt);

    static bool countsAsOnline(const QList<ConnectionKind> &kinds);
    // Which stretch of being connected this is: a new number each time a check finds no network
    // after one that found it. A switch from one network to another, which runs the recovery
    // again, stays in the same stretch.
    quint64 linkPeriod() const { return _linkPeriod; }

    void setRecovery(std::function<void()> recovery) { _recovery = std::move(recovery); }
    void setConnectivity(NetworkConnectivity *connectivity) { _connectivity = connectivity; }

    static void resetForTesting();

signals:
    void onlineChanged();

private:
    ConnectionUtil() = default;
    // Numbers never given before in this process, whichever monitor asks.
    static quint64 newLinkPeriod();
    NetworkConnectivity *connectivity() const;
    void setOnline(bool online);
    void handleChange(const QList<ConnectionKind> &kinds);

    NetworkConnectivity *_connectivity = nullptr;
    std::function<void()> _recovery;
    ReactiveValue<bool> _online{false};
    bool _changedOnce = false;
    bool _foundOnline = false;
    quint64 _linkPeriod = newLinkPeriod();
    bool _subscribed = false;
    QTimer _retryTimer;
};
