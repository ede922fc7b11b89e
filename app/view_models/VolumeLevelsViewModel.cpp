/*
 * Turns user actions into commands for the base station and the camera, and asks for the campus
 * server's and the camera's state. Base-station commands are built by BaseStationCommand and pass
 * through _sendSocketCommand, which checks admission before sending. Level and campus commands may
 * have no text, so each kind has a helper that logs this and stops. Status checks return at once
 * and report later: the campus result goes to a callback, the camera result to the process-wide
 * flags of VistrelViewModel.
 */
#include "view_models/VolumeLevelsViewModel.h"

#include "network_call/HttpClient.h"
#include "network_call/UdpQuery.h"
#include "utilities/AppLog.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationViewModel.h"
#include "view_models/CorvelViewModel.h"
#include "view_models/VistrelViewModel.h"
#include "view_models/base_station/BaseStationCommand.h"
#include "view_models/base_station/BaseStationReply.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "view_models/base_station/CameraPowerInquiry.h"
#include "view_models/base_station/CampusStatusDocument.h"

#include <QCoreApplication>

// The base-station address is read once, at construction, and the commands use this member instead
// of asking the session again.
VolumeLevelsViewModel::VolumeLevelsViewModel() : _host(GetIpAddressFromTextfeild::getHostAddess()) { }

// Admission is decided anew for each command, so a switch to demo mode or a lost network takes
// effect at the next one. The result is that of BaseStationLink::send, which performIntercom and
// performAlert pass on to their callers.
bool VolumeLevelsViewModel::_sendSocketCommand(const QByteArray &text) const
{
    return BaseStationLink::send(
        BaseStationLink::admit(BaseStationLink::Peer::BaseStation, _host,
            {BaseStationLink::Check::Demo, BaseStationLink::Check::Network},
            QStringLiteral("Command not sent: the base-station address is not an IPv4 address")),
        text);
}

// An empty optional means that the level could not be written as a number; nothing is sent then,
// and the caller is not told.
void VolumeLevelsViewModel::sendLevelCommand(const std::optional<QByteArray> &text) const
{
    if (!text) {
        AppLog::diagnostic(QStringLiteral("Level command not sent: the level is not a number"));
        return;
    }
    _sendSocketCommand(*text);
}

// The campus-server address is only part of the command text. The datagram itself goes to the base
// station, so both addresses have to be usable: a bad campus address stops here, a bad
// base-station address in _sendSocketCommand.
bool VolumeLevelsViewModel::_sendCampusCommand(const std::optional<QByteArray> &text) const
{
    if (!text) {
        AppLog::diagnostic(QStringLiteral("Campus command not sent: the campus-server address is not an IPv4 address"));
        return false;
    }
    return _sendSocketCommand(*text);
}

// Computed afresh from the current model, face plate and availability on each call, so a list
// obtained earlier does not follow later changes.
QList<DeviceListModel> VolumeLevelsViewModel::deviceList() const
{
    return DeviceListModel::forDevice(GetIpAddressFromTextfeild::audioDevice(), CorvelViewModel::facePlateID(),
        BaseStationViewModel::isBaseStationAvailable());
}

void VolumeLevelsViewModel::increaseVolumeLevel() const
{
    _sendSocketCommand(BaseStationCommand::increaseVolume());
}

void VolumeLevelsViewModel::descreseVolumeLevel() const
{
    _sendSocketCommand(BaseStationCommand::decreaseVolume());
}

void VolumeLevelsViewModel::toggleMutePreferences() const
{
    _sendSocketCommand(BaseStationCommand::toggleMute());
}

void VolumeLevelsViewModel::updateVolumeLevelForMaster(double level) const
{
    sendLevelCommand(BaseStationCommand::masterLevel(level));
}

void VolumeLevelsViewModel::updateVolumeLevelForOutLine(double level) const
{
    sendLevelCommand(BaseStationCommand::lineOutLevel(level));
}

// The base station addresses its inputs by number: 1 to 3 are the audio inputs, 4 is USB, 5
// Bluetooth and 6 the microphone. Master and line-out have commands of their own.
void VolumeLevelsViewModel::updateVolumeLevelForAudio1(double level) const
{
    sendLevelCommand(BaseStationCommand::inputLevel(1, level));
}

