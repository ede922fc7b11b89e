/*
 * Asks the base station for the state of two speech features and keeps the answers as observable
 * flags. Each getter checks the model, its ready flag and the admission, then hands startQuery its
 * callbacks for reply, time-out and end. startQuery counts the running queries, and that count
 * decides when an instance marked by deleteWhenIdle may go. A ready flag is lowered before its
 * query starts and raised again through the end callback.
 */
#include "view_models/SpeechFeatureQueries.h"

#include "network_call/UdpQuery.h"
#include "utilities/AppLog.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/base_station/BaseStationModel.h"
#include "view_models/base_station/BaseStationReply.h"
#include "view_models/base_station/BaseStationTimings.h"

SpeechFeatureQueries::SpeechFeatureQueries(QObject *parent) : QObject(parent) { }

bool SpeechFeatureQueries::hasSpeechOptions()
{
    // Both getters test this first; for another model they return without touching their ready
    // flag.
    return BaseStationModel::isModel({"RQ-410", "RQ-2K", "Q-2K"});
}

void SpeechFeatureQueries::setIsKestivaOn(bool on)
{
    if (_isKestivaOn.set(on))
        emit isKestivaOnChanged();
}

void SpeechFeatureQueries::setClaruneQueryReady(bool ready)
{
    if (_claruneQueryReady.set(ready))
        emit claruneQueryReadyChanged();
}

void SpeechFeatureQueries::setPriorityQueryReady(bool ready)
{
    if (_priorityQueryReady.set(ready))
        emit priorityQueryReadyChanged();
}

BaseStationLink::Admission SpeechFeatureQueries::admit()
{
    return BaseStationLink::admit(
        BaseStationLink::Peer::BaseStation, {BaseStationLink::Check::Demo, BaseStationLink::Check::Network});
}

void SpeechFeatureQueries::getClarune()
{
    // The ready flag stays down until the query ends, so an instance has at most one Clarune query
    // waiting.
    if (!hasSpeechOptions() || !_claruneQueryReady)
        return;
    const BaseStationLink::Admission station = admit();
    // Returning before the flag is lowered keeps the query available for a later call.
    if (station.isClosed())
        return;
    setClaruneQueryReady(false);
    // A bad address leaves the flag down: this instance asks no more.
    if (!station)
        return;
    startQuery(
        station, claruneQuery, _claruneLatest,
        [this](const QString &reply) {
            // A reply that cannot be read as a state leaves the flag at its last value.
            if (const std::optional<bool> on = VolumeLevelsViewModel::getClarune(reply); on && _isClaruneOn.set(*on))
                emit isClaruneOnChanged();
        },
        nullptr, [this] { setClaruneQueryReady(true); });
}

void SpeechFeatureQueries::getTeacherMicPriority()
{
    if (!hasSpeechOptions() || !_priorityQueryReady)
        return;
    const BaseStationLink::Admission station = admit();
    if (station.isClosed())
        return;
    // Observers see the flag go down and come up again within this one call, because it is raised
    // at the end without waiting for the reply.
    setPriorityQueryReady(false);
    if (!station) {
        AppLog::print(
            QStringLiteral("Exception in CHECK_TEACHER_PRIORITY-->the base-station address is not an IPv4 address"));
    } else {
        startQuery(
            station, priorityQuery, _priorityLatest,
            [this](const QString &reply) {
                if (const std::optional<bool> on = VolumeLevelsViewModel::getPriorityStatus(reply))
                    setIsKestivaOn(*on);
            },
            [] {
                AppLog::print(QStringLiteral("No response received within the timeout period in teacherMicPriority"));
            },
            [this] { setPriorityQueryReady(true); });
    }
    // Another Kestiva query may start while this one waits.
    setPriorityQueryReady(true);
}

UdpQuery *SpeechFeatureQueries::startQuery(const BaseStationLink::Admission &station, const QByteArray &text,
    QPointer<UdpQuery> &latest, std::function<void(const QString &)> onReply, std::function<void()> onTimeout,
    std::function<void()> onEnd)
{
    UdpQuery::Request request;
    request.payload = text;
    request.timeoutMs = BaseStationTimings::current().speechQueryTimeoutMs;
    UdpQuery *query = BaseStationLink::query(
        this, station, request,
        [](const QByteArray &datagram) {
            // A no-answer text is dropped here, so onReply never has to tell it apart from a
            // state.
            return BaseStationReply::isNoAnswer(BaseStationReply::decode(datagram)) ? UdpQuery::Verdict::Drop
                                                                                    : UdpQuery::Verdict::Accept;
        },
        [onReply](const QByteArray &datagram) { onReply(BaseStationReply::decode(datagram)); },
        onTimeout ? UdpQuery::TimeoutCallback(onTimeout) : UdpQuery::TimeoutCallback());
    if (!query) {
        // The socket could not be bound: nothing waits, so the query may be asked again.
        onEnd();
        queryFinished();
        return nullptr;
    }
    // Two queries of one kind can overlap. Silencing the older one's time-out means that two
    // unanswered Kestiva queries log one message, not two; its reply is still taken.
    if (latest)
        latest->cancelTimeoutCallback();
    latest = query;
    // Counted only once the query exists, so the failed path above has nothing to subtract.
    ++_running;
    // The end callback runs before the count drops, so the ready flag is settled before the object
    // can be scheduled for deletion.
    connect(query, &UdpQuery::finished, this, [this, onEnd] {
        onEnd();
        --_running;
        queryFinished();
    });
    return query;
}

// Call this after starting the queries: with none running, deletion is scheduled at once. With two
// running, the count goes from 2 to 1 to 0 and the second one to finish triggers it.
void SpeechFeatureQueries::deleteWhenIdle()
{
    _deleteWhenIdle = true;
    queryFinished();
}

void SpeechFeatureQueries::queryFinished()
{
    // deleteLater waits for the event loop, so the signal handler that led here can return first.
    if (_deleteWhenIdle && _running == 0)
        deleteLater();
}
