/*
 * Requests the about page once and writes the faceplate id found in it to CorvelStore. A refused
 * admission finishes the future before it is returned, sends nothing and leaves the id alone.
 */
#include "view_models/CorvelViewModel.h"

#include "utilities/ConnectionUtil.h"
#include "view_models/base_station/BaseStationDocumentText.h"
#include "view_models/base_station/BaseStationHttpApi.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/base_station/BaseStationTimings.h"

#include <QPromise>

#include <memory>

CorvelViewModel::CorvelViewModel(QObject *parent) : QObject(parent), _connection(ConnectionUtil::instance()) { }

QFuture<void> CorvelViewModel::fetchCorvelDevice()
{
    // QPromise cannot be copied, so a shared pointer lets the callback keep it after this method
    // returns.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> future = promise->future();
    promise->start();
    const BaseStationLink::Admission admission = BaseStationLink::admit(
        BaseStationLink::Peer::BaseStation, {BaseStationLink::Check::Demo, BaseStationLink::Check::Network});
    if (!admission) {
        promise->finish();
        return future;
    }
    BaseStationLink::get(admission, QString::fromLatin1(BaseStationHttpApi::aboutPagePath),
        BaseStationTimings::current().quickDocumentTimeoutMs, this, [promise](const HttpResponse &response) {
            // A 404 resets the id to -1, whereas a 200 whose body cannot be decoded takes neither
            // branch and keeps the old id.
            if (response.outcome == HttpResponse::Outcome::Answered) {
                const std::optional<QString> text
                    = BaseStationDocumentText::decodeBody(response.contentType, response.body);
                // A body that cannot be decoded failed like the request.
                if (response.status != 200)
                    CorvelStore::instance()->setFacePlateID(-1);
                else if (text)
                    CorvelStore::instance()->setFacePlateID(extractFacePlateID(*text));
            }
            promise->finish();
        });
    return future;
}
