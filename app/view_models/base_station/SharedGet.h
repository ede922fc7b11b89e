#pragma once

#include "network_call/HttpClient.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <utility>

// A GET that everybody asking for the same thing shares while it is under way: one request, and
// its answer for each of them. "The same thing" is a key the caller makes (the page, its headers,
// its limits and why it is asked for). A waiter whose context is gone by the answer is skipped.
class SharedGet : public QObject
{
public:
    static QByteArray keyOf(quint64 cause, const QUrl &url, const HttpHeaders &headers, HttpLimits limits);
    // Joins the GET under way for the key, or starts it.
    static void get(const QByteArray &key, const QUrl &url, const HttpHeaders &headers, HttpLimits limits,
        QObject *context, HttpClient::Callback callback);

private:
    struct Waiter
    {
        QPointer<QObject> context;
        HttpClient::Callback callback;
    };

    explicit SharedGet(QByteArray key) : _key(std::move(key)) { }
    void answered(const HttpResponse &response);

    QByteArray _key;
    QList<Waiter> _waiters;
};
