/*
 * Starts the base station's document fetches and handles the request that locates one microphone.
 * Each document method creates a fetch object on the shared state and returns the future of its
 * start(); no pointer is kept here, so this class cannot stop a fetch later. The locate request
 * runs in this class instead: it marks the microphone as busy, sends the request if admitted, and
 * turns the response into a LocateResult.
 */
#include "view_models/MicEventViewModel.h"

#include "utilities/ConnectionUtil.h"
#include "view_models/base_station/BaseStationDocumentText.h"
#include "view_models/base_station/BaseStationHttpApi.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "view_models/base_station/documents/BluetoothStateFetch.h"
#include "view_models/base_station/documents/CorvelEventFetch.h"
#include "view_models/base_station/documents/GlimraFetch.h"
#include "view_models/base_station/documents/MicButtonsFetch.h"
#include "view_models/base_station/documents/MicInfoFetch.h"
#include "view_models/base_station/documents/MicOptionsFetch.h"
#include "view_models/base_station/documents/SystemDeviceInfoFetch.h"

#include <QPromise>

#include <memory>

MicEventViewModel::MicEventViewModel(QObject *parent) : QObject(parent), _connection(ConnectionUtil::instance()) { }

QFuture<bool> MicEventViewModel::fetchCorvelDeviceEvent()
{
    return (new CorvelEventFetch(state()))->start();
}

QFuture<QString> MicEventViewModel::getBluetoothPairState()
{
    return (new BluetoothStateFetch(state(), BluetoothStateFetch::Result::Shared))->start();
}

QFuture<QString> MicEventViewModel::queryBluetoothPairState()
{
    // Differs from getBluetoothPairState() only in the Result mode passed to the fetch.
    return (new BluetoothStateFetch(state(), BluetoothStateFetch::Result::ReturnedOnly))->start();
}

QFuture<void> MicEventViewModel::fetchSystemDeviceInfo()
{
    return (new SystemDeviceInfoFetch(state()))->start();
}

QFuture<void> MicEventViewModel::fetchMicInfo()
{
    return (new MicInfoFetch(state()))->start();
}

QFuture<void> MicEventViewModel::fetchMicsOptionsModel()
{
    return (new MicOptionsFetch(state()))->start();
}

QFuture<bool> MicEventViewModel::fetchMicEvent()
{
    return (new MicButtonsFetch(state()))->start();
}

QFuture<void> MicEventViewModel::fetchGlimra()
{
    return (new GlimraFetch(state()))->start();
}

QFuture<MicEventViewModel::LocateResult> MicEventViewModel::fetchMicLocate(qint64 micId)
{
    auto promise = std::make_shared<QPromise<LocateResult>>();
    QFuture<LocateResult> future = promise->future();
    promise->start();
    // Shared by the refused and the answered path. The flag is cleared before the promise
    // finishes, so code waiting on the future finds the microphone no longer busy.
    auto finish = [this, promise, micId](LocateResult result) {
        setLoadingState(micId, false);
        promise->addResult(result);
        promise->finish();
    };

    // Set before the admission check, so a refused request also switches the flag on and off, and
    // its future is already finished when returned.
    setLoadingState(micId, true);
    const BaseStationLink::Admission admission = BaseStationLink::admit(
        BaseStationLink::Peer::BaseStation, {BaseStationLink::Check::Demo, BaseStationLink::Check::Network});
    if (!admission) {
        finish(LocateResult::NotSent);
        return future;
    }
    BaseStationLink::get(admission, BaseStationHttpApi::locatePath(micId),
        BaseStationTimings::current().quickDocumentTimeoutMs, this, [finish](const HttpResponse &response) {
            switch (response.outcome) {
            case HttpResponse::Outcome::Answered:
                // For example, 204 is Accepted and 404 is Rejected.
                return finish(
                    response.status == 200 || response.status == 204 ? LocateResult::Accepted : LocateResult::Rejected);
            // An oversized reply still came from a peer that answered, so it counts as Rejected
            // and not as Unreachable.
            case HttpResponse::Outcome::TooLarge:
                return finish(LocateResult::Rejected);
            case HttpResponse::Outcome::ConnectionFailed:
                return finish(LocateResult::Unreachable);
            case HttpResponse::Outcome::TimedOut:
                return finish(LocateResult::TimedOut);
            }
        });
    return future;
}

void MicEventViewModel::setLoadingState(qint64 micId, bool locating)
{
    // Overwrites the entry for this id; a finished microphone stays in the map with false.
    _micLocating.insert(micId, locating);
    emit micLocatingChanged();
}

QVariantMap MicEventViewModel::micLocatingValue() const
{
    QVariantMap flags;
    // QVariantMap keys are strings, so id 12 is found under "12".
    for (auto it = _micLocating.cbegin(); it != _micLocating.cend(); ++it)
        flags.insert(QString::number(it.key()), it.value());
    return flags;
}

QString MicEventViewModel::fixJson(const QString &text)
{
    return BaseStationDocumentText::fixJson(text);
}
