/*
 * Builds the locator path and the full URL text, asking for the host address on each call; nothing
 * is sent here.
 */
#include "view_models/base_station/BaseStationHttpApi.h"

#include "utilities/GetIpAddressFromTextfeild.h"

QString BaseStationHttpApi::locatePath(qint64 micId)
{
    return QStringLiteral("/kmicid.cgi?hid=") + QString::number(micId);
}

QString BaseStationHttpApi::urlText(const QString &path)
{
    return QStringLiteral("http://") + GetIpAddressFromTextfeild::getHostAddess() + path;
}
