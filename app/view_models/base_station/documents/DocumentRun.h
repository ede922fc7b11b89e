#pragma once

#include "model_Class/JsonNode.h"
#include "network_call/HttpClient.h"
#include "view_models/MicEventStore.h"
#include "view_models/base_station/BaseStationHttpApi.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/base_station/BaseStationTimings.h"

#include <QObject>
#include <QPromise>
#include <QString>

#include <functional>
#include <optional>

// One run of one document operation of MicEventViewModel. It lives as a child of the shared
// device state it writes, so a run always ends and clears its loading flags, whoever started it;
// it deletes itself when the run is over.
class DocumentRun : public QObject
{
    Q_OBJECT

public:
    // The run is made for the cause current when it starts; its retries keep that cause.
    explicit DocumentRun(QObject *parent) : QObject(parent), _cause(BaseStationLink::currentCause()) { }

protected:
    static MicEventStore *state() { return MicEventStore::instance(); }
    static const BaseStationTimings &timing() { return BaseStationTimings::current(); }
    using Check = BaseStationLink::Check;
    using Refusal = BaseStationLink::Refusal;
    // The document gates: demo mode and the network as each document names them, then the
    // stored base-station address.
    static BaseStationLink::Admission admit(std::initializer_list<Check> checks)
    {
        return BaseStationLink::admit(BaseStationLink::Peer::BaseStation, checks);
    }
    // The microphone and option documents: not in demo mode, and online with "RQ-2K" or "Q-2K",
    // or "RQ-410" whatever the network. The address is no part of it: without one the request
    // itself fails.
    static bool micGateOpen();
    // Whether this run's attempts may go out: not in demo mode and online, unless the run says
    // otherwise.
    using Gate = bool (*)();
    void setGate(Gate gate) { _gate = gate; }

    // One attempt: it passes the run's gate again (a retry as much as the first), so nothing
    // leaves once the link has gone or demo mode has begun; a closed gate fails the attempt as a
    // refused connection does.
    void request(const char *path, int timeoutMs, HttpClient::Callback done, const HttpHeaders &headers = {});
    // The pause between attempts; nothing runs if this object is gone by then.
    void pause(std::function<void()> next);

    // Hands the result over and ends the run.
    template <typename T> void complete(QPromise<T> &promise, const T &value)
    {
        promise.addResult(value);
        promise.finish();
        deleteLater();
    }
    void complete(QPromise<void> &promise)
    {
        promise.finish();
        deleteLater();
    }

    static bool isAnswered(const HttpResponse &response) { return response.outcome == HttpResponse::Outcome::Answered; }
    // The body by its Content-Type, parsed; the top level must be an object.
    static std::optional<JsonNode> documentObject(
        const HttpResponse &response, QString *error, QString *bodyText = nullptr);
    static std::optional<JsonNode> documentObject(const QString &text, QString *error);

    // A record read from a document text whose top level must be an object.
    template <typename Record> static std::optional<Record> readRecord(const QString &text, QString *error)
    {
        const std::optional<JsonNode> document = documentObject(text, error);
        return document ? Record::fromJson(*document, error) : std::nullopt;
    }

private:
    static bool onlineOutsideDemo()
    {
        return BaseStationLink::closedBy({Check::Demo, Check::Network}) == Refusal::None;
    }

    Gate _gate = &DocumentRun::onlineOutsideDemo;
    BaseStationLink::Cause _cause;
};
