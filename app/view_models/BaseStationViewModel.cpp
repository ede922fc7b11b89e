/*
 * Checks the base station once by reading its status page and gives the outcome twice: in the
 * BaseStationStore flag and in the returned future. The flag turns true at the start; then a
 * refused admission settles it at once, or the reply to the page request does so later. Both ways
 * end in finish(), which must run just once per check.
 */
#include "view_models/BaseStationViewModel.h"

#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "view_models/base_station/BaseStationDocumentText.h"
#include "view_models/base_station/BaseStationHttpApi.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/base_station/BaseStationTimings.h"

#include <QPromise>

#include <memory>

BaseStationViewModel::BaseStationViewModel(QObject *parent) : QObject(parent), _connection(ConnectionUtil::instance())
{
}

QFuture<bool> BaseStationViewModel::fetchBaseStationStatus()
{
    // A QPromise cannot be copied; sharing it lets finish be copied into the reply callback and
    // keeps the promise alive until then.
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = promise->future();
    promise->start();
    auto finish = [promise](bool available) {
        // Set before the promise finishes, so whoever waits on the future already finds the new
        // flag.
        BaseStationStore::instance()->setIsBaseStationAvailable(available);
        promise->addResult(available);
        promise->finish();
    };

    BaseStationStore::instance()->setIsBaseStationAvailable(true);
    const BaseStationLink::Admission admission = BaseStationLink::admit(
        BaseStationLink::Peer::BaseStation, {BaseStationLink::Check::Demo, BaseStationLink::Check::Network});
    if (!admission) {
        // Demo mode keeps the base station shown as present.
        finish(admission.refusal() == BaseStationLink::Refusal::Demo);
        return future;
    }
    BaseStationLink::get(admission, QString::fromLatin1(BaseStationHttpApi::statusPagePath),
        BaseStationTimings::current().statusPageTimeoutMs, this, [finish](const HttpResponse &response) {
            if (response.outcome != HttpResponse::Outcome::Answered)
                return finish(false);
            AppLog::print(QStringLiteral("response.statusCode basestation---->%1").arg(response.status));
            const std::optional<QString> text
                = BaseStationDocumentText::decodeBody(response.contentType, response.body);
            // The order matters: the text is dereferenced only once it is known to exist, so a 200
            // reply whose body cannot be decoded counts as unavailable.
            finish(response.status == 200 && text && getBaseStationStatusCode(*text));
        });
    return future;
}
