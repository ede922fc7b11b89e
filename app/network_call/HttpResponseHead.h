#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The caps on what comes before an answer's body, of a browser's order of size: a peer that
// sends more is faulty or hostile, and the request fails at once instead of at its deadline.
namespace HttpHeadLimit {
// Every line of the head, the interim answers' included.
inline constexpr qsizetype blockBytes = 64 * 1024;
// Any one line (the status line or one field).
inline constexpr qsizetype lineBytes = 16 * 1024;
// "100 Continue", "103 Early Hints" and the like before the final answer.
inline constexpr int interimAnswers = 8;
} // namespace HttpHeadLimit

// The head of one HTTP/1.x answer, taken a line at a time as it arrives: the interim answers
// before it, then the final status line and its fields. It counts the head against the caps and
// keeps what the client needs of it.
class HttpResponseHead
{
public:
    enum class Verdict {
        More, // the final head has not ended yet
        Complete, // the final head has ended: the body follows
        Refused, // over a cap, or not a status line where one is due
    };

    // One line as received, with its line ending. Lines after the end of the final head (a
    // chunked body's trailer) still count against the caps.
    Verdict take(QByteArrayView line);

    Verdict verdict() const { return _verdict; }
    // Why the head was refused; empty while it is not.
    QString refusal() const { return _refusal; }

    int status() const { return _status; }
    QByteArray contentType() const { return _contentType; }
    std::optional<qint64> contentLength() const { return _contentLength; }
    // Whether the body comes in chunks (HTTP/1.1 and "chunked" the last transfer coding).
    bool isChunked() const { return _chunked; }
    int interimAnswers() const { return _interims; }

private:
    Verdict refuse(const QString &why);
    bool takeStatusLine(QByteArrayView line);
    void takeField(QByteArrayView line);

    Verdict _verdict = Verdict::More;
    QString _refusal;
    qsizetype _bytes = 0;
    bool _expectStatus = true;
    bool _finalStatus = false;
    int _interims = 0;
    int _status = 0;
    bool _http11 = false;
    QByteArray _contentType;
    std::optional<qint64> _contentLength;
    bool _chunked = false;
};
