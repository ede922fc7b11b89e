/*
 * Parses and bounds the head of an HTTP/1.x answer line by line. take() counts a line against the
 * caps, then reads it as a status line, a field or the blank line that ends a head, as
 * _expectStatus and _finalStatus direct. The end of an interim head makes it expect another status
 * line; the end of the final one gives Complete. A refusal is permanent.
 */
#include "network_call/HttpResponseHead.h"

#include <QList>

namespace {
QByteArrayView withoutLineEnd(QByteArrayView line)
{
    // The order matters: the line feed has to go before the carriage return of "\r\n" is at the
    // end.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

HttpResponseHead::Verdict HttpResponseHead::refuse(const QString &why)
{
    _verdict = Verdict::Refused;
    _refusal = why;
    return _verdict;
}

HttpResponseHead::Verdict HttpResponseHead::take(QByteArrayView line)
{
    if (_verdict == Verdict::Refused)
        return _verdict;
    _bytes += line.size();
    if (line.size() > HttpHeadLimit::lineBytes)
        return refuse(QStringLiteral("A response header line is too long"));
    if (_bytes > HttpHeadLimit::blockBytes)
        return refuse(QStringLiteral("The response headers are too large"));
    // Trailer lines are counted above but not parsed, so they cannot change the stored fields.
    if (_verdict == Verdict::Complete)
        return _verdict;

    const QByteArrayView text = withoutLineEnd(line);
    if (_expectStatus) {
        if (!takeStatusLine(text))
            return refuse(QStringLiteral("The response has no valid status line"));
        _expectStatus = false;
        return _verdict;
    }
    if (!text.isEmpty()) {
        // Fields of an interim answer are counted but not kept.
        if (_finalStatus)
            takeField(text);
        return _verdict;
    }
    // The blank line that ends a head.
    if (_finalStatus)
        return _verdict = Verdict::Complete;
    // Counted as each interim head ends: eight pass, the ninth is refused.
    if (++_interims > HttpHeadLimit::interimAnswers)
        return refuse(QStringLiteral("Too many interim responses"));
    _expectStatus = true;
    return _verdict;
}

bool HttpResponseHead::takeStatusLine(QByteArrayView line)
{
    // "HTTP/1.1 200 OK": the version, a blank and three digits.
    if (line.size() < 12 || !line.startsWith("HTTP/1.") || !isDigit(line[7]) || line[8] != ' ')
        return false;
    // In range because at least 12 characters were required above.
    const QByteArrayView code = line.sliced(9, 3);
    // "HTTP/1.1 200" without a reason passes; "HTTP/1.1 2000" does not.
    if (!isDigit(code[0]) || !isDigit(code[1]) || !isDigit(code[2]) || (line.size() > 12 && line[12] != ' '))
        return false;
    _http11 = line[7] != '0';
    _status = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    // A 101 switches the protocol: what follows is no longer HTTP, so it is the last head.
    _finalStatus = _status < 100 || _status >= 200 || _status == 101;
    if (_finalStatus) {
        _contentType.clear();
        _contentLength.reset();
        _chunked = false;
    }
    return true;
}

void HttpResponseHead::takeField(QByteArrayView line)
{
    const qsizetype colon = line.indexOf(':');
    // A line without a colon, or with nothing before it, is skipped and does not refuse the head.
    if (colon <= 0)
        return;
    const QByteArray name = line.first(colon).trimmed().toByteArray().toLower();
    const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
    if (name == "content-type") {
        _contentType = value;
    } else if (name == "content-length") {
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        if (ok && length >= 0)
            _contentLength = length;
    } else if (name == "transfer-encoding") {
        const QList<QByteArray> codings = value.toLower().split(',');
        // Only the last coding decides: "gzip, chunked" is chunked, "chunked, gzip" is not.
        // Splitting an empty value still gives one element, so last() is valid.
        _chunked = _http11 && codings.last().trimmed() == "chunked";
    }
}