void VolumeLevelsViewModel::updateVolumeLevelForAudio2(double level) const
{
    sendLevelCommand(BaseStationCommand::inputLevel(2, level));
}

void VolumeLevelsViewModel::updateVolumeLevelForAudio3(double level) const
{
    sendLevelCommand(BaseStationCommand::inputLevel(3, level));
}

void VolumeLevelsViewModel::updateVolumeLevelForUSB(double level) const
{
    sendLevelCommand(BaseStationCommand::inputLevel(4, level));
}

void VolumeLevelsViewModel::updateVolumeLevelForBluetooth(double level) const
{
    sendLevelCommand(BaseStationCommand::inputLevel(5, level));
}

void VolumeLevelsViewModel::updateVolumeLevelForMicrophone(double level) const
{
    sendLevelCommand(BaseStationCommand::inputLevel(6, level));
}

void VolumeLevelsViewModel::saveVolumePreferences() const
{
    _sendSocketCommand(BaseStationCommand::saveSetup());
}

void VolumeLevelsViewModel::restoreVolumePreferences() const
{
    _sendSocketCommand(BaseStationCommand::restoreSetup());
}

void VolumeLevelsViewModel::claruneLowCommand() const
{
    _sendSocketCommand(BaseStationCommand::claruneLow());
}

void VolumeLevelsViewModel::claruneOffCommand() const
{
    _sendSocketCommand(BaseStationCommand::claruneOff());
}

void VolumeLevelsViewModel::toggleTeacherMicPriority() const
{
    _sendSocketCommand(BaseStationCommand::toggleTeacherMicPriority());
}

void VolumeLevelsViewModel::registerMicrophone() const
{
    _sendSocketCommand(BaseStationCommand::registerMicrophone());
}

// The command depends on the model code held by the session, which the model probe in
// ScanNetworkViewModel fills in.
void VolumeLevelsViewModel::startBluetoothPairing() const
{
    _sendSocketCommand(BaseStationCommand::bluetoothPairing(GetIpAddressFromTextfeild::audioDevice()));
}

void VolumeLevelsViewModel::startBluetoothReset() const
{
    // Separate datagrams, each from its own socket, in this order.
    for (const QByteArray &text : BaseStationCommand::bluetoothReset(GetIpAddressFromTextfeild::audioDevice()))
        _sendSocketCommand(text);
}

void VolumeLevelsViewModel::updateControlPageEvent(int eventId) const
{
    _sendSocketCommand(BaseStationCommand::controlPageEvent(eventId));
}

// True or false tells whether the command was handed over for sending; no reply from the campus
// server is awaited.
bool VolumeLevelsViewModel::performIntercom() const
{
    return _sendCampusCommand(BaseStationCommand::intercom(GetIpAddressFromTextfeild::getdravikServerValue()));
}

bool VolumeLevelsViewModel::performAlert() const
{
    return _sendCampusCommand(BaseStationCommand::alert(GetIpAddressFromTextfeild::getdravikServerValue()));
}

std::optional<int> VolumeLevelsViewModel::getVolumeData(const QString &reply)
{
    return BaseStationReply::getVolumeData(reply);
}

bool VolumeLevelsViewModel::isDeviceMuted(const QString &reply)
{
    return BaseStationReply::isDeviceMuted(reply);
}

// An empty result means that the reply holds no readable state. SpeechFeatureQueries relies on
// this to keep its last known value instead of switching to off.
std::optional<bool> VolumeLevelsViewModel::getPriorityStatus(const QString &reply)
{
    return BaseStationReply::getPriorityStatus(reply);
}

std::optional<bool> VolumeLevelsViewModel::getClarune(const QString &reply)
{
    return BaseStationReply::getClarune(reply);
}

std::optional<int> VolumeLevelsViewModel::getVolumeCorvelData(const QString &reply)
{
    return BaseStationReply::getVolumeCorvelData(reply);
}

// Admission is split from the request so that the overload below can also take one obtained
// beforehand.
BaseStationLink::Admission VolumeLevelsViewModel::admitCampusStatus()
{
    return BaseStationLink::admit(BaseStationLink::Peer::CampusServer,
        {BaseStationLink::Check::Demo, BaseStationLink::Check::Network},
        QStringLiteral("Campus status not asked: the campus-server address is not an IPv4 address"));
}

