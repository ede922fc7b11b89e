// A chunked body taken apart as it arrives, whole or a byte at a time: its data, its end, and its
// faults, a size line that never ends among them.

#include "network_call/ChunkedBodyDecoder.h"
#include "network_call/HttpResponseHead.h"

#include <QTest>

Q_DECLARE_METATYPE(ChunkedBodyDecoder::State)

class TestChunkedBodyDecoder : public QObject
{
    Q_OBJECT

private slots:
    void bodies_data();
    void bodies();
};

void TestChunkedBodyDecoder::bodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<ChunkedBodyDecoder::State>("state");
    QTest::addColumn<QByteArray>("data");

    using State = ChunkedBodyDecoder::State;
    QTest::newRow("two chunks") << QByteArray("5\r\nhello\r\n7\r\n, world\r\n0\r\n\r\n") << State::Done
                                << QByteArray("hello, world");
    // The size is hexadecimal: A announces the ten bytes 0123456789. Neither the extension after
    // the semicolon nor the trailer line may end up in the data.
    QTest::newRow("upper-case size, extensions, trailer")
        << QByteArray("A;name=value\r\n0123456789\r\n0\r\nX-Sum: 1\r\n\r\n") << State::Done << QByteArray("0123456789");
    QTest::newRow("bare line feeds") << QByteArray("3\nabc\n0\n\n") << State::Done << QByteArray("abc");
    QTest::newRow("empty body") << QByteArray("0\r\n\r\n") << State::Done << QByteArray();
    // All the data is there, but only the zero-size chunk and the empty line after it end a body.
    QTest::newRow("not ended yet") << QByteArray("3\r\nabc\r\n") << State::More << QByteArray("abc");
    // Hexadecimal 10 is 16 bytes; the three that came are handed out at once and 13 are still due.
    QTest::newRow("data cut short") << QByteArray("10\r\nabc") << State::More << QByteArray("abc");
    QTest::newRow("no size") << QByteArray(";x\r\n") << State::Malformed << QByteArray();
    QTest::newRow("not hexadecimal") << QByteArray("1g\r\nx\r\n") << State::Malformed << QByteArray();
    QTest::newRow("size past 64 bits") << QByteArray("1ffffffffffffffff\r\n") << State::Malformed << QByteArray();
    // The two announced bytes are out before the "c" turns up where the line end belongs, and they
    // stay in the output.
    QTest::newRow("data longer than its size") << QByteArray("2\r\nabc\r\n") << State::Malformed << QByteArray("ab");
    // "1;", lineBytes - 4 filler bytes and "\r\n" add up to lineBytes exactly, the longest line
    // accepted.
    QTest::newRow("a size line at the cap")
        << "1;" + QByteArray(HttpHeadLimit::lineBytes - 4, 'x') + "\r\nz\r\n0\r\n\r\n"
        << State::Done << QByteArray("z");
    QTest::newRow("a size line that never ends")
        << "10;" + QByteArray(HttpHeadLimit::lineBytes, 'x') << State::Malformed << QByteArray();
    QTest::newRow("a trailer line that never ends")
        << "0\r\nX-Trailer: " + QByteArray(HttpHeadLimit::lineBytes, 'x') << State::Malformed << QByteArray();
}

void TestChunkedBodyDecoder::bodies()
{
    QFETCH(QByteArray, body);
    QFETCH(ChunkedBodyDecoder::State, state);
    QFETCH(QByteArray, data);

    // In one piece, and as small as the network may cut it.
    ChunkedBodyDecoder whole;
    QByteArray wholeData;
    QCOMPARE(whole.take(body, wholeData), state);
    QCOMPARE(wholeData, data);
    // An error text is present exactly when the state is Malformed.
    QCOMPARE(whole.error().isEmpty(), state != ChunkedBodyDecoder::State::Malformed);

    ChunkedBodyDecoder bytewise;
    QByteArray bytewiseData;
    // take() appends to its output and is called on after a fault, so a malformed decoder has to
    // stay malformed and add nothing.
    for (const char byte : std::as_const(body))
        bytewise.take(QByteArrayView(&byte, 1), bytewiseData);
    QCOMPARE(bytewise.state(), state);
    QCOMPARE(bytewiseData, data);
}

QTEST_APPLESS_MAIN(TestChunkedBodyDecoder)
#include "tst_chunked_body_decoder.moc"
