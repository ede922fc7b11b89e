#include "view_models/base_station/BaseStationHttpApi.h"

#include "utilities/GetIpAddressFromTextfeild.h"

namespace {
BaseStationHttpApi::Timing &currentTiming()
{
    static BaseStationHttpApi::Timing timing;
    return timing;
}
} // namespace

QString BaseStationHttpApi::locatePath(qint64 micId)
{
    return QStringLiteral("/kmicid.cgi?hid=") + QString::number(micId);
}

const BaseStationHttpApi::Timing &BaseStationHttpApi::timing()
{
    return currentTiming();
}

void BaseStationHttpApi::setTimingForTesting(const Timing &timing)
{
    currentTiming() = timing;
}

QString BaseStationHttpApi::urlText(const QString &path)
{
    return QStringLiteral("http://") + GetIpAddressFromTextfeild::getHostAddess() + path;
}
