/*
 * Merges identical GETs that overlap in time. The first call for a key creates an object,
 * registers it and sends the request; later calls add themselves as waiters until the answer
 * comes. The object then leaves the table, serves its waiters and deletes itself. The table has no
 * lock, so calls and answers belong on one thread.
 */
#include "view_models/base_station/SharedGet.h"

#include <QHash>

#include <utility>

namespace {
QHash<QByteArray, SharedGet *> &underWay()
{
    static QHash<QByteArray, SharedGet *> gets;
    return gets;
}
} // namespace

QByteArray SharedGet::keyOf(quint64 cause, const QUrl &url, const HttpHeaders &headers, HttpLimits limits)
{
    // The cause and limits are part of the key, so requests for one URL that differ in them are
    // not merged.
    QByteArray key = QByteArray::number(cause) + ' ' + QByteArray::number(limits.timeoutMs) + ' '
        + QByteArray::number(limits.bodyBytes) + ' ' + url.toEncoded();
    for (const auto &[name, value] : headers)
        key += '\n' + name + ": " + value;
    return key;
}

void SharedGet::get(const QByteArray &key, const QUrl &url, const HttpHeaders &headers, HttpLimits limits,
    QObject *context, HttpClient::Callback callback)
{
    if (SharedGet *shared = underWay().value(key)) {
        shared->_waiters.append({context, std::move(callback)});
        return;
    }
    auto *shared = new SharedGet(key);
    // Table entry and waiter are in place before the request starts, so even an immediate answer
    // would find both.
    underWay().insert(key, shared);
    shared->_waiters.append({context, std::move(callback)});
    HttpClient::instance()->get(
        url, headers, limits, shared, [shared](const HttpResponse &response) { shared->answered(response); });
}

void SharedGet::answered(const HttpResponse &response)
{
    // Removed before the callbacks run, so a callback that asks for the same key starts a new GET
    // instead of joining a finished one.
    underWay().remove(_key);
    const QList<Waiter> waiters = std::exchange(_waiters, {});
    for (const Waiter &waiter : waiters) {
        // Tested just before each call, since an earlier callback may have destroyed this waiter's
        // context.
        if (waiter.context)
            waiter.callback(response);
    }
    // Deferred, because this runs inside a callback that the object itself handed to HttpClient.
    deleteLater();
}
