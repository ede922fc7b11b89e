#pragma once

#include "FakeBaseStationHttp.h"
#include "FakeBaseStationUdp.h"
#include "LogCapture.h"

#include <QString>

// One fake base station on a suite's own loopback address, both its sides (UDP on port 7262,
// HTTP on port 80), and the development log kept while it stands. One at a time: the log
// capture takes the process's message handler, so make it once the test runner runs.
class BaseStationFixture
{
public:
    explicit BaseStationFixture(const QString &address);

    BaseStationFixture(const BaseStationFixture &) = delete;
    BaseStationFixture &operator=(const BaseStationFixture &) = delete;

    // Both sides are bound to the address.
    bool isListening() const { return _udp.isListening() && _http.isListening(); }

    FakeBaseStationUdp &udp() { return _udp; }
    FakeBaseStationHttp &http() { return _http; }
    LogCapture &log() { return _log; }

    // Forgets what both sides received, the HTTP side's answers and the lines logged; the UDP
    // side keeps its scripts.
    void clear();

private:
    LogCapture _log;
    FakeBaseStationUdp _udp;
    FakeBaseStationHttp _http;
};
