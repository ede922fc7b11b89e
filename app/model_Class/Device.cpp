/*
 * Converts a listed device to and from JSON and sorts it by its type text. The text itself is kept
 * as received, so an unknown type is written back unchanged.
 */
#include "model_Class/Device.h"

#include "model_Class/CloudRecordReader.h"

Device::Kind Device::kind() const
{
    if (deviceType.compare(QLatin1String("audio"), Qt::CaseInsensitive) == 0)
        return Kind::Audio;
    if (deviceType.compare(QLatin1String("dravik"), Qt::CaseInsensitive) == 0)
        return Kind::Dravik;
    if (deviceType.compare(QLatin1String("camera"), Qt::CaseInsensitive) == 0)
        return Kind::Camera;
    // An empty type, as left by a missing DeviceType, ends here too.
    return Kind::Other;
}

std::optional<Device> Device::fromJson(const QJsonObject &json)
{
    CloudRecordReader reader(json);
    Device device;
    // Missing or null members become empty text, so only a member of another type rejects the
    // device.
    device.deviceIP = reader.text("DeviceIP");
    device.deviceType = reader.text("DeviceType");
    device.tags = reader.text("Tags");
    if (reader.failed())
        return std::nullopt;
    return device;
}

QJsonObject Device::toJson() const
{
    return {{QLatin1String("DeviceIP"), deviceIP}, {QLatin1String("DeviceType"), deviceType},
        {QLatin1String("Tags"), tags}};
}
