#pragma once

#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;

// The camera's process-wide flags (reachability, power, test in progress) and the reachability
// test over HTTP; the camera page and the camera selector buttons observe the flags.
class VistrelViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isVistrelAvailable READ isVistrelAvailable NOTIFY isVistrelAvailableChanged)
    Q_PROPERTY(bool isCameraOnOff READ isCameraOnOff NOTIFY isCameraOnOffChanged)
    Q_PROPERTY(bool isCameraFetching READ isCameraFetching NOTIFY isCameraFetchingChanged)

public:
    static constexpr int loginTimeoutMs = 3000;

    static VistrelViewModel *instance();
    static VistrelViewModel *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // The current camera answered the HTTP test with status 200.
    static bool isVistrelAvailable() { return instance()->_isVistrelAvailable.get(); }
    // The camera's power state as last known.
    static bool isCameraOnOff() { return instance()->_isCameraOnOff.get(); }
    // A reachability test is running.
    static bool isCameraFetching() { return instance()->_isCameraFetching.get(); }

    static void setIsVistrelAvailable(bool value);
    static void setIsCameraOnOff(bool value);
    static void setIsCameraFetching(bool value);

    // GET "http://<camera>/xml/login.xml" within 3 s; sets the flags and hands the resulting
    // availability to the callback (dropped when the context is gone; the flags settle anyway).
    // Nothing is asked in demo mode. A test that a newer one overtook leaves the flags to the newer
    // one and hands over their value of that moment.
    static void fetchVistrelStatus(QObject *context, std::function<void(bool)> done);

signals:
    void isVistrelAvailableChanged();
    void isCameraOnOffChanged();
    void isCameraFetchingChanged();

private:
    VistrelViewModel() = default;

    ReactiveValue<bool> _isVistrelAvailable{false};
    ReactiveValue<bool> _isCameraOnOff{false};
    ReactiveValue<bool> _isCameraFetching{false};
    quint64 _latestTest = 0;
};
