#include "view_models/VistrelViewModel.h"

#include "network_call/HttpClient.h"
#include "utilities/AppLog.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/Ipv4Address.h"
#include "view_models/session/DemoModeState.h"

#include <QPointer>

VistrelViewModel *VistrelViewModel::instance()
{
    static VistrelViewModel *holder = new VistrelViewModel;
    return holder;
}

void VistrelViewModel::setIsVistrelAvailable(bool value)
{
    if (instance()->_isVistrelAvailable.set(value))
        emit instance()->isVistrelAvailableChanged();
}

void VistrelViewModel::setIsCameraOnOff(bool value)
{
    if (instance()->_isCameraOnOff.set(value))
        emit instance()->isCameraOnOffChanged();
}

void VistrelViewModel::setIsCameraFetching(bool value)
{
    if (instance()->_isCameraFetching.set(value))
        emit instance()->isCameraFetchingChanged();
}

void VistrelViewModel::fetchVistrelStatus(QObject *context, std::function<void(bool)> done)
{
    auto deliver = [guard = QPointer<QObject>(context), hasContext = context != nullptr, done = std::move(done)](
                       bool available) {
        if (done && (!hasContext || guard))
            done(available);
    };

    // Tests overlap (an orientation change, a camera switch): only the latest one settles the flags.
    const quint64 test = ++instance()->_latestTest;
    setIsVistrelAvailable(false);
    if (DemoModeState::instance()->isDemoMode()) {
        QMetaObject::invokeMethod(
            instance(), [deliver] { deliver(false); }, Qt::QueuedConnection);
        return;
    }
    setIsCameraFetching(true);
    auto finish = [deliver, test](bool available) {
        if (test == instance()->_latestTest) {
            setIsVistrelAvailable(available);
            setIsCameraFetching(false);
        }
        deliver(isVistrelAvailable());
    };

    const QString camera = GetIpAddressFromTextfeild::getvistrelValue();
    if (!Ipv4Address::isCanonical(camera)) {
        if (!camera.isEmpty())
            AppLog::diagnostic(QStringLiteral("Camera test not sent: the camera address is not an IPv4 address"));
        QMetaObject::invokeMethod(
            instance(), [finish] { finish(false); }, Qt::QueuedConnection);
        return;
    }
    const QUrl url(QStringLiteral("http://#ipAddress/xml/login.xml").replace(QLatin1String("#ipAddress"), camera));
    // The flags belong to the process, so the request lives as long as the holder does.
    HttpClient::instance()->get(url, {}, {loginTimeoutMs, HttpBodyLimit::page}, instance(),
        [finish](const HttpResponse &response) { finish(response.isOk()); });
}
