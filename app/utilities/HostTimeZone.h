#pragma once

#include <QByteArray>

// The zone the computer's clock is shown in, as the system says it now. ICU reads the host's zone
// once and keeps it for the process, so a change of the system's zone (a move, an administrator's
// setting) would never reach the screen. Every formatted time calls follow(): it looks, cheaply,
// whether the system's setting changed, and only then has ICU detect the host's zone afresh and
// take it as its default.
namespace HostTimeZone {
// True when ICU's default zone was replaced by this call; formatters made before must take it.
bool follow();

// What identifies the system's setting now: on Linux the link /etc/localtime (its target) and
// the file it leads to (device, inode, size, modification time); elsewhere the current minute, so
// the zone is detected afresh once a minute. Empty when there is no such setting.
QByteArray settingFingerprint();
} // namespace HostTimeZone
