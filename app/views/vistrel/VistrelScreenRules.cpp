/*
 * Decides from its arguments alone what the camera page shows and sends, and keeps no state
 * between calls. VistrelState asks powerShownOn whether a tap on the power button switches the
 * camera off or on, and passes pad presses to sendDirection.
 */
#include "views/vistrel/VistrelScreenRules.h"

#include "view_models/base_station/VistrelCommands.h"

VistrelScreenRules::Overlay VistrelScreenRules::overlay(
    bool isDemoMode, bool isVistrelAvailable, bool switchedOffHere, bool isCameraOnOff)
{
    if (isDemoMode)
        return NoOverlay;
    // Absence outranks power: a camera that is both unreachable and off is reported as not
    // detected.
    if (!isVistrelAvailable)
        return NoCameraDetected;
    // Switching off here counts at once, even while isCameraOnOff is still true.
    return switchedOffHere || !isCameraOnOff ? CameraIsOff : NoOverlay;
}

QString VistrelScreenRules::overlayText(Overlay overlay)
{
    switch (overlay) {
    case NoCameraDetected:
        return QStringLiteral("No Camera Detected…");
    case CameraIsOff:
        return QStringLiteral("Camera is Off…");
    case NoOverlay:
        break;
    }
    return {};
}

bool VistrelScreenRules::powerShownOn(bool isCameraOnOff, bool isVistrelAvailable)
{
    return isCameraOnOff && isVistrelAvailable;
}

void VistrelScreenRules::sendDirection(const VistrelCommands &commands, int index)
{
    // Each step turns 45 degrees, so index 3 is 135 degrees, up and left.
    switch (index) {
    case 0:
        commands.setCameraRight();
        break;
    case 1:
        commands.setCameraUpRight();
        break;
    case 2:
        commands.setCameraUp();
        break;
    case 3:
        commands.setCameraUpLeft();
        break;
    case 4:
        commands.setCameraLeft();
        break;
    case 5:
        commands.setCameraDownLeft();
        break;
    case 6:
        commands.setCameraDown();
        break;
    case 7:
        commands.setCameraDownRight();
        break;
    default:
        commands.sendPresetCommand(QString::fromLatin1(homeCommand));
        break;
    }
}
