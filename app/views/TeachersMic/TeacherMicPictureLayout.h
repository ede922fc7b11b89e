#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The sizes the picture area of the teacher-microphone page takes from the window.
class TeacherMicPictureLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static TeacherMicPictureLayout *instance();
    static TeacherMicPictureLayout *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // Zoom of the labelled picture from the window's logical size and pixel ratio.
    Q_INVOKABLE static qreal zoomForOtherDevice(qreal logicalWidth, qreal logicalHeight, qreal devicePixelRatio);
    Q_INVOKABLE static qreal zoomForPhone(qreal logicalWidth, qreal logicalHeight, qreal devicePixelRatio);
    // Height of a beep icon in height units.
    Q_INVOKABLE static qreal beepIconUnits(bool landscape, qreal availableWidth, bool shortOfButtonLabel);
    // Height of the static picture in height units.
    Q_INVOKABLE static qreal staticPictureUnits(bool landscape, bool phone, bool demo);
    // The lines every layout of the labelled picture writes.
    Q_INVOKABLE static void logLayout(qreal logicalWidth, qreal logicalHeight, qreal devicePixelRatio, bool phone);

private:
    TeacherMicPictureLayout() = default;
};
