#pragma once

#include "network_call/HttpClient.h"
#include "network_call/UdpQuery.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

class QObject;

// The one way out to the room's devices: every datagram to the base station or the camera and
// every GET of a device's pages or documents leaves here, and only with an admission. An
// admission applies the checks its request names (demo mode, the network), in the order named,
// and then the peer's address, so each request is gated as it must be and nowhere else.
//
// A GET made for a cause (the network's return, say) while a GET of the same page, with the same
// headers and deadline, is still under way for that same cause is not sent again: it shares that
// one's answer. A GET without a cause is always sent.
class BaseStationLink
{
public:
    // Why requests are made; 0 is no cause. Causes are told apart by value.
    using Cause = quint64;
    // The requests made while it stands, and the runs started then, are made for `cause`.
    class CauseScope
    {
    public:
        explicit CauseScope(Cause cause);
        ~CauseScope();
        CauseScope(const CauseScope &) = delete;
        CauseScope &operator=(const CauseScope &) = delete;

    private:
        Cause _outer;
    };
    static Cause currentCause();
    // The network's return within one stretch of being connected (ConnectionUtil::linkPeriod):
    // the recoveries run for it are one cause, the recovery after a real outage another.
    static Cause networkReturn(quint64 linkPeriod);

    enum class Peer {
        BaseStation, // UDP 7262, its web server
        Camera, // UDP 1259, its web server
        CampusServer, // its web server; "a.b.c.d:port" allowed
    };
    // Address: the peer's address at this point of the order; without it the address comes last.
    enum class Check { Demo, Network, Address };
    enum class Refusal { None, Demo, Offline, NoAddress, BadAddress };

    class Admission
    {
    public:
        explicit operator bool() const { return _refusal == Refusal::None; }
        Refusal refusal() const { return _refusal; }
        // Demo mode or no network: the request's gate is closed, whatever the address.
        bool isClosed() const { return _refusal == Refusal::Demo || _refusal == Refusal::Offline; }
        Peer peer() const { return _peer; }
        // The peer's address as checked: the one admitted, or the one refused (for the caller's
        // message); empty when the checks before the address refused.
        const QString &address() const { return _address; }

    private:
        friend class BaseStationLink;
        Admission(Peer peer, Refusal refusal, QString address = {});

        Peer _peer;
        Refusal _refusal;
        QString _address;
    };

    static constexpr quint16 baseStationPort = 7262;
    static constexpr quint16 cameraPort = 1259;

    // The first of the named demo-mode and network checks that fails; None when both pass.
    static Refusal closedBy(std::initializer_list<Check> checks);
    // An admission refused for a reason the caller found (a gate of its own that is closed); None
    // counts as no address.
    static Admission refused(Peer peer, Refusal refusal);

    // The named checks, in their order, and the session's address of the peer. A malformed address
    // writes `badAddressLine` to the development log (a generic line when none is given); when a
    // line is given, an empty address writes it too.
    static Admission admit(Peer peer, std::initializer_list<Check> checks, const QString &badAddressLine = {});
    // The same for an address the caller holds: the base station a command sender was made for,
    // the room just chosen.
    static Admission admit(
        Peer peer, const QString &address, std::initializer_list<Check> checks, const QString &badAddressLine = {});

    // One datagram to the peer's UDP port from a fresh socket; no reply is read. False when
    // refused or not sent.
    static bool send(const Admission &admission, const QByteArray &payload);
    // One query to the peer's UDP port (UdpQuery; the request's peer and port are the
    // admission's). Null, with nothing sent and no callback, when refused or not started.
    static UdpQuery *query(QObject *owner, const Admission &admission, UdpQuery::Request request,
        UdpQuery::AcceptFilter filter, UdpQuery::ReplyCallback onReply, UdpQuery::TimeoutCallback onTimeout);
    // GET of a path on the peer's web server, made for the current cause. Refused: nothing is
    // sent and the callback gets a failed connection on a later turn of the event loop.
    static void get(const Admission &admission, const QString &path, int timeoutMs, QObject *context,
        HttpClient::Callback callback, const HttpHeaders &headers = {});
    // The same for a given cause (a run's retries keep the cause it was started for).
    static void get(Cause cause, const Admission &admission, const QString &path, int timeoutMs, QObject *context,
        HttpClient::Callback callback, const HttpHeaders &headers = {});

private:
    static Admission admitIn(
        Peer peer, const QString *address, std::initializer_list<Check> checks, const QString &badAddressLine);
};
