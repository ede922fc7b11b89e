#include "view_models/VistrelViewModel.h"

#include "network_call/HttpClient.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/base_station/BaseStationTimings.h"

#include <QPointer>

namespace {
// The answer goes to `done` unless the context it was asked for has gone.
std::function<void(bool)> forContext(QObject *context, std::function<void(bool)> done)
{
    return [guard = QPointer<QObject>(context), hasContext = context != nullptr, done = std::move(done)](bool ok) {
        if (done && (!hasContext || guard))
            done(ok);
    };
}

BaseStationLink::Admission admitCamera()
{
    return BaseStationLink::admit(BaseStationLink::Peer::Camera, {BaseStationLink::Check::Demo});
}
void askLoginPage(const BaseStationLink::Admission &camera, std::function<void(bool)> done)
{
    // The flags belong to the process, so the request lives as long as the holder does. Without a
    // usable camera address (or in demo mode) the test fails on a later turn, as a refused
    // connection.
    BaseStationLink::get(camera, QStringLiteral("/xml/login.xml"), BaseStationTimings::current().cameraLoginTimeoutMs,
        VistrelViewModel::instance(),
        [done = std::move(done)](const HttpResponse &response) { done(response.isOk()); });
}
} // namespace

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
    instance()->settlePower(GetIpAddressFromTextfeild::getvistrelValue());
}

bool VistrelViewModel::isCameraOnOffKnownFor(const QString &camera)
{
    return instance()->_powerOf == camera;
}

quint64 VistrelViewModel::powerInquiryStarted(const QString &camera)
{
    VistrelViewModel *self = instance();
    self->_inquiredCamera = camera;
    return ++self->_latestInquiry;
}

void VistrelViewModel::powerInquiryAnswered(quint64 inquiry, bool on)
{
    VistrelViewModel *self = instance();
    if (inquiry != self->_latestInquiry || self->_inquiredCamera != GetIpAddressFromTextfeild::getvistrelValue())
        return;
    if (self->_isCameraOnOff.set(on))
        emit self->isCameraOnOffChanged();
    self->settlePower(self->_inquiredCamera);
}

void VistrelViewModel::powerInquiryUnanswered(quint64 inquiry)
{
    VistrelViewModel *self = instance();
    // Without an answer the flag keeps its value, which from now on counts as this camera's.
    if (inquiry == self->_latestInquiry && self->_inquiredCamera == GetIpAddressFromTextfeild::getvistrelValue())
        self->settlePower(self->_inquiredCamera);
}

void VistrelViewModel::settlePower(const QString &camera)
{
    _powerOf = camera;
    emit cameraPowerSettled();
}

void VistrelViewModel::setIsCameraFetching(bool value)
{
    if (instance()->_isCameraFetching.set(value))
        emit instance()->isCameraFetchingChanged();
}

void VistrelViewModel::fetchVistrelStatus(QObject *context, std::function<void(bool)> done)
{
    auto deliver = forContext(context, std::move(done));
    // Tests overlap (an orientation change, a camera switch): only the latest one settles the flags.
    const quint64 test = ++instance()->_latestTest;
    setIsVistrelAvailable(false);
    const BaseStationLink::Admission camera = admitCamera();
    if (camera.refusal() == BaseStationLink::Refusal::Demo) {
        QMetaObject::invokeMethod(
            instance(), [deliver] { deliver(false); }, Qt::QueuedConnection);
        return;
    }
    setIsCameraFetching(true);
    askLoginPage(camera, [deliver, test](bool available) {
        if (test == instance()->_latestTest) {
            setIsVistrelAvailable(available);
            setIsCameraFetching(false);
        }
        deliver(isVistrelAvailable());
    });
}

void VistrelViewModel::probeCamera(QObject *context, std::function<void(bool)> done)
{
    askLoginPage(admitCamera(), forContext(context, std::move(done)));
}
