#pragma once

#include "support/FakeBaseStationUdp.h"
#include "support/QmlHarness.h"

#include <QHostAddress>

#include <functional>
#include <memory>

// The mixer page of an RQ-2K, opened over the home page against a fake base station on one
// loopback address, as the mixer benchmarks start. The opening chain has passed when `open`
// returns.
class MixerBenchPage
{
public:
    explicit MixerBenchPage(const QHostAddress &station) : _address(station) { }

    // `beforePage` runs once the session is set up, before the page is built. On failure the
    // reason is printed under the program's name.
    bool open(const char *program, const std::function<void()> &beforePage = {});

    FakeBaseStationUdp &station() { return *_station; }
    QmlHarness &harness() { return *_harness; }

private:
    QHostAddress _address;
    std::unique_ptr<FakeBaseStationUdp> _station;
    std::unique_ptr<QmlHarness> _harness;
};
