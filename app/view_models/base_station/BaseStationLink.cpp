/*
 * Gates and sends the requests to the room's devices. An admit() call runs the checks and returns
 * an Admission holding the address it examined; send(), query() and get() take that object, turn
 * away a refused one and contact exactly the address it holds. The current cause is one shared
 * value that CauseScope sets and puts back, and get() uses it to choose between a request of its
 * own and a shared one.
 */
#include "view_models/base_station/BaseStationLink.h"

#include "network_call/UdpDatagram.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/Ipv4Address.h"
#include "view_models/base_station/SharedGet.h"
#include "view_models/session/DemoModeStore.h"

#include <QMetaObject>
#include <QUrl>

#include <utility>

namespace {
using Peer = BaseStationLink::Peer;

QString sessionAddress(Peer peer)
{
    switch (peer) {
    case Peer::BaseStation:
        return GetIpAddressFromTextfeild::getHostAddess();
    case Peer::Camera:
        return GetIpAddressFromTextfeild::getvistrelValue();
    case Peer::CampusServer:
        return GetIpAddressFromTextfeild::getdravikServerValue();
    }
    return {};
}

bool isWellFormed(Peer peer, const QString &address)
{
    // The campus server's address may name the port of its web server.
    return peer == Peer::CampusServer ? Ipv4Address::isCanonicalWithPort(address) : Ipv4Address::isCanonical(address);
}

QString genericBadAddressLine(Peer peer, const QString &address)
{
    // Indexed by the enum's value, so the names must stay in the order of Peer.
    static const char *const names[] = {"Base-station", "Camera", "Campus-server"};
    return QStringLiteral("%1 address \"%2\" is not a canonical IPv4 address; nothing is requested.")
        .arg(QLatin1String(names[int(peer)]), address);
}

quint16 udpPort(Peer peer)
{
    // A campus server would fall into the base-station port here, which is why send() and query()
    // turn that peer away before asking.
    return peer == Peer::Camera ? BaseStationLink::cameraPort : BaseStationLink::baseStationPort;
}

BaseStationLink::Cause &causeNow()
{
    // One plain static without a lock, so scopes and the requests made under them belong on one
    // thread.
    static BaseStationLink::Cause cause = 0;
    return cause;
}
} // namespace

// Scopes nest: cause 5 opened inside cause 3 reads as 5 and then as 3 again. They must therefore
// end in the reverse order of their creation.
BaseStationLink::CauseScope::CauseScope(Cause cause) : _outer(std::exchange(causeNow(), cause)) { }

BaseStationLink::CauseScope::~CauseScope()
{
    causeNow() = _outer;
}

BaseStationLink::Cause BaseStationLink::currentCause()
{
    return causeNow();
}

// Bit 62 also keeps the result from being 0, even for link period 0, so it is not taken for "no
// cause".
BaseStationLink::Cause BaseStationLink::networkReturn(quint64 linkPeriod)
{
    // Apart from any other cause that may come to be counted the same way.
    return (Cause(1) << 62) | linkPeriod;
}

BaseStationLink::Admission::Admission(Peer peer, Refusal refusal, QString address)
    : _peer(peer), _refusal(refusal), _address(std::move(address))
{
}

// Check::Address is passed over here, since admitIn() deals with it; an empty list gives None.
BaseStationLink::Refusal BaseStationLink::closedBy(std::initializer_list<Check> checks)
{
    for (const Check check : checks) {
        if (check == Check::Demo && DemoModeStore::instance()->isDemoMode())
            return Refusal::Demo;
        if (check == Check::Network && !ConnectionUtil::hasInternetConnection())
            return Refusal::Offline;
    }
    return Refusal::None;
}

BaseStationLink::Admission BaseStationLink::refused(Peer peer, Refusal refusal)
{
    // An admission with Refusal::None converts to true, so passing None on would admit a peer with
    // no address.
    return {peer, refusal == Refusal::None ? Refusal::NoAddress : refusal};
}

BaseStationLink::Admission BaseStationLink::admit(
    Peer peer, std::initializer_list<Check> checks, const QString &badAddressLine)
{
    // Null means "read the session's address". An empty address given by the caller is different:
    // it arrives as a pointer to an empty string and is refused.
    return admitIn(peer, nullptr, checks, badAddressLine);
}

BaseStationLink::Admission BaseStationLink::admit(
    Peer peer, const QString &address, std::initializer_list<Check> checks, const QString &badAddressLine)
{
    return admitIn(peer, &address, checks, badAddressLine);
}

