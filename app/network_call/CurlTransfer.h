#pragma once

#include "network_call/ChunkedBodyDecoder.h"
#include "network_call/HttpExchange.h"
#include "network_call/HttpResponseHead.h"

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <functional>
#include <optional>

// One HTTP exchange on a libcurl easy handle: the request's options, the head taken line by line
// against its caps, the body against the caller's cap, and the response made of the result. It
// is carried out by a CurlMultiDriver.
struct CurlLibrary;

class CurlTransfer
{
public:
    using Finished = std::function<void(const HttpResponse &)>;

    CurlTransfer(const HttpRequest &request, Finished finished);
    ~CurlTransfer();

    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    CURL *handle() const { return _handle; }
    // False when the request could not be set up (libcurl missing, or an option it refused).
    bool isValid() const { return _valid; }

    // Hands the response for libcurl's result over to the one who asked.
    void finish(CURLcode result);

private:
    static size_t onHeader(char *data, size_t size, size_t count, void *transfer);
    static size_t onBody(char *data, size_t size, size_t count, void *transfer);

    bool takeHeaderLine(QByteArrayView line);
    bool takeBody(QByteArrayView piece);
    bool stop(HttpResponse::Outcome outcome, const QString &why);
    HttpResponse response(CURLcode result) const;

    // Why libcurl could not be had, when it could not (filled in as _curl is set).
    QString _libraryError;
    const CurlLibrary *_curl;
    CURL *_handle = nullptr;
    curl_slist *_headerList = nullptr;
    bool _valid = true;
    qint64 _bodyLimit;
    HttpResponseHead _head;
    ChunkedBodyDecoder _chunks;
    // What arrived of the body as sent, its chunks' framing included.
    qint64 _bodyBytesReceived = 0;
    QByteArray _body;
    std::optional<HttpResponse::Outcome> _stopped;
    QString _stopReason;
    char _error[CURL_ERROR_SIZE] = {};
    Finished _finished;
};
