#pragma once

#include "view_models/MicEventStore.h"

#include <QFuture>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>

class ConnectionUtil;

// The base station's document client. Callers build one per use and call an operation; every
// result lands in the process-wide MicEventStore, so all instances see the same device state.
// The only state of an instance is its microphone locate flags. Nothing is sent in demo mode;
// every operation completes through its future and never blocks. A document run belongs to the
// shared state, not to the instance: it ends (and clears its loading flags) even when the caller
// has gone. A locate belongs to the instance whose flags it sets.
class MicEventViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap micLocating READ micLocatingValue NOTIFY micLocatingChanged)

public:
    // How a locate request ended.
    enum class LocateResult {
        NotSent, // demo mode, offline, or no usable base-station address
        Accepted, // status 200 or 204
        Rejected, // any other status
        Unreachable, // refused or broken connection
        TimedOut,
    };

    explicit MicEventViewModel(QObject *parent = nullptr);

    ConnectionUtil *connection() const { return _connection; }
    static MicEventStore *state() { return MicEventStore::instance(); }

    // True when an attempt succeeded.
    QFuture<bool> fetchCorvelDeviceEvent();
    // The pairing state after the call ("paired", "notpaired", …, in lower case).
    QFuture<QString> getBluetoothPairState();
    // The same fetch, but the shared state is left alone: the caller writes what it takes, so an
    // answer it no longer wants changes nothing.
    QFuture<QString> queryBluetoothPairState();
    QFuture<void> fetchSystemDeviceInfo();
    QFuture<void> fetchMicInfo();
    QFuture<void> fetchMicsOptionsModel();
    // True when a button document is at hand afterwards.
    QFuture<bool> fetchMicEvent();
    QFuture<void> fetchGlimra();

    // Asks the base station to make one microphone signal itself; its flag in micLocating is set
    // while the request runs. Every outcome, failures included, is the future's result.
    QFuture<LocateResult> fetchMicLocate(qint64 micId);
    // Sets one locate flag and tells observers, even when it did not change.
    void setLoadingState(qint64 micId, bool locating);
    const QMap<qint64, bool> &micLocating() const { return _micLocating; }
    QVariantMap micLocatingValue() const;

    static QString fixJson(const QString &text);

signals:
    void micLocatingChanged();

private:
    ConnectionUtil *_connection;
    QMap<qint64, bool> _micLocating;
};
