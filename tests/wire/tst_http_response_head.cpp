// The head of an HTTP answer taken a line at a time: interim answers, the final status and the
// fields the client uses, and the caps on lines, on the whole head and on interim answers.

#include "network_call/HttpResponseHead.h"

#include <QTest>

// Lets addColumn() and QFETCH carry the verdict enum as a column of test data.
Q_DECLARE_METATYPE(HttpResponseHead::Verdict)

class TestHttpResponseHead : public QObject
{
    Q_OBJECT

private slots:
    void heads_data();
    void heads();
    void fieldsOfTheFinalHead();
    void trailerLinesStillCount();
};

namespace {
// The lines of `head` as they arrive, each with its line ending.
QList<QByteArray> linesOf(const QByteArray &head)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (from < head.size()) {
        const qsizetype end = head.indexOf('\n', from);
        // A piece without a line feed at the end is still returned, as it stands; an empty head
        // gives no lines at all.
        const qsizetype to = end < 0 ? head.size() : end + 1;
        lines.append(head.mid(from, to - from));
        from = to;
    }
    return lines;
}

QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray all;
    for (int i = 0; i < times; ++i)
        all += piece;
    return all;
}
} // namespace

void TestHttpResponseHead::heads_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<HttpResponseHead::Verdict>("verdict");
    QTest::addColumn<int>("status");

    using Verdict = HttpResponseHead::Verdict;
    // One filler line is 112 bytes: 10 for the name and its separator, 100 of value, 2 for the
    // line ending. The block cap rows divide by this size to find how many lines to send.
    const QByteArray filler = "X-Filler: " + QByteArray(100, 'x') + "\r\n";
    QTest::newRow("plain") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n") << Verdict::Complete << 200;
    QTest::newRow("no reason phrase") << QByteArray("HTTP/1.1 404\r\n\r\n") << Verdict::Complete << 404;
    QTest::newRow("HTTP/1.0, bare line feeds")
        << QByteArray("HTTP/1.0 302 Found\nLocation: /x\n\n") << Verdict::Complete << 302;
    // No blank line has come, so the head stays at More, yet the status can be read as soon as its
    // line is in.
    QTest::newRow("not ended yet") << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n") << Verdict::More
                                   << 200;
    QTest::newRow("one interim answer, then the final")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n\r\n") << Verdict::Complete << 200;
    QTest::newRow("early hints with fields")
        << QByteArray("HTTP/1.1 103 Early Hints\r\nLink: </a.css>\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n")
        << Verdict::Complete << 204;
    QTest::newRow("interim answers up to the cap")
        << repeated("HTTP/1.1 100 Continue\r\n\r\n", HttpHeadLimit::interimAnswers) + "HTTP/1.1 200 OK\r\n\r\n"
        << Verdict::Complete << 200;
    // The refused answer's own status line was read before the count went over, so the status is
    // 100 and not 0.
    QTest::newRow("one interim answer over the cap")
        << repeated("HTTP/1.1 100 Continue\r\n\r\n", HttpHeadLimit::interimAnswers + 1) << Verdict::Refused << 100;
    // The 40 bytes held back cover the status line (17) and the closing blank line (2). Rounding
    // the division down only makes the head shorter, so it ends at least 21 bytes below the cap.
    QTest::newRow("a head just under the block cap")
        << "HTTP/1.1 200 OK\r\n" + repeated(filler, (HttpHeadLimit::blockBytes - 40) / filler.size()) + "\r\n"
        << Verdict::Complete << 200;
    // Rounding down and adding one makes the fillers alone larger than the cap. No blank line
    // follows, so the refusal has to come while fields are still arriving.
    QTest::newRow("a head over the block cap")
        << "HTTP/1.1 200 OK\r\n" + repeated(filler, HttpHeadLimit::blockBytes / filler.size() + 1) << Verdict::Refused
        << 200;
    QTest::newRow("interim answers' lines count against the block cap")
        << "HTTP/1.1 100 Continue\r\n" + repeated(filler, HttpHeadLimit::blockBytes / filler.size() + 1)
        << Verdict::Refused << 100;
    // The cap counts the whole line with its ending: 8 bytes of "X-Long: ", lineBytes - 10 of
    // value and 2 of line ending make exactly lineBytes. The next row has one more "x" and is
    // refused.
    QTest::newRow("a line at the line cap")
        << "HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(HttpHeadLimit::lineBytes - 10, 'x') + "\r\n\r\n"
        << Verdict::Complete << 200;
    QTest::newRow("a line over the line cap")
        << "HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(HttpHeadLimit::lineBytes - 9, 'x') + "\r\n\r\n"
        << Verdict::Refused << 200;
    QTest::newRow("no status line") << QByteArray("<html>\r\n\r\n") << Verdict::Refused << 0;
    QTest::newRow("another protocol") << QByteArray("ICY 200 OK\r\n\r\n") << Verdict::Refused << 0;
    QTest::newRow("status of two digits") << QByteArray("HTTP/1.1 20 OK\r\n\r\n") << Verdict::Refused << 0;
    QTest::newRow("status run into the reason") << QByteArray("HTTP/1.1 200OK\r\n\r\n") << Verdict::Refused << 0;
    // After the blank line of an interim answer a new status line must follow. The refusal leaves
    // the last status read, 100, in place.
    QTest::newRow("no status line after an interim answer")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\nhello\r\n") << Verdict::Refused << 100;
}

