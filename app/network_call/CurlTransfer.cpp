#include "network_call/CurlTransfer.h"

#include "network_call/CurlLibrary.h"

#include <QList>

namespace {
// A header line for libcurl's list: "Name;" sends a field with an empty value ("Name:" would
// remove it).
QByteArray headerLine(const QByteArray &name, const QByteArray &value)
{
    return value.isEmpty() ? name + ';' : name + ": " + value;
}
} // namespace

CurlTransfer::CurlTransfer(const HttpRequest &request, Finished finished)
    : _curl(CurlLibrary::get(&_libraryError)), _bodyLimit(request.limits.bodyBytes), _finished(std::move(finished))
{
    if (_curl)
        _handle = _curl->easyInit();
    if (!_handle) {
        _valid = false;
        return;
    }
    QList<QByteArray> lines{
        // Asking for the body as it is keeps what is counted against the cap equal to what is held.
        QByteArrayLiteral("Accept-Encoding: identity"),
        // No "Expect: 100-continue" before a body: libcurl would wait for the peer's go-ahead.
        QByteArrayLiteral("Expect:"),
    };
    for (const auto &[name, value] : request.headers)
        lines.append(headerLine(name, value));
    for (const QByteArray &line : std::as_const(lines)) {
        curl_slist *grown = _curl->slistAppend(_headerList, line.constData());
        _valid = grown && _valid;
        if (grown)
            _headerList = grown;
    }

    const QByteArray url = request.url.toEncoded();
    auto set = [this](CURLoption option, auto value) {
        _valid = _curl->easySetopt(_handle, option, value) == CURLE_OK && _valid;
    };
    set(CURLOPT_URL, url.constData());
    set(CURLOPT_ERRORBUFFER, _error);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // The deadline on the whole exchange, whatever phase it is in (zero would mean none).
    set(CURLOPT_TIMEOUT_MS, long(qMax(1, request.limits.timeoutMs)));
    set(CURLOPT_HTTPHEADER, _headerList);
    // The body arrives as sent, chunks and all: the chunks are taken apart here, with their lines capped.
    set(CURLOPT_HTTP_TRANSFER_DECODING, 0L);
    set(CURLOPT_HTTP_CONTENT_DECODING, 0L);
    set(CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    set(CURLOPT_HEADERDATA, this);
    set(CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!request.trustedAuthorities.isEmpty()) {
        curl_blob authorities{const_cast<char *>(request.trustedAuthorities.constData()),
            size_t(request.trustedAuthorities.size()), CURL_BLOB_COPY};
        set(CURLOPT_CAINFO_BLOB, &authorities);
    }
    // The proxy is the system settings' choice, made by Qt: libcurl makes none of its own.
    set(CURLOPT_PROXY, request.proxy.constData());
    set(CURLOPT_NOPROXY, "");
    if (!request.proxyUser.isEmpty()) {
        set(CURLOPT_PROXYUSERNAME, request.proxyUser.constData());
        set(CURLOPT_PROXYPASSWORD, request.proxyPassword.constData());
    }
    // A proxy's answer to CONNECT is not the peer's head.
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (request.method == HttpRequest::Method::Post) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        set(CURLOPT_COPYPOSTFIELDS, request.body.constData());
    }
}

CurlTransfer::~CurlTransfer()
{
    if (!_curl)
        return;
    if (_handle)
        _curl->easyCleanup(_handle);
    _curl->slistFreeAll(_headerList);
}

size_t CurlTransfer::onHeader(char *data, size_t size, size_t count, void *transfer)
{
    const size_t bytes = size * count;
    return static_cast<CurlTransfer *>(transfer)->takeHeaderLine(QByteArrayView(data, qsizetype(bytes))) ? bytes : 0;
}

size_t CurlTransfer::onBody(char *data, size_t size, size_t count, void *transfer)
{
    const size_t bytes = size * count;
    return static_cast<CurlTransfer *>(transfer)->takeBody(QByteArrayView(data, qsizetype(bytes))) ? bytes : 0;
}

// Returning false to libcurl ends the transfer at once.
bool CurlTransfer::stop(HttpResponse::Outcome outcome, const QString &why)
{
    _stopped = outcome;
    _stopReason = why;
    _body.clear();
    return false;
}

bool CurlTransfer::takeHeaderLine(QByteArrayView line)
{
    const HttpResponseHead::Verdict before = _head.verdict();
    switch (_head.take(line)) {
    case HttpResponseHead::Verdict::Refused:
        return stop(HttpResponse::Outcome::ConnectionFailed, _head.refusal());
    case HttpResponseHead::Verdict::Complete:
        // A declared length over the cap is refused before any of the body is read.
        if (before != HttpResponseHead::Verdict::Complete && _head.contentLength().value_or(0) > _bodyLimit)
            return stop(HttpResponse::Outcome::TooLarge, QStringLiteral("response too large"));
        return true;
    case HttpResponseHead::Verdict::More:
        return true;
    }
    return true;
}

bool CurlTransfer::takeBody(QByteArrayView piece)
{
    _bodyBytesReceived += piece.size();
    if (_bodyBytesReceived > _bodyLimit)
        return stop(HttpResponse::Outcome::TooLarge, QStringLiteral("response too large"));
    if (!_head.isChunked()) {
        _body.append(piece);
        return true;
    }
    if (_chunks.take(piece, _body) == ChunkedBodyDecoder::State::Malformed)
        return stop(HttpResponse::Outcome::ConnectionFailed, _chunks.error());
    return true;
}

HttpResponse CurlTransfer::response(CURLcode result) const
{
    HttpResponse response;
    if (_stopped) {
        response.outcome = *_stopped;
        response.error = _stopReason;
        return response;
    }
    if (result == CURLE_OPERATION_TIMEDOUT) {
        response.outcome = HttpResponse::Outcome::TimedOut;
        response.error = QStringLiteral("TimeoutException");
        return response;
    }
    if (!_curl) {
        response.error = QStringLiteral("The HTTP library (libcurl) cannot be loaded: %1").arg(_libraryError);
        return response;
    }
    const QString error
        = result == CURLE_OK ? QString() : QString::fromUtf8(*_error ? _error : _curl->easyStrerror(result));
    // A connection that breaks after the head still gives an answer, with the body cut short:
    // its reader finds it incomplete.
    if (_head.verdict() != HttpResponseHead::Verdict::Complete) {
        response.error = error.isEmpty() ? QStringLiteral("No valid response") : error;
        return response;
    }
    response.error = error;
    response.outcome = HttpResponse::Outcome::Answered;
    response.status = _head.status();
    response.body = _body;
    response.contentType = _head.contentType();
    return response;
}

void CurlTransfer::finish(CURLcode result)
{
    if (_finished)
        _finished(response(result));
}
