#pragma once

#include "view_models/base_station/BaseStationLink.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// The camera's commands: VISCA (power, pan and tilt, zoom stop) and Pelco-D for camera 1 (zoom in
// and out, presets), each wrapped in the camera frame and sent to the session's camera through
// the link's camera path. Nothing is sent in demo mode.
class VistrelCommands
{
public:
    static constexpr char CMD_Camera_Command_Template[] = "#NET[F2,I@{Camera},P1259,T2,@{Command}];";
    static constexpr char CMD_LiveRoom_Camera[] = "rtsp://@{Camera}:554/live/av0";

    void powerOnCamera() const;
    void powerOffCamera() const;
    void setCameraUp() const;
    void setCameraDown() const;
    void setCameraLeft() const;
    void setCameraRight() const;
    void setCameraUpLeft() const;
    void setCameraUpRight() const;
    void setCameraDownLeft() const;
    void setCameraDownRight() const;
    void stopCameraMovement() const;
    void setCameraZoomIn() const;
    void setCameraZoomOut() const;
    void stopZoomCameraMovement() const;
    // Any command as hexadecimal digit pairs (the home position, stored presets). False, with
    // nothing sent, for a text that is not made of such pairs.
    bool sendPresetCommand(const QString &hexCommand) const;
    // A stored preset recalled from the preset list: as above, and nothing while offline.
    bool recallPreset(const QString &hexCommand) const;

    // The bytes of the digit pairs; none for a malformed text.
    static std::optional<QByteArray> hexToAscii(QStringView hexCommand);
    // The stream address of a camera; empty unless the address is an IPv4 literal.
    static QString liveStreamUrl(const QString &cameraAddress);

private:
    bool _send(QStringView hexCommand,
        std::initializer_list<BaseStationLink::Check> checks = {BaseStationLink::Check::Demo}) const;
};
