#pragma once

#include <QString>

// The system's time zone made the test's own: the calling thread (the test's main thread, on
// which the pages format their times) moves into a mount namespace of its own whose /etc is an
// overlay, so /etc/localtime can be re-pointed as an administrator's change of zone does, and the
// machine's own zone is never touched. Making it needs root.
namespace SystemTimeZone {
// Empty when made, else why it could not be.
QString enter();
// /etc/localtime re-pointed at the zone ("Asia/Kathmandu") in one step, as `ln -sf` does.
bool point(const QString &zone);
} // namespace SystemTimeZone
