/*
 * Sends GET requests to the stored base-station address over plain HTTP. get() has BaseStationGate
 * check the address, picks a body limit by path and passes the rest to HttpClient; an absent or
 * malformed address reaches the same callback as a failed connection. The timings sit in one
 * static object that tests can replace.
 */
#include "view_models/BaseStationHttpApi.h"

#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationGate.h"

#include <QMetaObject>
#include <QUrl>

namespace {
// Returned by reference, so setTimingForTesting() overwrites the very object that timing() hands
// out.
BaseStationHttpApi::Timing &currentTiming()
{
    static BaseStationHttpApi::Timing timing;
    return timing;
}
} // namespace

QString BaseStationHttpApi::locatePath(qint64 micId)
{
    // For id 12 the path is /kmicid.cgi?hid=12.
    return QStringLiteral("/kmicid.cgi?hid=") + QString::number(micId);
}

const BaseStationHttpApi::Timing &BaseStationHttpApi::timing()
{
    return currentTiming();
}

void BaseStationHttpApi::setTimingForTesting(const Timing &timing)
{
    currentTiming() = timing;
}

QString BaseStationHttpApi::urlText(const QString &path)
{
    return QStringLiteral("http://") + GetIpAddressFromTextfeild::getHostAddess() + path;
}

void BaseStationHttpApi::get(
    const QString &path, int timeoutMs, QObject *context, HttpClient::Callback callback, const HttpHeaders &headers)
{
    const std::optional<QString> host = BaseStationGate::hostAddress();
    if (!host) {
        // Queued although the outcome is already known, so the callback does not run inside get();
        // Qt drops the call if the context is deleted first.
        QMetaObject::invokeMethod(
            context,
            [callback = std::move(callback)] {
                HttpResponse response;
                response.outcome = HttpResponse::Outcome::ConnectionFailed;
                response.error = QStringLiteral("No valid base-station address");
                callback(response);
            },
            Qt::QueuedConnection);
        return;
    }
    // The JSON documents all lie under "/ulmora.cgi"; the rest are small pages.
    const qint64 bodyLimit
        = path.startsWith(QLatin1String("/ulmora.cgi")) ? HttpBodyLimit::deviceDocument : HttpBodyLimit::page;
    HttpClient::instance()->get(
        QUrl(QStringLiteral("http://") + *host + path), headers, {timeoutMs, bodyLimit}, context, std::move(callback));
}
