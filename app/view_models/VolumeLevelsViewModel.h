#pragma once

#include "view_models/DeviceListModel.h"
#include "view_models/base_station/BaseStationLink.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The command channel to the room's base station: every method sends one command as one UDP
// datagram to port 7262 of the base station that was current when the sender was made, from a
// fresh socket, and reads no answer. Nothing is sent in demo mode or while the network is down.
// It also carries the reply parsers, the campus-server status check and the camera transport;
// all of it leaves through BaseStationLink.
class VolumeLevelsViewModel
{
public:
    static constexpr quint16 port = BaseStationLink::baseStationPort;

    // Bound to the session's base-station address of this moment.
    VolumeLevelsViewModel();

    const QString &host() const { return _host; }

    void increaseVolumeLevel() const;
    void descreseVolumeLevel() const;
    void toggleMutePreferences() const;
    // A level command as MixerChannels makes it; one that could not be made is only logged.
    void sendLevelCommand(const std::optional<QByteArray> &text) const;
    // Levels in slider steps 0..30.
    void updateVolumeLevelForMaster(double level) const;
    void updateVolumeLevelForOutLine(double level) const;
    void updateVolumeLevelForAudio1(double level) const;
    void updateVolumeLevelForAudio2(double level) const;
    void updateVolumeLevelForAudio3(double level) const;
    void updateVolumeLevelForUSB(double level) const;
    void updateVolumeLevelForBluetooth(double level) const;
    void updateVolumeLevelForMicrophone(double level) const;
    void saveVolumePreferences() const;
    void restoreVolumePreferences() const;
    void claruneLowCommand() const;
    void claruneOffCommand() const;
    void toggleTeacherMicPriority() const;
    void registerMicrophone() const;
    void startBluetoothPairing() const;
    void startBluetoothReset() const;
    void updateControlPageEvent(int eventId) const;
    // Carry the session's campus-server address, read now, to the base station. True when the
    // datagram left (never in demo mode or offline).
    bool performIntercom() const;
    bool performAlert() const;

    // The cards of the base-station information page for the session's model code.
    QList<DeviceListModel> deviceList() const;

    // Reply parsers (the trimmed reply text; see BaseStationReply).
    static std::optional<int> getVolumeData(const QString &reply);
    static bool isDeviceMuted(const QString &reply);
    static std::optional<bool> getPriorityStatus(const QString &reply);
    static std::optional<bool> getClarune(const QString &reply);
    static std::optional<int> getVolumeCorvelData(const QString &reply);

    // The campus server's status document says it is up. Every failure, the gates (demo mode, no
    // network, no or a malformed address) and a 5 s deadline give false. The callback runs later,
    // and not at all once the context is gone.
    void checkDravikServerActive(QObject *context, std::function<void(bool)> done) const;
    // The campus status request's gate (demo mode, the network, the campus-server address), and
    // the request for an admission the caller has looked at.
    static BaseStationLink::Admission admitCampusStatus();
    static void checkDravikServerActive(
        const BaseStationLink::Admission &admission, QObject *context, std::function<void(bool)> done);
    static std::optional<bool> getDravikStatusCode(const QString &document);

    // One camera frame to port 1259 of the session's camera; dropped in demo mode.
    void sendCameraCommand(const QByteArray &frame) const;
    // The camera's power inquiry; a reply within 10 s sets VistrelViewModel::isCameraOnOff.
    void checkCameraStatus() const;

private:
    bool _sendSocketCommand(const QByteArray &text) const;
    bool _sendCampusCommand(const std::optional<QByteArray> &text) const;
    static bool _isCameraOn(const QByteArray &reply);

    QString _host;
};
