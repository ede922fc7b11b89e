#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

// One card of the base-station information page: the room's device picture with its name, or
// with the audio system's logo in place of the name.
struct DeviceListModel
{
    QString imageUrl;
    QString deviceName;
    QString logoImageUrl;
    QString versionCode;
    QString systemVersion;

    QVariantMap toVariant() const;

    // The cards of the session's base station, as its model code, the faceplate id and its
    // presence stand now.
    static QList<DeviceListModel> fetchDeviceList();
    // The cards of a model code (any letter case), a faceplate id and the presence flag.
    static QList<DeviceListModel> forDevice(const QString &modelCode, int facePlateID, bool isBaseStationAvailable);

    bool operator==(const DeviceListModel &) const = default;
};