BaseStationLink::Admission BaseStationLink::admitIn(
    Peer peer, const QString *address, std::initializer_list<Check> checks, const QString &badAddressLine)
{
    QString checked;
    auto addressRefusal = [&]() -> Refusal {
        // The session's address is read when its turn comes, as each request reads it.
        checked = address ? *address : sessionAddress(peer);
        if (checked.isEmpty()) {
            if (!badAddressLine.isEmpty())
                AppLog::diagnostic(badAddressLine);
            return Refusal::NoAddress;
        }
        if (!isWellFormed(peer, checked)) {
            AppLog::diagnostic(badAddressLine.isEmpty() ? genericBadAddressLine(peer, checked) : badAddressLine);
            return Refusal::BadAddress;
        }
        return Refusal::None;
    };

    bool addressChecked = false;
    // The first failure ends the loop, so the order decides the reported reason. With {Demo,
    // Address, Network} a malformed address is refused before the network is looked at; with
    // {Demo, Network} the address waits until after the loop.
    for (const Check check : checks) {
        addressChecked = addressChecked || check == Check::Address;
        const Refusal refusal = check == Check::Address ? addressRefusal() : closedBy({check});
        if (refusal != Refusal::None)
            return {peer, refusal, checked};
    }
    // The address is examined even when the checks do not name it, so an admission that comes out
    // true holds a well-formed one.
    const Refusal refusal = addressChecked ? Refusal::None : addressRefusal();
    return {peer, refusal, checked};
}

bool BaseStationLink::send(const Admission &admission, const QByteArray &payload)
{
    if (!admission || admission.peer() == Peer::CampusServer)
        return false;
    return UdpDatagram::send(admission.address(), udpPort(admission.peer()), payload);
}

UdpQuery *BaseStationLink::query(QObject *owner, const Admission &admission, UdpQuery::Request request,
    UdpQuery::AcceptFilter filter, UdpQuery::ReplyCallback onReply, UdpQuery::TimeoutCallback onTimeout)
{
    if (!admission || admission.peer() == Peer::CampusServer)
        return nullptr;
    // Overwrites whatever peer and port the caller filled in, so the query goes to the address
    // that was checked.
    request.peer = admission.address();
    request.port = udpPort(admission.peer());
    return UdpQuery::start(owner, request, std::move(filter), std::move(onReply), std::move(onTimeout));
}

// The cause is read at the moment of the call. A retry that fires after its CauseScope has ended
// would read a different one, so it has to keep the cause and use the overload below.
void BaseStationLink::get(const Admission &admission, const QString &path, int timeoutMs, QObject *context,
    HttpClient::Callback callback, const HttpHeaders &headers)
{
    get(currentCause(), admission, path, timeoutMs, context, std::move(callback), headers);
}

void BaseStationLink::get(Cause cause, const Admission &admission, const QString &path, int timeoutMs, QObject *context,
    HttpClient::Callback callback, const HttpHeaders &headers)
{
    if (!admission) {
        const Refusal refusal = admission.refusal();
        // Queued so that the callback does not run inside this call and the caller can finish its
        // own setup first. If the context is destroyed before then, the callback is dropped.
        QMetaObject::invokeMethod(
            context,
            [callback = std::move(callback), refusal] {
                HttpResponse response;
                response.outcome = HttpResponse::Outcome::ConnectionFailed;
                response.error = refusal == Refusal::Demo ? QStringLiteral("Not sent in demo mode")
                    : refusal == Refusal::Offline         ? QStringLiteral("Not sent: no network")
                                                          : QStringLiteral("No valid device address");
                callback(response);
            },
            Qt::QueuedConnection);
        return;
    }
    // The JSON documents all lie under "/ulmora.cgi"; the rest are small pages.
    const qint64 bodyLimit
        = path.startsWith(QLatin1String("/ulmora.cgi")) ? HttpBodyLimit::deviceDocument : HttpBodyLimit::page;
    // The path follows the address directly, so it must begin with "/"; a campus address may bring
    // its port along.
    const QUrl url(QStringLiteral("http://") + admission.address() + path);
    const HttpLimits limits{timeoutMs, bodyLimit};
    // Cause 0 goes around SharedGet: as a key it would let unrelated requests for the same page
    // share one answer.
    if (cause == 0)
        HttpClient::instance()->get(url, headers, limits, context, std::move(callback));
    else
        SharedGet::get(
            SharedGet::keyOf(cause, url, headers, limits), url, headers, limits, context, std::move(callback));
}
