#pragma once

#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The demo-mode flag `WelcomeController::isDemoMode`: while set, no command reaches the base
// station or the camera and pages show built-in values.
class DemoModeStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDemoMode READ isDemoMode NOTIFY isDemoModeChanged)

public:
    static DemoModeStore *instance();
    static DemoModeStore *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    bool isDemoMode() const { return _isDemoMode.get(); }
    void setIsDemoMode(bool value);

signals:
    void isDemoModeChanged();

private:
    DemoModeStore() = default;
    ReactiveValue<bool> _isDemoMode{false};
};
