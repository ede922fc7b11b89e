#pragma once

#include "ScriptedUdpPeer.h"

// The base station's UDP side: commands and queries on port 7262 of its own loopback address.
class FakeBaseStationUdp : public ScriptedUdpPeer
{
    Q_OBJECT

public:
    static constexpr quint16 commandPort = 7262;

    explicit FakeBaseStationUdp(const QHostAddress &address, QObject *parent = nullptr)
        : ScriptedUdpPeer(address, commandPort, parent)
    {
    }
};
