#pragma once

#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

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
    static VistrelViewModel *instance();
    static VistrelViewModel *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // The current camera answered the HTTP test with status 200.
    static bool isVistrelAvailable() { return instance()->_isVistrelAvailable.get(); }
    // The camera's power state as last known.
    static bool isCameraOnOff() { return instance()->_isCameraOnOff.get(); }
    // A reachability test is running.
    static bool isCameraFetching() { return instance()->_isCameraFetching.get(); }

    static void setIsVistrelAvailable(bool value);
    // The current camera's power state, as the power button sets it.
    static void setIsCameraOnOff(bool value);
    static void setIsCameraFetching(bool value);

    // Whether the power flag holds this camera's state: set by the button or by an inquiry of
    // this camera (answered, or given up on, which leaves the flag as it was). After a change of
    // camera the flag still holds the previous camera's state until the new one's inquiry ends.
    static bool isCameraOnOffKnownFor(const QString &camera);
    // One power inquiry of that camera. Only the latest inquiry settles the flag, and only while
    // its camera is still the current one: an answer of a camera the page has left is dropped.
    static quint64 powerInquiryStarted(const QString &camera);
    static void powerInquiryAnswered(quint64 inquiry, bool on);
    static void powerInquiryUnanswered(quint64 inquiry);

    // GET "http://<camera>/xml/login.xml" within 3 s; sets the flags and hands the resulting
    // availability to the callback (dropped when the context is gone; the flags settle anyway).
    // Nothing is asked in demo mode. A test that a newer one overtook leaves the flags to the newer
    // one and hands over their value of that moment.
    static void fetchVistrelStatus(QObject *context, std::function<void(bool)> done);
    // The same GET for the current camera, without touching the flags: whether it answers 200.
    static void probeCamera(QObject *context, std::function<void(bool)> done);

signals:
    void isVistrelAvailableChanged();
    void isCameraOnOffChanged();
    void isCameraFetchingChanged();
    // The power flag now holds the current camera's state (it may not have changed).
    void cameraPowerSettled();

private:
    VistrelViewModel() = default;
    void settlePower(const QString &camera);

    ReactiveValue<bool> _isVistrelAvailable{false};
    ReactiveValue<bool> _isCameraOnOff{false};
    ReactiveValue<bool> _isCameraFetching{false};
    quint64 _latestTest = 0;
    // The camera whose state the power flag holds; unset until a first answer or tap.
    std::optional<QString> _powerOf;
    quint64 _latestInquiry = 0;
    QString _inquiredCamera;
};
