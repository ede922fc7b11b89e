/*
 * Fetches the device-information document for the supported models and keeps the record in the
 * shared state. start() clears the old record and checks the conditions, then attempt() sends a
 * request and follows the step that evaluate() picks from the outcome and status. For status 200,
 * read() makes that choice from the body and stores the record. Only the two retry steps lead to
 * another attempt, and no more than three are made.
 */
#include "view_models/base_station/documents/SystemDeviceInfoFetch.h"

#include "model_Class/JsonNodeParser.h"
#include "model_Class/SystemDeviceInfoModel.h"
#include "utilities/AppLog.h"
#include "view_models/base_station/BaseStationDocumentText.h"
#include "view_models/base_station/BaseStationModel.h"

namespace {
constexpr int attempts = 3;
}

QFuture<void> SystemDeviceInfoFetch::start()
{
    QFuture<void> future = _promise.future();
    _promise.start();
    state()->setSystemDeviceInfoModel(std::nullopt);
    // An address with blanks around it is no canonical address either, so it counts as absent.
    if (!admit({Check::Demo, Check::Address, Check::Network})
        || !BaseStationModel::isModel({"RQ-2K", "Q-2K", "RQ-410"})) {
        complete(_promise);
        return future;
    }
    // The model is tested only above; each attempt passes the default gate, which looks at demo
    // mode and the network.
    attempt(1);
    return future;
}

void SystemDeviceInfoFetch::attempt(int number)
{
    AppLog::diagnostic(QStringLiteral("🌐 Requesting system device info: ")
        + BaseStationHttpApi::urlText(QString::fromLatin1(BaseStationHttpApi::deviceInfoPath)));
    request(
        BaseStationHttpApi::deviceInfoPath, timing().documentTimeoutMs, [this, number](const HttpResponse &response) {
            const Next next = evaluate(response, number);
            if (next == Next::Done)
                return end(true);
            if (next == Next::Stop)
                return end(false);
            // Both kinds of retry share the limit of three. Three time-outs run back to back,
            // while a 404 on the third attempt still waits the pause before the run ends.
            auto again = [this, number] {
                if (number < attempts)
                    attempt(number + 1);
                else
                    end(false);
            };
            if (next == Next::RetryAfterPause)
                pause(again);
            else
                again();
        });
}

// Maps a response to the next step: a time-out gives RetryNow, a 404 gives RetryAfterPause and a
// 503 gives Stop.
SystemDeviceInfoFetch::Next SystemDeviceInfoFetch::evaluate(const HttpResponse &response, int number)
{
    switch (response.outcome) {
    case HttpResponse::Outcome::TimedOut:
        return Next::RetryNow;
    // An oversized body ends the run just as a failed connection does, with attempts left or not.
    case HttpResponse::Outcome::ConnectionFailed:
    case HttpResponse::Outcome::TooLarge:
        return Next::Stop;
    case HttpResponse::Outcome::Answered:
        break;
    }
    if (response.status == 200)
        return read(response);
    AppLog::print(QStringLiteral("❗ Non-200 Status Code: %1. Retrying... (%2/%3)")
                      .arg(response.status)
                      .arg(number)
                      .arg(attempts));
    if (response.status >= 500) {
        AppLog::print(QStringLiteral("🔥 Critical Server Error: %1. Stopping retries.").arg(response.status));
        return Next::Stop;
    }
    return Next::RetryAfterPause;
}

// Damaged text may arrive whole next time, so it is retried; well-formed JSON of the wrong shape
// ends the run. A body cut off after {"a": is asked for again, while [] is not.
SystemDeviceInfoFetch::Next SystemDeviceInfoFetch::read(const HttpResponse &response)
{
    // The body is read as UTF-8 whatever its Content-Type says.
    const std::optional<QString> decoded = BaseStationDocumentText::decodeUtf8(response.body);
    if (!decoded)
        return Next::RetryNow;
    const QString text = decoded->trimmed();
    if (!BaseStationDocumentText::looksComplete(text))
        return Next::RetryNow; // the body was cut off
    QString error;
    const std::optional<JsonNode> document = JsonNodeParser::parse(text, &error);
    if (!document)
        return Next::RetryNow;
    if (!document->isObject())
        return Next::Stop;
    std::optional<SystemDeviceInfoModel> model = SystemDeviceInfoModel::fromJson(*document, &error);
    if (!model)
        return Next::Stop;
    // The record goes in before the flag, so code reacting to the flag finds it there.
    state()->setSystemDeviceInfoModel(std::move(model));
    state()->setIsSystemDeviceInfo(true);
    return Next::Done;
}

void SystemDeviceInfoFetch::end(bool success)
{
    // On success read() has already raised the flag, so only a failure changes it here.
    if (!success)
        state()->setIsSystemDeviceInfo(false);
    complete(_promise);
}
