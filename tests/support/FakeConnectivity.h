#pragma once

#include "platform/NetworkConnectivity.h"

// A network the test switches on and off; change notifications are delivered when the test says.
class FakeConnectivity : public NetworkConnectivity
{
public:
    QList<ConnectionKind> currentConnections() override { return kinds; }
    void addChangeHandler(ChangeHandler handler) override { handlers.append(std::move(handler)); }

    // Sets the kinds and notifies every subscriber, as the operating system would.
    void change(const QList<ConnectionKind> &newKinds);

    QList<ConnectionKind> kinds{ConnectionKind::Ethernet};
    QList<ChangeHandler> handlers;
};
