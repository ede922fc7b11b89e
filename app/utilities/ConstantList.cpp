/*
 * Keeps the shared camera-address list and announces its changes to QML; the demo button names are
 * built anew on each call.
 */
#include "utilities/ConstantList.h"

ConstantList *ConstantList::instance()
{
    static ConstantList *list = new ConstantList;
    return list;
}

void ConstantList::addCheckCameraIp(const QString &address)
{
    _checkCameraIp.append(address);
    emit checkCameraIpChanged();
}

void ConstantList::removeCheckCameraIp(const QString &address)
{
    // Adding does not check for duplicates, so every copy goes at once; an absent address emits
    // nothing.
    if (_checkCameraIp.removeAll(address) > 0)
        emit checkCameraIpChanged();
}

QStringList ConstantList::demoModeEventsList()
{
    return {QStringLiteral("HDMI 1"), QStringLiteral("DocCam"), QStringLiteral("Strobe"), QStringLiteral("Power On")};
}
