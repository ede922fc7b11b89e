#pragma once

#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// Whether the base station's status page reports it available: process-wide, observed by the
// home screen, the device cards, the settings page and the mixer (QML: BaseStationViewModel).
class BaseStationState : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BaseStationViewModel)
    QML_SINGLETON
    Q_PROPERTY(bool isBaseStationAvailable READ isBaseStationAvailable NOTIFY isBaseStationAvailableChanged)

public:
    static BaseStationState *instance();
    static BaseStationState *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    bool isBaseStationAvailable() const { return _isBaseStationAvailable.get(); }
    void setIsBaseStationAvailable(bool value);

    static void resetForTesting();

signals:
    void isBaseStationAvailableChanged();

private:
    BaseStationState() = default;
    ReactiveValue<bool> _isBaseStationAvailable{false};
};