void TestHttpResponseHead::heads()
{
    QFETCH(QByteArray, head);
    QFETCH(HttpResponseHead::Verdict, verdict);
    QFETCH(int, status);
    HttpResponseHead taken;
    // Lines go on being fed after a refusal, as with the blank line after "<html>", so these rows
    // also check that a refusal is final.
    for (const QByteArray &line : linesOf(head))
        taken.take(line);
    QCOMPARE(taken.verdict(), verdict);
    QCOMPARE(taken.status(), status);
    // The refusal text must be there for a refused head and empty for the other verdicts.
    QCOMPARE(taken.refusal().isEmpty(), verdict != HttpResponseHead::Verdict::Refused);
}

void TestHttpResponseHead::fieldsOfTheFinalHead()
{
    HttpResponseHead head;
    // The interim answer's Content-Length of 9 must not show through in the final head. The final
    // length is 10 GiB (10 × 1024³), more than 32 bits can hold; the field name in small letters
    // and the blanks around its value test matching and trimming.
    const QByteArray lines = "HTTP/1.1 100 Continue\r\nContent-Length: 9\r\n\r\n"
                             "HTTP/1.1 200 OK\r\ncontent-type:  text/html; charset=utf-8 \r\n"
                             "Content-Length: 10737418240\r\nTransfer-Encoding: gzip, chunked\r\n\r\n";
    for (const QByteArray &line : linesOf(lines))
        head.take(line);
    QCOMPARE(head.verdict(), HttpResponseHead::Verdict::Complete);
    QCOMPARE(head.interimAnswers(), 1);
    QCOMPARE(head.contentType(), QByteArray("text/html; charset=utf-8"));
    QCOMPARE(head.contentLength(), std::optional<qint64>(10737418240));
    QVERIFY(head.isChunked());

    // Only HTTP/1.1 and later know chunks; a coding after "chunked" means no chunks.
    for (const QByteArray &other : {QByteArray("HTTP/1.0 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"),
             QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip\r\nContent-Length: x\r\n\r\n")}) {
        HttpResponseHead plain;
        for (const QByteArray &line : linesOf(other))
            plain.take(line);
        QCOMPARE(plain.verdict(), HttpResponseHead::Verdict::Complete);
        QVERIFY(!plain.isChunked());
        // The first head has no Content-Length and the second has one that is no number; both read
        // as no length, not as zero.
        QCOMPARE(plain.contentLength(), std::nullopt);
    }
}

void TestHttpResponseHead::trailerLinesStillCount()
{
    HttpResponseHead head;
    head.take("HTTP/1.1 200 OK\r\n");
    head.take("\r\n");
    QCOMPARE(head.verdict(), HttpResponseHead::Verdict::Complete);
    const QByteArray trailer = "X-Trailer: " + QByteArray(1000, 'x') + "\r\n";
    // Each trailer line is 1013 bytes. The loop stops once the trailers alone reach the cap, and
    // the 19 bytes of head before them take the total over it, so a head already Complete turns to
    // Refused.
    for (qsizetype taken = 0; taken < HttpHeadLimit::blockBytes; taken += trailer.size())
        head.take(trailer);
    QCOMPARE(head.verdict(), HttpResponseHead::Verdict::Refused);
}

// No application object is made: lines are handed straight to take(), and nothing here waits for
// events.
QTEST_APPLESS_MAIN(TestHttpResponseHead)
#include "tst_http_response_head.moc"
