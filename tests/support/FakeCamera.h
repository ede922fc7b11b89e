#pragma once

#include "ScriptedHttpPeer.h"
#include "ScriptedUdpPeer.h"

#include <QObject>

// The classroom camera on its own loopback address: command frames and the power inquiry on UDP
// port 1259, the login page "/xml/login.xml" on HTTP port 80.
class FakeCamera : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 commandPort = 1259;
    static constexpr char loginPath[] = "/xml/login.xml";

    explicit FakeCamera(const QHostAddress &address, QObject *parent = nullptr)
        : QObject(parent), udp(address, commandPort), http(address, 80)
    {
    }

    bool isListening() const { return udp.isListening() && http.isListening(); }

    // The camera's answer to the five inquiry bytes 81 09 04 00 FF.
    void setInquiryReplies(const QList<ScriptedUdpPeer::Reply> &replies)
    {
        udp.script(QByteArray("\x81\x09\x04\x00\xFF", 5), replies);
    }
    void setLogin(const ScriptedHttpPeer::Response &response) { http.route(QString::fromLatin1(loginPath), response); }

    ScriptedUdpPeer udp;
    ScriptedHttpPeer http;
};
