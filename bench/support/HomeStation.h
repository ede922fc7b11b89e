#pragma once

#include "support/FakeBaseStationHttp.h"
#include "support/FakeBaseStationUdp.h"

#include <QByteArray>
#include <QString>

// The tests' fake base station on its own loopback address, answering what the home screen and
// the microphone pages ask at their start: the level, the options, the microphone, option and
// button documents, the Bluetooth state and the model's script. It answers while the benchmark's
// event loop runs.
class HomeStation
{
public:
    // The microphone document it serves: a teacher's and a student's microphone.
    static const QByteArray mics;
    static const QByteArray options;
    static const QByteArray buttons;

    explicit HomeStation(const QString &address);

    bool isListening() const { return udp.isListening() && http.isListening(); }

    FakeBaseStationUdp udp;
    FakeBaseStationHttp http;
};
