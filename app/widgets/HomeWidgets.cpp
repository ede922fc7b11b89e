/*
 * Pure decision functions for the home screen's buttons: each maps the state values passed in to a
 * look, size or opacity and reads no members, so equal arguments give equal answers.
 */
#include "widgets/HomeWidgets.h"

#include <QVariantMap>

HomeWidgets *HomeWidgets::instance()
{
    // Built on the first call; later calls, including those through create(), return the same
    // object.
    static HomeWidgets *widgets = new HomeWidgets;
    return widgets;
}

HomeWidgets::Look HomeWidgets::blurButtonLook(bool isDemoMode, bool isAvailable, bool isEngaged)
{
    if (isDemoMode)
        return Frosted;
    if (!isAvailable)
        return Dimmed;
    return isEngaged ? Frosted : Clear;
}

HomeWidgets::Trailing HomeWidgets::buttonTrailing(bool isMic, bool isCorvelBluetooth)
{
    if (isMic)
        return MicCountBadge;
    return isCorvelBluetooth ? BluetoothState : NoTrailing;
}

qreal HomeWidgets::micBadgeDiameterUnits(bool landscape, bool isPhone)
{
    if (landscape)
        return 2.3;
    return isPhone ? 5 : 3.3;
}

qreal HomeWidgets::bluetoothIconOpacity(const QString &bluetoothPairingState)
{
    return bluetoothPairingState == QLatin1String("paired") ? 1.0 : 0.3;
}

qreal HomeWidgets::buttonIconSide(qreal windowWidth)
{
    return windowWidth >= 1900 ? 100 : 65;
}

int HomeWidgets::chosenCameraRow(const QVariantList &cameraList)
{
    // With several marked rows the lowest wins; an empty list also gives 0.
    for (qsizetype row = 0; row < cameraList.size(); ++row) {
        if (cameraList.at(row).toMap().value(QStringLiteral("isCameraSelected")).toBool())
            return int(row);
    }
    return 0;
}
