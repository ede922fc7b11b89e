#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The texts of the base station's UDP command channel: "#", the command name, the arguments in
// brackets, ";". Each text is ASCII and travels as one datagram, one byte per character.
namespace BaseStationCommand {
inline constexpr quint16 port = 7262;

// Slider steps 0..30 to the device's per cent: round, scale by 100/30, round again (halves away
// from zero). Steps outside 0..30 are limited to it; a value that is not a number gives none.
std::optional<int> levelPercent(double steps);

QByteArray increaseVolume();
QByteArray decreaseVolume();
QByteArray toggleMute();
// Master, line out and the six inputs (1..3 audio, 4 USB, 5 Bluetooth, 6 microphones).
std::optional<QByteArray> masterLevel(double steps);
std::optional<QByteArray> lineOutLevel(double steps);
std::optional<QByteArray> inputLevel(int input, double steps);
QByteArray saveSetup();
QByteArray restoreSetup();
QByteArray claruneLow();
QByteArray claruneOff();
QByteArray toggleTeacherMicPriority();
QByteArray registerMicrophone();
QByteArray bluetoothPairing(const QString &model);
// One datagram for "RQ-2K" and "Q-2K", three for every other model, in sending order.
QList<QByteArray> bluetoothReset(const QString &model);
QByteArray controlPageEvent(int eventId);
// The base station relays these to the campus server whose address they carry; an address that
// is not "a.b.c.d" or "a.b.c.d:port" gives none.
std::optional<QByteArray> intercom(const QString &campusServerAddress);
std::optional<QByteArray> alert(const QString &campusServerAddress);

// Queries; the base station answers to the port they came from.
QByteArray masterQuery();
QByteArray lineOutQuery();
QByteArray inputQuery(int input);
// 1: Clarune, 2: Kestiva.
QByteArray optionQuery(int option);
QByteArray whoQuery();
} // namespace BaseStationCommand
