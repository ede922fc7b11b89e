/*
 * Maps a model code, faceplate id and orientation to fixed sizes and picture choices, with a
 * fallback for unlisted models.
 */
#include "views/torvane_device/DeviceCardLayout.h"

#include "utilities/ModelCode.h"

using ModelCode::isOneOf;

// Created on the first call and not deleted, so QML and C++ share one object.
DeviceCardLayout *DeviceCardLayout::instance()
{
    static DeviceCardLayout *layout = new DeviceCardLayout;
    return layout;
}

bool DeviceCardLayout::isRasterPicture(const QString &modelCode)
{
    return isOneOf(modelCode, {"WV-OLP", "RQ-2K", "Q-2K"});
}

bool DeviceCardLayout::showsLogo(const QString &modelCode)
{
    return isOneOf(modelCode, {"RQ-2K", "Q-2K"});
}

// The first match wins: "RQ-2K" gives 48 in landscape, "RQ-ZORLA" gives 40 on a landscape phone,
// and others give 20.
qreal DeviceCardLayout::pictureHeightUnits(const QString &modelCode, bool landscape, bool isPhone)
{
    if (isRasterPicture(modelCode))
        return landscape ? 48 : 30;
    if (isOneOf(modelCode, {"RQ-ZORLA"}))
        return landscape ? (isPhone ? 40 : 50) : 45;
    return 20;
}

qreal DeviceCardLayout::portraitPictureWidthUnits(int facePlateID)
{
    return hasHorizontalFaceplate(facePlateID) ? 35 : 0;
}

qreal DeviceCardLayout::landscapeGapUnits(int facePlateID)
{
    return hasHorizontalFaceplate(facePlateID) ? 7 : 2;
}

qreal DeviceCardLayout::headingGapUnits(const QString &modelCode, bool landscape)
{
    if (isOneOf(modelCode, {"RQ-410"}))
        return 2;
    return landscape ? 1 : 6;
}
