#pragma once

#include "view_models/DeviceModel.h"
#include "view_models/base_station/BaseStationLink.h"

#include <QList>
#include <QObject>
#include <QString>

// The model probe: "#WHO[];" from local port 7262 to the base station's port 7262, a 5 s window,
// and the reported model code into the session holder and the preference "audioDevice".
class ScanNetworkViewModel : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 port = BaseStationLink::baseStationPort;

    explicit ScanNetworkViewModel(QObject *parent = nullptr);

    // Starts the probe and returns before anything has come back. A probe still listening is
    // closed first. False, with nothing sent, when the address is not an IPv4 literal or the
    // local port cannot be bound. The probe outlives this object; its answer reaches the session
    // whether or not this object is still there.
    bool scanDeviceModel(const QString &address);

    // For a valid reply (DiscoveryReply::isValid): adds its model code when the reply has at
    // least three fields.
    bool parseAndUpdateDev(const QString &reply);
    void addQueryReply(const QString &modelCode);
    // Writes the preference "audioDevice".
    static void saveDataInPreference(const QString &modelCode);

    // The replies accepted by this object's probes, in the order of arrival.
    const QList<DeviceModel> &devices() const { return _devices; }

private:
    void _accept(const QString &reply);

    QList<DeviceModel> _devices;
};
