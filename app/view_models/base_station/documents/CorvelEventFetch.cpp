/*
 * Loads the event document into the shared state and derives the list of buttons from it. A run
 * empties the old list, passes the gates and makes up to three attempts, with a pause after a
 * failed one. An attempt succeeds only if the answer has status 200 and its body can be read as an
 * event model. The future gives the outcome, and the loading and availability flags are updated
 * along the way.
 */
#include "view_models/base_station/documents/CorvelEventFetch.h"

#include "model_Class/CorvelEventModel.h"
#include "utilities/AppLog.h"
#include "view_models/base_station/BaseStationDocumentText.h"
#include "view_models/base_station/BaseStationModel.h"

QFuture<bool> CorvelEventFetch::start()
{
    QFuture<bool> future = _promise.future();
    _promise.start();
    MicEventStore *devices = state();
    // Done before the gates, so a refused run does not leave a previous device's buttons in the
    // list.
    devices->clearCorvelEventsInPlace();
    devices->setCorvelEventList({});

    const BaseStationLink::Admission admission = admit({Check::Demo, Check::Address, Check::Network});
    // Demo mode bypasses end, because end would also set the availability flag to false.
    if (admission.refusal() == Refusal::Demo) {
        devices->setIsLoading(false);
        complete(_promise, false);
        return future;
    }
    if (admission.refusal() == Refusal::NoAddress || admission.refusal() == Refusal::BadAddress) {
        AppLog::diagnostic(QStringLiteral("Host address is invalid. Skipping API call."));
        end(false);
        return future;
    }
    // Reached with a usable address: what remains is another refusal, such as no network, or a
    // model outside the list.
    if (!admission || !BaseStationModel::isModel({"RQ-2K", "Q-2K", "RQ-410"})) {
        end(false);
        return future;
    }
    // Set once a request is certain to follow; end clears it on success and failure alike.
    devices->setIsLoading(true);
    attempt(1);
    return future;
}

void CorvelEventFetch::attempt(int number)
{
    request(BaseStationHttpApi::eventsPath, timing().documentTimeoutMs, [this, number](const HttpResponse &response) {
        if (isAnswered(response) && response.status == 200) {
            // The device counts as available as soon as it answers with 200, before the body is
            // read. If the last attempt also fails, end takes this back.
            state()->setIsCorvelDeviceAvailable(true);
            if (read(response))
                return end(true);
        }
        // Attempts are numbered 1 to 3, so a failing run makes three requests with two pauses
        // between them.
        if (number == 3)
            return end(false);
        pause([this, number] { attempt(number + 1); });
    });
}

bool CorvelEventFetch::read(const HttpResponse &response)
{
    const std::optional<QString> text = BaseStationDocumentText::decodeBody(response.contentType, response.body);
    if (!text)
        return false;
    QString error;
    const std::optional<JsonNode> document = documentObject(BaseStationDocumentText::fixJson(*text), &error);
    if (!document)
        return false;
    std::optional<CorvelEventModel> model = CorvelEventModel::fromJson(*document, &error);
    if (!model)
        return false;

    QList<CorvelEvents> buttons;
    // A document without events gives an empty list and still counts as read. An event becomes a
    // button when its name starts with an asterisk: "*Lights" is kept, "Lights" and an event
    // without a name are not.
    for (const CorvelEvents &event : model->events.value_or(QList<CorvelEvents>())) {
        if (event.name && event.name->startsWith(u'*'))
            buttons.append(event);
    }
    // The model is moved away here, so the buttons must have been collected from it before.
    state()->setCorvelEventModel(std::move(model));
    state()->setCorvelEventList(std::move(buttons));
    return true;
}

void CorvelEventFetch::end(bool success)
{
    state()->setIsLoading(false);
    state()->setIsCorvelDeviceAvailable(success);
    // Completed last, so whoever waits on the future finds both flags already settled.
    complete(_promise, success);
}
