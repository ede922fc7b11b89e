/*
 * Sends one level query to a base station and turns its outcome into a signal: answered,
 * blankReply or timedOut, the last followed later by followUp. start() first cancels what is
 * pending, so at most one query and one follow-up exist at a time.
 */
#include "views/select_room/RoomReachabilityProbe.h"

#include "network_call/UdpQuery.h"
#include "view_models/base_station/BaseStationCommand.h"
#include "views/select_room/SelectRoomTimings.h"

namespace {
QString replyText(const QByteArray &datagram)
{
    return QString::fromLatin1(datagram).trimmed();
}
} // namespace

RoomReachabilityProbe::RoomReachabilityProbe(QObject *parent) : QObject(parent)
{
    _followUp.setSingleShot(true);
    _followUp.setTimerType(Qt::PreciseTimer);
    _followUp.setInterval(SelectRoomTimings::current().followUpMs);
    connect(&_followUp, &QTimer::timeout, this, &RoomReachabilityProbe::followUp);
}

bool RoomReachabilityProbe::start(const BaseStationLink::Admission &station)
{
    cancel();

    UdpQuery::Request request;
    request.payload = BaseStationCommand::masterQuery();
    request.timeoutMs = SelectRoomTimings::current().probeTimeoutMs;

    auto filter = [](const QByteArray &datagram) {
        return replyText(datagram).isEmpty() ? UdpQuery::Verdict::Drop : UdpQuery::Verdict::Accept;
    };
    auto onReply = [this](const QByteArray &datagram) {
        _delivered = true;
        emit answered(replyText(datagram));
    };
    auto onTimeout = [this] {
        _delivered = true;
        // Armed before timedOut() is emitted, so a slot that calls cancel() also stops the
        // follow-up.
        _followUp.start();
        emit timedOut();
    };
    // Cleared for the new query; the finished handler below reads it to tell a blank reply from a
    // reported outcome.
    _delivered = false;
    _query = BaseStationLink::query(this, station, request, filter, onReply, onTimeout);
    if (!_query)
        return false;
    // Only a blank first reply ends a query without one of the two callbacks.
    connect(_query, &UdpQuery::finished, this, [this] {
        if (!_delivered)
            emit blankReply();
    });
    return true;
}

void RoomReachabilityProbe::cancel()
{
    _followUp.stop();
    if (_query) {
        // Disconnected before the cancel, otherwise a finished() raised by it would find
        // _delivered false and be reported as a blank reply.
        disconnect(_query, nullptr, this, nullptr);
        _query->cancel();
        _query = nullptr;
    }
}

bool RoomReachabilityProbe::isRunning() const
{
    // The wait between the time-out and the follow-up counts as running too.
    return _query || _followUp.isActive();
}
