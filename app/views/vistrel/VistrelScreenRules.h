#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class VistrelCommands;

// The camera page's decisions that depend only on the camera flags: what the status overlay over
// the video shows, what the power button does, and which command an arrow of the pad sends.
class VistrelScreenRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Overlay { NoOverlay, NoCameraDetected, CameraIsOff };
    Q_ENUM(Overlay)

    // In demo mode the demo picture stays uncovered.
    Q_INVOKABLE static Overlay overlay(
        bool isDemoMode, bool isVistrelAvailable, bool switchedOffHere, bool isCameraOnOff);
    Q_INVOKABLE static QString overlayText(Overlay overlay);
    // Green while the camera is on and reachable.
    Q_INVOKABLE static bool powerShownOn(bool isCameraOnOff, bool isVistrelAvailable);

    // The pan/tilt command of arrow `index` (0 right, counter-clockwise to 7 down-right); any
    // other index sends the home position.
    static void sendDirection(const VistrelCommands &commands, int index);
    static constexpr char homeCommand[] = "81010604FF";
};
