/*
 * Loads the microphone-button document in two steps: the stored copy goes into the shared state,
 * then up to three requests try to replace it. attempt() sends a request and either ends the run
 * or calls itself with the next number, while answered() judges the response and updates the state
 * and the copy. The availability flag in the shared state doubles as the run's result, so each
 * path must set it before end() reads it.
 */
#include "view_models/base_station/documents/MicButtonsFetch.h"

#include "model_Class/MicEventModel.h"
#include "utilities/AppLog.h"
#include "view_models/base_station/BaseStationDocumentText.h"
#include "view_models/base_station/documents/MicDocumentCache.h"

namespace {
constexpr int attempts = 3;
}

QFuture<bool> MicButtonsFetch::start()
{
    QFuture<bool> future = _promise.future();
    _promise.start();
    state()->setMicEventResponse(std::nullopt);
    state()->setIsLoadingMicEvent(true);
    loadMicEventFromCache();

    if (!admit({Check::Demo, Check::Network})) {
        state()->setIsMicEventAvailable(false);
        end();
        return future;
    }
    attempt(1);
    return future;
}

void MicButtonsFetch::loadMicEventFromCache()
{
    const std::optional<QString> copy = MicDocumentCache::read(MicDocumentCache::micEventKey);
    AppLog::print(QStringLiteral("cachedData--->") + copy.value_or(QStringLiteral("null")));
    // Without a copy the local load still counts as done, and the availability flag keeps its
    // value.
    if (!copy) {
        state()->setHasLocalMicDataLoaded(true);
        return;
    }
    QString error;
    std::optional<MicEventModel> model = readRecord<MicEventModel>(*copy, &error);
    if (!model)
        return; // an unreadable copy changes nothing
    const QByteArray written = model->toJson().toCompactJson();
    state()->setMicEventResponse(std::move(model));
    AppLog::print(QStringLiteral("micEventResponse.value--->") + QString::fromUtf8(written));
    state()->renotifyMicEventResponse();
    state()->setIsMicEventAvailable(true);
    state()->setHasLocalMicDataLoaded(true);
}

void MicButtonsFetch::attempt(int number)
{
    request(
        BaseStationHttpApi::micButtonsPath, timing().documentTimeoutMs, [this, number](const HttpResponse &response) {
            bool retryNow = false;
            if (answered(response, &retryNow)) {
                state()->setIsMicEventAvailable(true);
                return end();
            }
            // After attempt 1 or 2 this starts the next one; after attempt 3 it lowers the flag,
            // which makes the result false.
            auto next = [this, number] {
                if (number < attempts)
                    return attempt(number + 1);
                state()->setIsMicEventAvailable(false);
                end();
            };
            // An answer without the list skips the pause and leaves the spinner on, yet uses up
            // one of the three attempts.
            if (retryNow)
                return next();
            // The spinner stops after the first failed attempt; later attempts run without it.
            auto afterFailure = [this, next] {
                state()->setIsLoadingMicEvent(false);
                next();
            };
            // The third failure does not wait, so three time-outs cost two pauses, about 4 s, on
            // top of the time-outs themselves.
            if (number < attempts)
                pause(afterFailure);
            else
                afterFailure();
        });
}

// Sets retryNow only for a readable record without its list and otherwise leaves it alone, so the
// caller must pass it in as false.
bool MicButtonsFetch::answered(const HttpResponse &response, bool *retryNow)
{
    if (!isAnswered(response))
        return false;
    const std::optional<QString> text = BaseStationDocumentText::decodeBody(response.contentType, response.body);
    if (response.status != 200) {
        AppLog::print(QStringLiteral("HTTP error %1: %2").arg(response.status).arg(text.value_or(QString())));
        return false;
    }
    AppLog::print(QStringLiteral("response.statusCode uper--->%1").arg(response.status));
    QString error;
    std::optional<MicEventModel> model = text ? readRecord<MicEventModel>(*text, &error) : std::nullopt;
    if (!model)
        return false;
    // Both values are taken here because the move below gives the record away.
    const bool hasButtons = model->mictypes.has_value();
    const QByteArray written = model->toJson().toCompactJson();
    state()->setMicEventResponse(std::move(model));
    state()->renotifyMicEventResponse();
    if (!hasButtons) {
        *retryNow = true;
        return false;
    }
    AppLog::print(QStringLiteral("response.statusCode if--->%1").arg(response.status));
    // Only a record with the list is stored; an incomplete one reaches the state but leaves the
    // older copy in place. The stored text is the record written out again, not the received body.
    MicDocumentCache::write(MicDocumentCache::micEventKey, QString::fromUtf8(written));
    return true;
}

void MicButtonsFetch::end()
{
    state()->setIsLoadingMicEvent(false);
    complete(_promise, state()->isMicEventAvailable());
}
