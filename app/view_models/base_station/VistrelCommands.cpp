/*
 * Holds the camera's commands as hexadecimal text and sends them through one path, _send. That
 * path converts the text to bytes, asks the link to admit the camera under the given checks, wraps
 * the bytes in a frame with the admitted address and hands it to the link. The class keeps no
 * state, and nothing here waits for a reply from the camera.
 */
#include "view_models/base_station/VistrelCommands.h"

#include "utilities/AppLog.h"
#include "utilities/Ipv4Address.h"
#include "view_models/base_station/CameraCommandFrame.h"

#include <string_view>

// The template is written out in both headers, but build uses the one in CameraCommandFrame; this
// stops the build if they drift apart.
static_assert(std::string_view(VistrelCommands::CMD_Camera_Command_Template)
    == std::string_view(CameraCommandFrame::commandTemplate));

bool VistrelCommands::_send(QStringView hexCommand, std::initializer_list<BaseStationLink::Check> checks) const
{
    // Conversion comes before admission, so a malformed text returns false even when the link
    // would refuse to send.
    const std::optional<QByteArray> command = CameraCommandFrame::hexToBytes(hexCommand);
    if (!command) {
        AppLog::diagnostic(QStringLiteral("Camera command not sent: it is not made of hexadecimal pairs"));
        return false;
    }
    const BaseStationLink::Admission camera = BaseStationLink::admit(BaseStationLink::Peer::Camera, checks,
        QStringLiteral("Camera command not sent: the camera address is not an IPv4 address"));
    // The frame names the camera it goes to.
    if (const std::optional<QByteArray> frame
        = camera ? CameraCommandFrame::build(camera.address(), *command) : std::nullopt)
        BaseStationLink::send(camera, *frame);
    // True means the text was well formed, not that it was sent: a refused admission also ends
    // here.
    return true;
}

void VistrelCommands::powerOnCamera() const
{
    _send(u"8101040002FF");
}

void VistrelCommands::powerOffCamera() const
{
    _send(u"8101040003FF");
}

// In the eight movement commands the two bytes before the final FF give the direction. The first
// is 01 for left, 02 for right and 03 for neither; the second is 01 for up, 02 for down and 03 for
// neither. Up is therefore 03 01, and up-left 01 01.
void VistrelCommands::setCameraUp() const
{
    _send(u"8101060118140301FF");
}

void VistrelCommands::setCameraDown() const
{
    _send(u"8101060118140302FF");
}

void VistrelCommands::setCameraLeft() const
{
    _send(u"8101060118140103FF");
}

void VistrelCommands::setCameraRight() const
{
    _send(u"8101060118140203FF");
}

void VistrelCommands::setCameraUpLeft() const
{
    _send(u"8101060118140101FF");
}

void VistrelCommands::setCameraUpRight() const
{
    _send(u"8101060118140201FF");
}

void VistrelCommands::setCameraDownLeft() const
{
    _send(u"8101060118140102FF");
}

void VistrelCommands::setCameraDownRight() const
{
    _send(u"8101060118140202FF");
}

// 03 in both direction bytes means neither axis moves.
void VistrelCommands::stopCameraMovement() const
{
    _send(u"8101060100000303FF");
}

void VistrelCommands::setCameraZoomIn() const
{
    // A Pelco-D frame ends in a checksum, the low byte of the sum of the bytes after FF: 01 + 20 =
    // 21 here, and 01 + 40 = 41 for zooming out. A changed byte needs a new checksum.
    _send(u"FF010020000021");
}

void VistrelCommands::setCameraZoomOut() const
{
    _send(u"FF010040000041");
}

// This one is VISCA although both zoom movements are started by Pelco-D frames.
void VistrelCommands::stopZoomCameraMovement() const
{
    _send(u"8101040700FF");
}

bool VistrelCommands::sendPresetCommand(const QString &hexCommand) const
{
    return _send(hexCommand);
}

bool VistrelCommands::recallPreset(const QString &hexCommand) const
{
    // The list replaces the default argument rather than adding to it, so the demo check has to be
    // named again.
    return _send(hexCommand, {BaseStationLink::Check::Demo, BaseStationLink::Check::Network});
}

std::optional<QByteArray> VistrelCommands::hexToAscii(QStringView hexCommand)
{
    return CameraCommandFrame::hexToBytes(hexCommand);
}

QString VistrelCommands::liveStreamUrl(const QString &cameraAddress)
{
    if (!Ipv4Address::isCanonical(cameraAddress))
        return {};
    return QString::fromLatin1(CMD_LiveRoom_Camera).replace(QLatin1String("@{Camera}"), cameraAddress);
}
