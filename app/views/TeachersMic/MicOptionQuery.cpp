/*
 * Asks the base station for one option's state over UDP and reports the reply as on or off.
 * start() passes the gates, lowers the ready flag and hands the exchange to BaseStationLink, whose
 * callbacks filter and parse the datagrams. The flag rises again through failed() or the query's
 * finished signal, and until then further calls of start() return at once.
 */
#include "views/TeachersMic/MicOptionQuery.h"

#include "network_call/UdpQuery.h"
#include "utilities/AppLog.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/base_station/BaseStationModel.h"
#include "view_models/base_station/BaseStationReply.h"
#include "views/TeachersMic/TeachersMicTimings.h"

MicOptionQuery::MicOptionQuery(Kind kind, QObject *parent) : QObject(parent), _kind(std::move(kind)) { }

bool MicOptionQuery::isQueriedModel()
{
    return BaseStationModel::isModel({"RQ-410", "RQ-2K", "Q-2K"});
}

void MicOptionQuery::setReady(bool ready)
{
    if (_ready == ready)
        return;
    _ready = ready;
    emit readyChanged();
}

void MicOptionQuery::failed(const QString &error)
{
    if (!_kind.failurePrefix.isEmpty())
        AppLog::print(_kind.failurePrefix + error);
    setReady(true);
}

void MicOptionQuery::start()
{
    if (!isQueriedModel() || !_ready)
        return;
    const BaseStationLink::Admission station = BaseStationLink::admit(
        BaseStationLink::Peer::BaseStation, {BaseStationLink::Check::Demo, BaseStationLink::Check::Network});
    if (station.isClosed())
        return;
    // Lowered before the address check, so a bad address also gives listeners a full change to
    // false and back through failed(). A closed gate returns earlier and signals nothing.
    setReady(false);
    if (!station)
        return failed(QStringLiteral("the base-station address \"%1\" is not an IPv4 address").arg(station.address()));

    UdpQuery::Request request;
    request.payload = _kind.text;
    request.timeoutMs = TeachersMicTimings::current().optionQueryTimeoutMs;
    UdpQuery *query = BaseStationLink::query(
        this, station, request,
        [](const QByteArray &datagram) {
            return BaseStationReply::isNoAnswer(BaseStationReply::decode(datagram)) ? UdpQuery::Verdict::Drop
                                                                                    : UdpQuery::Verdict::Accept;
        },
        [this](const QByteArray &datagram) {
            // The condition tests whether a value was read, not the value itself: a reply meaning
            // off still emits answered(false), while an unreadable one emits nothing.
            if (const std::optional<bool> on = _kind.parse(BaseStationReply::decode(datagram)))
                emit answered(*on);
        },
        [this] {
            if (!_kind.timeoutLine.isEmpty())
                AppLog::print(_kind.timeoutLine);
        });
    if (!query)
        return failed(QStringLiteral("the query socket could not be opened"));
    // Neither the reply nor the time-out callback raises the flag; once the query has been opened,
    // this connection does.
    connect(query, &UdpQuery::finished, this, [this] { setReady(true); });
}
