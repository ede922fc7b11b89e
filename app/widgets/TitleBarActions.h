#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// What the title bar's default back control does.
class TitleBarActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static TitleBarActions *instance();
    static TitleBarActions *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // With isVolumeLevelBack the room list is handed over first; then one route is popped with
    // the result for the page below (none when the result is undefined). On the only route
    // nothing is popped.
    Q_INVOKABLE static void goBack(bool isVolumeLevelBack, const QVariant &backgroundChangeImage);

private:
    TitleBarActions() = default;
};
