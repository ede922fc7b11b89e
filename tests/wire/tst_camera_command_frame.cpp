/*
 * Checks the frame that carries camera command bytes through the base station, together with the
 * strict hex decoder, the reading of a power reply and the stream address. Hex text is decoded to
 * raw bytes, and these are placed unchanged between a text header, which holds the camera address,
 * and a closing bracket and semicolon. A camera address that is not plain IPv4 gives no frame at
 * all.
 */
#include "view_models/base_station/CameraCommandFrame.h"
#include "view_models/base_station/CameraPowerInquiry.h"
#include "view_models/base_station/VistrelCommands.h"

#include <QTest>

class TestCameraCommandFrame : public QObject
{
    Q_OBJECT

private slots:
    void hexDecoder_data();
    void hexDecoder();
    void frameIsRawBytes();
    void frameNeedsAnAddress_data();
    void frameNeedsAnAddress();
    void powerReply_data();
    void powerReply();
    void streamUrl();
};

void TestCameraCommandFrame::hexDecoder_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("visca up") << "8101060118140301FF" << true << QByteArray::fromHex("8101060118140301ff");
    // The length is given because the bytes contain zeros, at which the constructor would
    // otherwise stop.
    QTest::newRow("lower case") << "ff010020000021" << true << QByteArray("\xFF\x01\x00\x20\x00\x00\x21", 7);
    QTest::newRow("mixed case") << "aBcD" << true << QByteArray("\xAB\xCD");
    // Empty text is valid and gives zero bytes, which is a different result from none.
    QTest::newRow("empty") << "" << true << QByteArray();
    QTest::newRow("odd length") << "8101060" << false << QByteArray();
    QTest::newRow("not hex") << "81GG" << false << QByteArray();
    QTest::newRow("sign") << "+1-1" << false << QByteArray();
    QTest::newRow("blank") << "81 01" << false << QByteArray();
    QTest::newRow("prefix") << "0x81" << false << QByteArray();
    QTest::newRow("fullwidth digits") << QStringLiteral("\uFF18\uFF11") << false << QByteArray();
}

// The decoder is stricter than QByteArray::fromHex, which skips characters that are not hex
// digits; this one has to report bad text as none.
void TestCameraCommandFrame::hexDecoder()
{
    QFETCH(QString, hex);
    QFETCH(bool, valid);
    QFETCH(QByteArray, bytes);
    const std::optional<QByteArray> decoded = CameraCommandFrame::hexToBytes(hex);
    QCOMPARE(decoded.has_value(), valid);
    if (valid)
        QCOMPARE(*decoded, bytes);
    QCOMPARE(VistrelCommands::hexToAscii(hex), decoded);
}

void TestCameraCommandFrame::frameIsRawBytes()
{
    const std::optional<QByteArray> up
        = CameraCommandFrame::buildFromHex(QStringLiteral("192.168.1.50"), u"8101060118140301FF");
    QVERIFY(up);
    const QByteArray expected = QByteArray("#NET[F2,I192.168.1.50,P1259,T2,")
        + QByteArray("\x81\x01\x06\x01\x18\x14\x03\x01\xFF", 9) + QByteArray("];");
    QCOMPARE(*up, expected);
    // 31 bytes of header, 9 command bytes and 2 closing bytes.
    QCOMPARE(up->size(), 42);

    // Bytes that spell a placeholder stay as they are.
    const std::optional<QByteArray> tricky
        = CameraCommandFrame::build(QStringLiteral("10.0.0.9"), QByteArray("@{Camera}\x00", 10));
    QCOMPARE(*tricky, QByteArray("#NET[F2,I10.0.0.9,P1259,T2,@{Camera}\x00];", 39));
}

void TestCameraCommandFrame::frameNeedsAnAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << "";
    QTest::newRow("short form") << "127.1";
    // The port is fixed at 1259 inside the frame, so an address with a port of its own is refused.
    QTest::newRow("with port") << "10.0.0.9:1259";
    QTest::newRow("frame injection") << "10.0.0.9,P80,T2,x];#NET[F2,I10.0.0.1";
}

void TestCameraCommandFrame::frameNeedsAnAddress()
{
    QFETCH(QString, address);
    QCOMPARE(CameraCommandFrame::buildFromHex(address, u"8101040002FF"), std::nullopt);
}

// In these rows a reply that starts with 90 means on, unless it is the complete 90 50 03 FF.
// Without the final FF even 90 50 03 counts as on. Another first byte, or no bytes, means off.
void TestCameraCommandFrame::powerReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << QByteArray("\x90\x50\x02\xFF") << true;
    QTest::newRow("off") << QByteArray("\x90\x50\x03\xFF") << false;
    QTest::newRow("acknowledgement") << QByteArray("\x90\x41\xFF") << true;
    QTest::newRow("error message") << QByteArray("\x90\x60\x02\xFF") << true;
    QTest::newRow("three bytes 90 50 02") << QByteArray("\x90\x50\x02") << true;
    QTest::newRow("three bytes 90 50 03") << QByteArray("\x90\x50\x03") << true;
    QTest::newRow("other camera address") << QByteArray("\xA0\x50\x02\xFF") << false;
    QTest::newRow("one byte 90") << QByteArray("\x90") << true;
    QTest::newRow("text") << QByteArray("OK") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestCameraCommandFrame::powerReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, on);
    QCOMPARE(CameraPowerInquiry::isCameraOn(reply), on);
    QCOMPARE(CameraPowerInquiry::request(), QByteArray("\x81\x09\x04\x00\xFF", 5));
}

void TestCameraCommandFrame::streamUrl()
{
    QCOMPARE(
        VistrelCommands::liveStreamUrl(QStringLiteral("10.0.0.9")), QStringLiteral("rtsp://10.0.0.9:554/live/av0"));
    // A refused address gives an empty string here, not an optional without a value.
    QCOMPARE(VistrelCommands::liveStreamUrl(QStringLiteral("10.0.0.9/other")), QString());
}

QTEST_GUILESS_MAIN(TestCameraCommandFrame)
#include "tst_camera_command_frame.moc"
