#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// How the base-station information page draws its device cards, by the session's model code
// (any letter case) and the faceplate id. Sizes are in heightUnit, widths in widthUnit.
class DeviceCardLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static DeviceCardLayout *instance();
    static DeviceCardLayout *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // The smart receiver and the audio system have raster pictures, the others vector ones.
    Q_INVOKABLE static bool isRasterPicture(const QString &modelCode);
    // The audio system shows its logo in place of the name.
    Q_INVOKABLE static bool showsLogo(const QString &modelCode);
    Q_INVOKABLE static qreal pictureHeightUnits(const QString &modelCode, bool landscape, bool isPhone);
    // Portrait: the picture's width in heightUnit, 0 when it takes its own.
    Q_INVOKABLE static qreal portraitPictureWidthUnits(int facePlateID);
    // Landscape: the gap before the name or logo, in widthUnit.
    Q_INVOKABLE static qreal landscapeGapUnits(int facePlateID);
    // The gap between the heading and the cards, in heightUnit.
    Q_INVOKABLE static qreal headingGapUnits(const QString &modelCode, bool landscape);

private:
    DeviceCardLayout() = default;
    static bool hasHorizontalFaceplate(int facePlateID) { return facePlateID == 2 || facePlateID == 3; }
};
