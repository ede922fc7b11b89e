/*
 * Carries out the steps the document fetches share: sending one gated request, pausing between
 * attempts, and turning a response body into a JSON object. A subclass calls request() for each
 * attempt, gets the response in its callback, and then either completes its promise or calls
 * pause() with the next attempt. The gate and the cause held by the run apply to every request it
 * makes.
 */
#include "view_models/base_station/documents/DocumentRun.h"

#include "model_Class/JsonNode.h"
#include "model_Class/JsonNodeParser.h"
#include "view_models/base_station/BaseStationDocumentText.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/base_station/BaseStationModel.h"

#include <QTimer>

void DocumentRun::request(const char *path, int timeoutMs, HttpClient::Callback done, const HttpHeaders &headers)
{
    // Each attempt goes to the address stored at that moment.
    using Peer = BaseStationLink::Peer;
    // An open gate leaves only the address to check. A closed one still goes through get() as a
    // refusal, so the caller's callback handles both cases.
    BaseStationLink::get(_cause,
        _gate() ? BaseStationLink::admit(Peer::BaseStation, {})
                : BaseStationLink::refused(Peer::BaseStation, BaseStationLink::closedBy({Check::Demo, Check::Network})),
        QString::fromLatin1(path), timeoutMs, this, std::move(done), headers);
}

// Demo mode closes the gate for every model. Offline, "RQ-410" still passes by the second half,
// while a Corvel model does not.
bool DocumentRun::micGateOpen()
{
    if (BaseStationLink::closedBy({Check::Demo}) != Refusal::None)
        return false;
    return (BaseStationLink::closedBy({Check::Network}) == Refusal::None && BaseStationModel::isCorvel())
        || BaseStationModel::isRq410();
}

void DocumentRun::pause(std::function<void()> next)
{
    QTimer::singleShot(timing().retryPauseMs, Qt::PreciseTimer, this, std::move(next));
}

// The decoded text reaches bodyText before parsing, so a caller may hold text even when the result
// is null.
std::optional<JsonNode> DocumentRun::documentObject(const HttpResponse &response, QString *error, QString *bodyText)
{
    const std::optional<QString> text = BaseStationDocumentText::decodeBody(response.contentType, response.body);
    if (!text) {
        *error = QStringLiteral("FormatException: the body is not valid in its character set");
        return std::nullopt;
    }
    if (bodyText)
        *bodyText = *text;
    return documentObject(*text, error);
}

std::optional<JsonNode> DocumentRun::documentObject(const QString &text, QString *error)
{
    std::optional<JsonNode> document = JsonNodeParser::parse(text, error);
    // Valid JSON such as [1, 2] parses but is turned away here; a failed parse passes through as
    // null.
    if (document && !document->isObject()) {
        *error = QStringLiteral("the document is not a JSON object");
        return std::nullopt;
    }
    return document;
}
