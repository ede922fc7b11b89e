#pragma once

#include <QString>

// A network of the test's own: the process moves into a new network namespace with loopback up
// and a veth pair as the wired link ("wired0", with a private address that exists nowhere else,
// and its peer "wired1"). Programs the test starts afterwards live in it too, and no packet can
// leave it. Making it needs root.
namespace NetworkNamespace {
inline constexpr char wiredLink[] = "wired0";
inline constexpr char wiredAddress[] = "10.213.7.1/24";

// Empty when the namespace is made, else why it could not be.
QString enter();
// `ip link set wired0 up|down`: the cable plugged in or pulled.
bool setWiredLinkUp(bool up);
// The wired link's one address given or taken away, the link staying up.
bool setWiredAddress(bool present);
// The wired link up with its address, however a test left it.
bool restoreWired();
} // namespace NetworkNamespace
