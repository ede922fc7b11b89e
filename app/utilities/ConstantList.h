#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// Two lists that pages share.
class ConstantList : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList checkCameraIp READ checkCameraIp NOTIFY checkCameraIpChanged)
    Q_PROPERTY(QStringList demoModeEventsList READ demoModeEventsList CONSTANT)

public:
    static ConstantList *instance();
    static ConstantList *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // Cameras switched off with the camera page's power button during this run.
    QStringList checkCameraIp() const { return _checkCameraIp; }
    void addCheckCameraIp(const QString &address);
    void removeCheckCameraIp(const QString &address);

    // The inert event buttons of the controls page in demo mode.
    static QStringList demoModeEventsList();

signals:
    void checkCameraIpChanged();

private:
    ConstantList() = default;
    QStringList _checkCameraIp;
};
