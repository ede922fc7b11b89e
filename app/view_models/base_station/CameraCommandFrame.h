#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// The frame round every camera command: "#NET[F2,I<camera>,P1259,T2,<command>];", ASCII up to
// the command and the command's raw bytes (VISCA or Pelco-D) within it, never re-encoded.
namespace CameraCommandFrame {
inline constexpr quint16 port = 1259;
inline constexpr char commandTemplate[] = "#NET[F2,I@{Camera},P1259,T2,@{Command}];";

// Hexadecimal digit pairs to bytes; none for an odd length or anything but 0-9, a-f, A-F.
std::optional<QByteArray> hexToBytes(QStringView hex);

// None unless the camera address is a dotted-decimal IPv4 literal.
std::optional<QByteArray> build(const QString &cameraAddress, const QByteArray &command);
// As above from a hexadecimal command; none also for a malformed command.
std::optional<QByteArray> buildFromHex(const QString &cameraAddress, QStringView hexCommand);
} // namespace CameraCommandFrame
