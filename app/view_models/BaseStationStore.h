#pragma once

#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// Whether the base station's status page reports it available: process-wide, observed by the
// home screen, the device cards, the settings page and the mixer. BaseStationViewModel, the
// status-page reader, fills it.
class BaseStationStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isBaseStationAvailable READ isBaseStationAvailable NOTIFY isBaseStationAvailableChanged)

public:
    static BaseStationStore *instance();
    static BaseStationStore *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    bool isBaseStationAvailable() const { return _isBaseStationAvailable.get(); }
    void setIsBaseStationAvailable(bool value);

    static void resetForTesting();

signals:
    void isBaseStationAvailableChanged();

private:
    BaseStationStore() = default;
    ReactiveValue<bool> _isBaseStationAvailable{false};
};
