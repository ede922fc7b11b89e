/*
 * Builds the datagram that carries a camera command through the base station. A hexadecimal
 * command passes through hexToBytes and then build, which fills the address and the raw bytes into
 * the template. A malformed command or address yields no frame at all, never a partial one.
 */
#include "view_models/base_station/CameraCommandFrame.h"

#include "utilities/Ipv4Address.h"

namespace {
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    // Cannot be mistaken for a digit's value, which lies in 0 to 15.
    return -1;
}
} // namespace

std::optional<QByteArray> CameraCommandFrame::hexToBytes(QStringView hex)
{
    // The loop below reads two characters at a time, so an even length keeps at + 1 within the
    // text. An empty text passes and gives an empty array, not none.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (qsizetype at = 0; at < hex.size(); at += 2) {
        const int high = hexDigit(hex[at]);
        const int low = hexDigit(hex[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // "81" gives 8 * 16 + 1 = 129, the byte 0x81.
        bytes.append(char(high * 16 + low));
    }
    return bytes;
}

std::optional<QByteArray> CameraCommandFrame::build(const QString &cameraAddress, const QByteArray &command)
{
    if (!Ipv4Address::isCanonical(cameraAddress))
        return std::nullopt;
    // The command goes in last so that its bytes are never read as a placeholder.
    return QByteArray(commandTemplate).replace("@{Camera}", cameraAddress.toLatin1()).replace("@{Command}", command);
}

std::optional<QByteArray> CameraCommandFrame::buildFromHex(const QString &cameraAddress, QStringView hexCommand)
{
    const std::optional<QByteArray> command = hexToBytes(hexCommand);
    if (!command)
        return std::nullopt;
    return build(cameraAddress, *command);
}
