/*
 * Loads the microphone options from the stored copy and then, if the microphone gate is open, from
 * the base station. attempt() sends each request and decides from answered() whether to end, retry
 * at once or retry after the pause. The stored copy is replaced only by a complete answer, while
 * the shared state also takes an incomplete one. Every path finishes in end(), whose outcome
 * decides whether the error flag is raised.
 */
#include "view_models/base_station/documents/MicOptionsFetch.h"

#include "model_Class/MicsOptionModel.h"
#include "utilities/AppLog.h"
#include "view_models/base_station/BaseStationDocumentText.h"
#include "view_models/base_station/documents/MicDocumentCache.h"

namespace {
constexpr int attempts = 3;

// The base station answers this document only to requests that look like this.
const HttpHeaders optionHeaders = {
    {"Accept", "application/json"},
    {"Content-Type", "application/json"},
    {"User-Agent", "PostmanRuntime/7.36.3"},
};
} // namespace

QFuture<void> MicOptionsFetch::start()
{
    QFuture<void> future = _promise.future();
    _promise.start();
    // Used twice: start() tests the same gate below, and request() tests it again for each
    // attempt.
    setGate(&DocumentRun::micGateOpen);
    state()->setHasError(false);
    state()->setMicOptionModel(std::nullopt);
    state()->setHasLocalMicOptionsLoaded(false);
    loadMicOptionsFromCache();

    // A closed gate ends the run at once and without an error, leaving any copy loaded above on
    // show.
    if (micGateOpen())
        attempt(1);
    else
        end(Outcome::NotAsked);
    return future;
}

void MicOptionsFetch::loadMicOptionsFromCache()
{
    if (const std::optional<QString> copy = MicDocumentCache::read(MicDocumentCache::micOptionsKey)) {
        QString error;
        if (std::optional<MicsOptionModel> model = readRecord<MicsOptionModel>(*copy, &error))
            state()->setMicOptionModel(std::move(model));
        else
            AppLog::print(QStringLiteral("Failed to load cached mic options: ") + error);
    }
    state()->setHasLocalMicOptionsLoaded(true);
}

void MicOptionsFetch::attempt(int number)
{
    const QString path = QString::fromLatin1(BaseStationHttpApi::micOptionsPath);
    AppLog::print(QStringLiteral("Attempt %1: Requesting URL: %2").arg(number).arg(BaseStationHttpApi::urlText(path)));
    request(
        BaseStationHttpApi::micOptionsPath, timing().documentTimeoutMs,
        [this, number](const HttpResponse &response) {
            bool retryNow = false;
            if (answered(response, number, &retryNow))
                return end(Outcome::Succeeded);
            // The last attempt ends the run without a pause, whatever went wrong. For example, a
            // time-out on attempt 1 waits, missing options on attempt 2 lead straight to attempt
            // 3, and a failure there raises the error flag.
            if (number == attempts)
                return end(Outcome::Failed);
            if (retryNow)
                attempt(number + 1);
            else
                pause([this, number] { attempt(number + 1); });
        },
        optionHeaders);
}

// Sets retryNow only when the record was readable but had no options; the caller must start it as
// false.
bool MicOptionsFetch::answered(const HttpResponse &response, int number, bool *retryNow)
{
    if (!isAnswered(response)) {
        AppLog::print(QStringLiteral("Exception on attempt %1: %2").arg(number).arg(response.error));
        return false;
    }
    AppLog::print(QStringLiteral("Status Code: %1").arg(response.status));
    const std::optional<QString> text = BaseStationDocumentText::decodeBody(response.contentType, response.body);
    if (response.status != 200) {
        AppLog::print(
            QStringLiteral("Response error (code %1): %2").arg(response.status).arg(text.value_or(QString())));
        return false;
    }
    // Preset for a body that cannot be decoded, since readRecord() is then not called and could
    // not fill in a reason.
    QString error = QStringLiteral("FormatException: the body is not valid in its character set");
    std::optional<MicsOptionModel> model = text ? readRecord<MicsOptionModel>(*text, &error) : std::nullopt;
    if (!model) {
        AppLog::print(QStringLiteral("Exception on attempt %1: %2").arg(number).arg(error));
        return false;
    }
    // Taken before the move, after which the model no longer holds the record.
    const bool hasOptions = model->options.has_value();
    const JsonNode written = model->toJson();
    // This happens before the options are checked, so an answer without them replaces the cached
    // model in the state even though the attempt counts as failed.
    state()->setMicOptionModel(std::move(model));
    if (!hasOptions) {
        *retryNow = true;
        return false;
    }
    MicDocumentCache::write(MicDocumentCache::micOptionsKey, QString::fromUtf8(written.toIndentedJson()));
    state()->setIsLoading(true);
    return true;
}

void MicOptionsFetch::end(Outcome outcome)
{
    if (outcome == Outcome::Failed) {
        AppLog::print(QStringLiteral("All 3 attempts failed."));
        state()->setHasError(true);
    }
    // The flags settle before the promise finishes, so code waiting on the future sees the final
    // state.
    state()->setHasLocalMicOptionsLoaded(true);
    state()->setIsLoading(false);
    complete(_promise);
}
