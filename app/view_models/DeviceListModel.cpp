/*
 * Chooses the picture, name and logo of the device cards from a model code, and converts a card to
 * a map with one key per field. The choice depends only on the arguments of forDevice();
 * fetchDeviceList() goes through a temporary VolumeLevelsViewModel instead.
 */
#include "view_models/DeviceListModel.h"

#include "utilities/ModelCode.h"
#include "view_models/VolumeLevelsViewModel.h"

QVariantMap DeviceListModel::toVariant() const
{
    return {
        {QStringLiteral("imageUrl"), imageUrl},
        {QStringLiteral("deviceName"), deviceName},
        {QStringLiteral("logoImageUrl"), logoImageUrl},
        {QStringLiteral("versionCode"), versionCode},
        {QStringLiteral("systemVersion"), systemVersion},
    };
}

QList<DeviceListModel> DeviceListModel::fetchDeviceList()
{
    return VolumeLevelsViewModel().deviceList();
}

QList<DeviceListModel> DeviceListModel::forDevice(
    const QString &modelCode, int facePlateID, bool isBaseStationAvailable)
{
    using ModelCode::isOneOf;
    // Stays empty for an unknown model code, so the result still holds one card, with no text or
    // picture.
    DeviceListModel first;
    if (isOneOf(modelCode, {"RQ-ZORLA"})) {
        first = {QStringLiteral("assets/images/Zorla_Tower.svg"), QStringLiteral("Zorla Connect"), {}, {}, {}};
    } else if (isOneOf(modelCode, {"RQ-410"})) {
        first = {QStringLiteral("assets/images/RQ-410_img_1.svg"), QStringLiteral("Pluvex RQ410"), {}, {}, {}};
    } else if (isOneOf(modelCode, {"WV-OLP"})) {
        first
            = {QStringLiteral("assets/images/Device_OLP_01.png"), QStringLiteral("Smart Receiver OLP-01"), {}, {}, {}};
    } else if (isOneOf(modelCode, {"Q-2K"})) {
        // Only 3 gives the horizontal picture; 7 and the unread id -1 both give the vertical one.
        first.imageUrl = facePlateID == 3 ? QStringLiteral("assets/images/corvel_horizontal.png")
                                          : QStringLiteral("assets/images/corvel_vertical.png");
        first.logoImageUrl = QStringLiteral("assets/images/corvel_logo.png");
    } else if (isOneOf(modelCode, {"RQ-2K"})) {
        first.imageUrl = facePlateID == 2 ? QStringLiteral("assets/images/corvel_campus_horizontal.png")
                                          : QStringLiteral("assets/images/corvel_campus_vertical.png");
        first.logoImageUrl = QStringLiteral("assets/images/corvel_campus_logo.png");
    }

    QList<DeviceListModel> cards{first};
    // RQ-410 with the base station present yields two cards; other models yield one whatever the
    // flag says.
    if (isBaseStationAvailable && isOneOf(modelCode, {"RQ-410"}))
        cards.append({QStringLiteral("assets/images/OskaroBaseStation_1.svg"), QStringLiteral("Oskaro Base Station"),
            {}, {}, {}});
    return cards;
}
