/*
 * Fetches the pairing state once and delivers it through a future. A run passes the gates, sends
 * the request and reads the body, and each path finishes in end, which either publishes the state
 * or just returns it. Failures are not passed on as errors: callers receive "notpaired" for them.
 */
#include "view_models/base_station/documents/BluetoothStateFetch.h"

#include "utilities/AppLog.h"
#include "view_models/base_station/BaseStationDocumentText.h"
#include "view_models/base_station/BaseStationModel.h"

namespace {
const QString notPaired = QStringLiteral("notpaired");
}

QFuture<QString> BluetoothStateFetch::start()
{
    QFuture<QString> future = _promise.future();
    _promise.start();
    // A refusal ends the run within this call, so the future is taken and the promise started
    // beforehand.
    if (!admit({Check::Demo, Check::Network}) || !BaseStationModel::isCorvel()) {
        end(notPaired);
        return future;
    }
    request(BaseStationHttpApi::bluetoothPath, timing().documentTimeoutMs,
        [this](const HttpResponse &response) { answered(response); });
    return future;
}

void BluetoothStateFetch::answered(const HttpResponse &response)
{
    QString error = response.error;
    if (isAnswered(response)) {
        // Another status is taken as an answer without a pairing, so no line is printed.
        if (response.status != 200)
            return end(notPaired);
        const std::optional<QString> text = BaseStationDocumentText::decodeBody(response.contentType, response.body);
        // Set in advance for the case that decoding fails; when there is text, pairState is given
        // the same variable for its own error.
        error = QStringLiteral("FormatException: the body is not valid in its character set");
        if (text) {
            if (const std::optional<QString> pairState = BaseStationDocumentText::pairState(*text, &error))
                return end(*pairState);
        }
    }
    // A refused or broken connection is expected while the base station is away; other failures
    // are worth a line.
    if (response.outcome != HttpResponse::Outcome::ConnectionFailed)
        AppLog::print(QStringLiteral("Error Occurred in getBluetoothPairState: ") + error);
    end(notPaired);
}

void BluetoothStateFetch::end(const QString &pairingState)
{
    // Leaves the shared state untouched, so this kind of fetch does not disturb what is shown.
    if (_result == Result::ReturnedOnly)
        return complete(_promise, pairingState);
    state()->setBluetoothPairingState(pairingState);
    // Read back from the shared state, so the caller gets what is held there after the write.
    complete(_promise, state()->bluetoothPairingState());
}
