/*
 * Fetches the status-light feedback document once and puts the parsed record into the shared
 * device state. start() takes the future before any exit can finish it, raises the loading flag
 * and checks the gate. A closed gate goes straight to end(), a response goes there through
 * answered(), and end() clears the flag and finishes the run. The future carries no value, so a
 * failure shows only as an unchanged model.
 */
#include "view_models/base_station/documents/GlimraFetch.h"

#include "model_Class/GlimraModel.h"
#include "utilities/AppLog.h"
#include "view_models/base_station/BaseStationDocumentText.h"

QFuture<void> GlimraFetch::start()
{
    QFuture<void> future = _promise.future();
    _promise.start();
    state()->setIsLoading(true);
    // The held list stays until an answer replaces it, so a failed fetch keeps the legend shown.
    if (!admit({Check::Demo, Check::Network})) {
        end();
        return future;
    }
    request(BaseStationHttpApi::feedbackPath, timing().quickDocumentTimeoutMs,
        [this](const HttpResponse &response) { answered(response); });
    return future;
}

void GlimraFetch::answered(const HttpResponse &response)
{
    if (isAnswered(response) && response.status != 200) {
        AppLog::print(QStringLiteral("fetchGlimra else part"));
    } else if (isAnswered(response)) {
        QString error;
        const std::optional<QString> text = BaseStationDocumentText::decodeBody(response.contentType, response.body);
        if (std::optional<GlimraModel> model = text ? readRecord<GlimraModel>(*text, &error) : std::nullopt)
            state()->setGlimraModel(std::move(model));
    }
    end();
}

void GlimraFetch::end()
{
    // The flag falls before the promise finishes, so code waiting on the future finds loading
    // already over.
    state()->setIsLoading(false);
    complete(_promise);
}
