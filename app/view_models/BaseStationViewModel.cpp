#include "view_models/BaseStationViewModel.h"

#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "view_models/BaseStationDocumentText.h"
#include "view_models/BaseStationGate.h"
#include "view_models/BaseStationHttpApi.h"

#include <QPromise>

#include <memory>

BaseStationViewModel::BaseStationViewModel(QObject *parent) : QObject(parent), _connection(ConnectionUtil::instance())
{
}

QFuture<bool> BaseStationViewModel::fetchBaseStationStatus()
{
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = promise->future();
    promise->start();
    auto finish = [promise](bool available) {
        BaseStationState::instance()->setIsBaseStationAvailable(available);
        promise->addResult(available);
        promise->finish();
    };

    BaseStationState::instance()->setIsBaseStationAvailable(true);
    if (BaseStationGate::isDemo()) {
        finish(true);
        return future;
    }
    if (!BaseStationGate::isOnline() || !BaseStationGate::hostAddress()) {
        finish(false);
        return future;
    }
    BaseStationHttpApi::get(QString::fromLatin1(BaseStationHttpApi::statusPagePath),
        BaseStationHttpApi::timing().statusPageTimeoutMs, this, [finish](const HttpResponse &response) {
            if (response.outcome != HttpResponse::Outcome::Answered)
                return finish(false);
            AppLog::print(QStringLiteral("response.statusCode basestation---->%1").arg(response.status));
            const std::optional<QString> text
                = BaseStationDocumentText::decodeBody(response.contentType, response.body);
            finish(response.status == 200 && text && getBaseStationStatusCode(*text));
        });
    return future;
}
