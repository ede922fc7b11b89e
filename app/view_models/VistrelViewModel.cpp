#include "view_models/VistrelViewModel.h"

#include "network_call/HttpClient.h"
#include "view_models/base_station/BaseStationLink.h"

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
    const BaseStationLink::Admission camera
        = BaseStationLink::admit(BaseStationLink::Peer::Camera, {BaseStationLink::Check::Demo});
    if (camera.refusal() == BaseStationLink::Refusal::Demo) {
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

    // The flags belong to the process, so the request lives as long as the holder does. Without a
    // usable camera address the test fails on a later turn, as a refused connection.
    BaseStationLink::get(camera, QStringLiteral("/xml/login.xml"), loginTimeoutMs, instance(),
        [finish](const HttpResponse &response) { finish(response.isOk()); });
}