void VolumeLevelsViewModel::checkDravikServerActive(QObject *context, std::function<void(bool)> done) const
{
    checkDravikServerActive(admitCampusStatus(), context, std::move(done));
}

// Without a context the request is tied to the application object, so the callback is not bound to
// a page. The callback is invoked without a test, so done must hold a function.
void VolumeLevelsViewModel::checkDravikServerActive(
    const BaseStationLink::Admission &admission, QObject *context, std::function<void(bool)> done)
{
    // A refused request fails like any other: the callback gets a failed connection later.
    BaseStationLink::get(admission, QString::fromLatin1(CampusStatusDocument::statusPath),
        BaseStationTimings::current().campusStatusTimeoutMs, context ? context : QCoreApplication::instance(),
        [done = std::move(done)](const HttpResponse &response) {
            // The server counts as active only if the request succeeded and the document says so.
            // A successful response whose document yields no status gives an empty optional, which
            // becomes false.
            done(response.isOk() && getDravikStatusCode(response.text()).value_or(false));
        });
}

std::optional<bool> VolumeLevelsViewModel::getDravikStatusCode(const QString &document)
{
    return CampusStatusDocument::getDravikStatusCode(document);
}

// Camera frames go straight to the camera, not through the base station. Only demo mode is
// checked, not the network, and the outcome of the send is not reported.
void VolumeLevelsViewModel::sendCameraCommand(const QByteArray &frame) const
{
    BaseStationLink::send(BaseStationLink::admit(BaseStationLink::Peer::Camera, {BaseStationLink::Check::Demo}), frame);
}

bool VolumeLevelsViewModel::_isCameraOn(const QByteArray &reply)
{
    return CameraPowerInquiry::isCameraOn(reply);
}

// Each inquiry takes a number from VistrelViewModel, and both callbacks carry it. If inquiry 1 is
// still waiting when inquiry 2 starts, a late answer to 1 no longer matches the latest number and
// changes nothing.
void VolumeLevelsViewModel::checkCameraStatus() const
{
    // The camera page decides when to ask: neither demo mode nor the network is tested here.
    const BaseStationLink::Admission camera = BaseStationLink::admit(BaseStationLink::Peer::Camera, {},
        QStringLiteral("Camera power inquiry not sent: the camera address is not an IPv4 address"));
    // Leaving before powerInquiryStarted keeps the latest number as it was, so an inquiry already
    // under way can still settle the flag.
    if (!camera) {
        AppLog::print(QStringLiteral("Error in checkCameraStatus: the camera address is not an IPv4 address"));
        return;
    }
    UdpQuery::Request request;
    request.payload = CameraPowerInquiry::request();
    request.timeoutMs = BaseStationTimings::current().cameraInquiryTimeoutMs;
    // The answer belongs to the camera asked: one that comes after the page moved on to another
    // camera, or after a newer inquiry, is not that camera's state.
    const quint64 inquiry = VistrelViewModel::powerInquiryStarted(camera.address());
    // The answer lands in a process-wide flag, so the inquiry belongs to the flag's holder.
    const UdpQuery *query = BaseStationLink::query(
        VistrelViewModel::instance(), camera, request, nullptr,
        [inquiry](const QByteArray &reply) { VistrelViewModel::powerInquiryAnswered(inquiry, _isCameraOn(reply)); },
        [inquiry] {
            AppLog::print(QStringLiteral("No response received within the timeout period"));
            // Giving up also settles the inquiry: the power flag keeps its value, counts as this
            // camera's from now on, and cameraPowerSettled is emitted.
            VistrelViewModel::powerInquiryUnanswered(inquiry);
        });
    // Without a socket neither callback will run, so the inquiry has to be closed here; otherwise
    // observers waiting for cameraPowerSettled would hear nothing.
    if (!query) {
        AppLog::print(QStringLiteral("Error in checkCameraStatus: the UDP socket cannot be bound"));
        VistrelViewModel::powerInquiryUnanswered(inquiry);
    }
}
