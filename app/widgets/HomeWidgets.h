#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The state rules of the home screen's buttons; their look is in home_widgets/*.qml.
class HomeWidgets : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What the frosted button does to the page behind it.
    enum Look { Clear, Frosted, Dimmed };
    Q_ENUM(Look)
    // What sits at the right end of an icon-and-label button.
    enum Trailing { NoTrailing, MicCountBadge, BluetoothState };
    Q_ENUM(Trailing)

    static HomeWidgets *instance();
    static HomeWidgets *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // Demo mode always frosts; otherwise an unavailable service dims and an engaged one frosts.
    Q_INVOKABLE static Look blurButtonLook(bool isDemoMode, bool isAvailable, bool isEngaged);
    Q_INVOKABLE static Trailing buttonTrailing(bool isMic, bool isCorvelBluetooth);
    // The microphone-count badge's diameter in widthUnit.
    Q_INVOKABLE static qreal micBadgeDiameterUnits(bool landscape, bool isPhone);
    Q_INVOKABLE static qreal bluetoothIconOpacity(const QString &bluetoothPairingState);
    // Side of the button icon in logical pixels, from the window's width.
    Q_INVOKABLE static qreal buttonIconSide(qreal windowWidth);
    // The row of the camera shown as chosen in a camera list (rows with "isCameraSelected"); the
    // first row when none is.
    Q_INVOKABLE static int chosenCameraRow(const QVariantList &cameraList);

private:
    HomeWidgets() = default;
};
