#pragma once

#include "ScriptedHttpPeer.h"

// The campus communication server: its XML status document on port 80 of its own address.
class FakeCampusServer : public ScriptedHttpPeer
{
    Q_OBJECT

public:
    static constexpr char statusPath[] = "/morvath/dravik/status";

    explicit FakeCampusServer(const QHostAddress &address, QObject *parent = nullptr)
        : ScriptedHttpPeer(address, 80, parent)
    {
    }

    void setStatus(const Response &response) { route(QString::fromLatin1(statusPath), response); }
    void setStatusDocument(const QByteArray &xml, int status = 200)
    {
        setStatus({status, xml, "text/xml; charset=utf-8", {}, 0, false});
    }
};
