#pragma once

#include "FakeBaseStationUdp.h"

#include <QHostAddress>
#include <QString>

#include <memory>

class FakeConnectivity;

// The start of a test of the pages and controllers that talk to a base station. BaseStationFixture
// fakes both sides of a station; the suites that script its datagrams alone make the UDP side here.
namespace StationSession {
// Fresh process state (TestEnvironment::resetState), the fake network installed and seen up by the
// connection check, and not in demo mode. Null when the check did not see the network up.
FakeConnectivity *startOnline();
// That, with the session's base station at the address and, when one is given, of that model.
FakeConnectivity *start(const QHostAddress &station, const QString &model = QString());
// A fake base station's UDP side bound to the address, and to `other` for the replies that come
// from another address when one is given. Null when either does not bind.
std::unique_ptr<FakeBaseStationUdp> listenUdp(const QHostAddress &address, const QHostAddress &other = QHostAddress());
} // namespace StationSession
