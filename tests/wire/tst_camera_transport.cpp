/*
 * Runs the camera code against a fake camera on the loopback network and checks what arrives
 * there. Commands travel as UDP frames, the power inquiry as bare bytes with an answer or a
 * time-out, and the reachability check as an HTTP request for the login page. The camera address,
 * demo mode and the camera flags are static and shared by the tests, so init sets up a fresh
 * session and camera for each row. To show that nothing was sent, a test sends one known command
 * afterwards and expects just that one.
 */
#include "network_call/UdpQuery.h"
#include "support/FakeCamera.h"
#include "support/FakeConnectivity.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/UdpQueries.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/VistrelViewModel.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "view_models/base_station/VistrelCommands.h"
#include "views/welcome/WelcomeController.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>

Q_DECLARE_METATYPE(ScriptedHttpPeer::Response)

namespace {
// Two different loopback addresses let a test tell the camera's datagrams from those of another
// host.
const QHostAddress cameraAddress(QStringLiteral("127.0.0.27"));
const QHostAddress strangerAddress(QStringLiteral("127.0.0.28"));
const QByteArray inquiry("\x81\x09\x04\x00\xFF", 5);
const QString noResponse = QStringLiteral("No response received within the timeout period");
using Reply = ScriptedUdpPeer::Reply;

// Maps the names used in the test rows to calls. The demo mode test also loops over the whole
// table, so a command added here is checked there too. The bool returned by sendPresetCommand is
// dropped.
const std::map<QString, std::function<void(const VistrelCommands &)>> &commands()
{
    static const std::map<QString, std::function<void(const VistrelCommands &)>> table{
        {"powerOnCamera", &VistrelCommands::powerOnCamera},
        {"powerOffCamera", &VistrelCommands::powerOffCamera},
        {"setCameraUp", &VistrelCommands::setCameraUp},
        {"setCameraDown", &VistrelCommands::setCameraDown},
        {"setCameraLeft", &VistrelCommands::setCameraLeft},
        {"setCameraRight", &VistrelCommands::setCameraRight},
        {"setCameraUpLeft", &VistrelCommands::setCameraUpLeft},
        {"setCameraUpRight", &VistrelCommands::setCameraUpRight},
        {"setCameraDownLeft", &VistrelCommands::setCameraDownLeft},
        {"setCameraDownRight", &VistrelCommands::setCameraDownRight},
        {"stopCameraMovement", &VistrelCommands::stopCameraMovement},
        {"setCameraZoomIn", &VistrelCommands::setCameraZoomIn},
        {"setCameraZoomOut", &VistrelCommands::setCameraZoomOut},
        {"stopZoomCameraMovement", &VistrelCommands::stopZoomCameraMovement},
        {"home", [](const VistrelCommands &c) { c.sendPresetCommand(QStringLiteral("81010604FF")); }},
        {"preset 7 call", [](const VistrelCommands &c) { c.sendPresetCommand(QStringLiteral("ff01000700070f")); }},
    };
    return table;
}

// The fake camera receives the whole frame, text header included, and not just the command bytes.
// The address in the text has to stay equal to cameraAddress.
QByteArray framed(const QByteArray &command)
{
    return "#NET[F2,I127.0.0.27,P1259,T2," + command + "];";
}
} // namespace

class TestCameraTransport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandFrames_data();
    void commandFrames();
    void commandsAreNotSentInDemoMode();
    void commandsIgnoreTheNetworkFlag();
    void malformedCommandsSendNothing();
    void powerInquiry_data();
    void powerInquiry();
    void inquiryIgnoresOtherHosts();
    void inquiryWithoutAnswer();
    void inquiryWithoutAddress();
    void reachability_data();
    void reachability();
    void reachabilityGates();

private:
    // A stop command from outside demo mode: once it arrives, anything sent before it has too.
    void sendSentinel();

    FakeConnectivity *_network = nullptr;
    std::unique_ptr<FakeCamera> _camera;
    QStringList _printed;
};

void TestCameraTransport::initTestCase()
{
    TestEnvironment::setUpApplication();
}

void TestCameraTransport::init()
{
    _network = StationSession::startOnline();
    QVERIFY(_network);
    GetIpAddressFromTextfeild::setvistrelValue(cameraAddress.toString());
    // The old camera is destroyed first. Otherwise make_unique would build the new one while the
    // old one still held the same address and port.
    _camera.reset();
    _camera = std::make_unique<FakeCamera>(cameraAddress);
    QVERIFY(_camera->isListening());
    QVERIFY(_camera->udp.setOtherAddress(strangerAddress));
    _printed.clear();
    AppLog::setPrintSink([this](const QString &line) { _printed.append(line); });
}

void TestCameraTransport::cleanup()
{
    // An inquiry left unanswered would report its time-out into a later test.
    UdpQueries::cancelAll(*VistrelViewModel::instance());
    AppLog::setPrintSink(nullptr);
    WelcomeController::setIsDemoMode(false);
}

// Callers may have demo mode on or a refused address set, and either would stop this command too,
// so both are put back first.
void TestCameraTransport::sendSentinel()
{
    WelcomeController::setIsDemoMode(false);
    GetIpAddressFromTextfeild::setvistrelValue(cameraAddress.toString());
    VistrelCommands().stopCameraMovement();
}

void TestCameraTransport::commandFrames_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("power on") << "powerOnCamera" << QByteArray::fromHex("8101040002FF");
    QTest::newRow("power off") << "powerOffCamera" << QByteArray::fromHex("8101040003FF");
    // In the movement rows the two bytes before the final FF give the direction. The first is 01
    // for left, 02 for right and 03 for neither, the second 01 for up, 02 for down and 03 for
    // neither, so up-left ends in 01 01 FF.
    QTest::newRow("up") << "setCameraUp" << QByteArray("\x81\x01\x06\x01\x18\x14\x03\x01\xFF", 9);
    QTest::newRow("down") << "setCameraDown" << QByteArray::fromHex("8101060118140302FF");
    QTest::newRow("left") << "setCameraLeft" << QByteArray::fromHex("8101060118140103FF");
    QTest::newRow("right") << "setCameraRight" << QByteArray::fromHex("8101060118140203FF");
    QTest::newRow("up-left") << "setCameraUpLeft" << QByteArray::fromHex("8101060118140101FF");
    QTest::newRow("up-right") << "setCameraUpRight" << QByteArray::fromHex("8101060118140201FF");
    QTest::newRow("down-left") << "setCameraDownLeft" << QByteArray::fromHex("8101060118140102FF");
    QTest::newRow("down-right") << "setCameraDownRight" << QByteArray::fromHex("8101060118140202FF");
    QTest::newRow("stop") << "stopCameraMovement" << QByteArray::fromHex("8101060100000303FF");
    QTest::newRow("zoom in") << "setCameraZoomIn" << QByteArray("\xFF\x01\x00\x20\x00\x00\x21", 7);
    QTest::newRow("zoom out") << "setCameraZoomOut" << QByteArray::fromHex("FF010040000041");
    QTest::newRow("zoom stop") << "stopZoomCameraMovement" << QByteArray::fromHex("8101040700FF");
    QTest::newRow("home") << "home" << QByteArray::fromHex("81010604FF");
    QTest::newRow("preset call, lower case") << "preset 7 call" << QByteArray::fromHex("FF01000700070F");
}

void TestCameraTransport::commandFrames()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, bytes);
    commands().at(command)(VistrelCommands());
    // Arrival at the camera's port 1259 is the destination check.
    QVERIFY(_camera->udp.waitForDatagrams(1));
    QCOMPARE(_camera->udp.payloads(), QList<QByteArray>{framed(bytes)});
    // 29 bytes of text header, 9 command bytes and 2 closing bytes make 40; the address takes up
    // 10 of them.
    if (command == QLatin1String("setCameraUp"))
        QCOMPARE(_camera->udp.payloads().first().size(), 40);
}

void TestCameraTransport::commandsAreNotSentInDemoMode()
{
    WelcomeController::setIsDemoMode(true);
    for (const auto &[name, command] : commands())
        command(VistrelCommands());
    VolumeLevelsViewModel().sendCameraCommand("#NET[F2,I127.0.0.27,P1259,T2,x];");
    sendSentinel();
    QVERIFY(_camera->udp.waitForDatagrams(1));
    // The stop command is itself in the table, so its bytes alone would prove little; what counts
    // is that the list holds one datagram and not more.
    QUIET_COMPARE(_camera->udp.payloads(), QList<QByteArray>{framed(QByteArray::fromHex("8101060100000303FF"))}, 50);
}

void TestCameraTransport::commandsIgnoreTheNetworkFlag()
{
    _network->kinds = {};
    QVERIFY(!ConnectionUtil::instance()->checkStatus());
    VistrelCommands().setCameraLeft();
    VolumeLevelsViewModel().checkCameraStatus();
    QVERIFY(_camera->udp.waitForDatagrams(2));
    // The command arrives inside its frame, the inquiry as its five bare bytes.
    QCOMPARE(_camera->udp.payloads(), (QList<QByteArray>{framed(QByteArray::fromHex("8101060118140103FF")), inquiry}));
}

// Each ignoreMessage has to come before the call that logs the text, and the test fails if the
// text does not appear. So these lines are checks as well.
void TestCameraTransport::malformedCommandsSendNothing()
{
    const VistrelCommands camera;
    QTest::ignoreMessage(QtInfoMsg, "Camera command not sent: it is not made of hexadecimal pairs");
    QVERIFY(!camera.sendPresetCommand(QStringLiteral("8101060")));
    QTest::ignoreMessage(QtInfoMsg, "Camera command not sent: it is not made of hexadecimal pairs");
    QVERIFY(!camera.sendPresetCommand(QStringLiteral("-1FF")));
    GetIpAddressFromTextfeild::setvistrelValue(QStringLiteral("127.0.0.27:1259"));
    QTest::ignoreMessage(QtInfoMsg, "Camera command not sent: the camera address is not an IPv4 address");
    camera.setCameraUp();
    sendSentinel();
    QVERIFY(_camera->udp.waitForDatagrams(1));
    QUIET_COMPARE(_camera->udp.payloads().size(), 1, 50);
}

// The flag starts at the opposite of the expected value in each row, so the change signal that the
// test waits for belongs to a real change and the final check cannot pass on the old value.
void TestCameraTransport::powerInquiry_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << QByteArray("\x90\x50\x02\xFF") << false << true;
    QTest::newRow("off") << QByteArray("\x90\x50\x03\xFF") << true << false;
    QTest::newRow("acknowledgement") << QByteArray("\x90\x41\xFF") << false << true;
    // A datagram without bytes still counts as an answer and means off, while no datagram at all
    // leaves the flag alone, as inquiryWithoutAnswer shows.
    QTest::newRow("empty datagram") << QByteArray() << true << false;
    // 65507 bytes is the largest UDP payload over IPv4: 65535 less 20 for the IP header and 8 for
    // the UDP header.
    QTest::newRow("garbage") << QByteArray(65507, 'x') << true << false;
}

void TestCameraTransport::powerInquiry()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, before);
    QFETCH(bool, on);
    VistrelViewModel::setIsCameraOnOff(before);
    _camera->setInquiryReplies({Reply{reply}});
    // Demo mode does not stop the inquiry.
    WelcomeController::setIsDemoMode(true);
    QSignalSpy changed(VistrelViewModel::instance(), &VistrelViewModel::isCameraOnOffChanged);
    VolumeLevelsViewModel().checkCameraStatus();
    QVERIFY(changed.wait(TestTimeouts::scaled(2000)));
    QCOMPARE(VistrelViewModel::isCameraOnOff(), on);
    QCOMPARE(_camera->udp.payloads(), QList<QByteArray>{inquiry});
    QVERIFY(_printed.isEmpty());
}

void TestCameraTransport::inquiryIgnoresOtherHosts()
{
    VistrelViewModel::setIsCameraOnOff(true);
    // The stranger answers "off" at once, the camera "off" after 200 ms and "on" after 300 ms. Had
    // the stranger counted, the change would come too early; had the last answer counted, the flag
    // would end up on.
    _camera->setInquiryReplies({Reply{"\x90\x50\x03\xFF", 0, Reply::From::OtherAddress}, Reply{"\x90\x50\x03\xFF", 200},
        Reply{"\x90\x50\x02\xFF", 300}});
    QElapsedTimer clock;
    qint64 changedAt = -1;
    int changes = 0;
    connect(VistrelViewModel::instance(), &VistrelViewModel::isCameraOnOffChanged, this, [&] {
        ++changes;
        changedAt = clock.elapsed();
    });
    clock.start();
    VolumeLevelsViewModel().checkCameraStatus();
    QVERIFY(TestTimeouts::expectQuiet(600, [&] { return changes <= 1; }));
    // The slot refers to local variables, so it must be disconnected before they go out of scope.
    disconnect(VistrelViewModel::instance(), nullptr, this, nullptr);
    // The stranger's "off" came first and was ignored; the camera's first answer counts, its
    // second is not heard.
    QCOMPARE(changes, 1);
    // 150 rather than 200 leaves room for timer inaccuracy and is still far from an answer sent at
    // once.
    QVERIFY2(changedAt >= 150, qPrintable(QString::number(changedAt)));
    QCOMPARE(VistrelViewModel::isCameraOnOff(), false);
}

void TestCameraTransport::inquiryWithoutAnswer()
{
    VistrelViewModel::setIsCameraOnOff(true);
    QElapsedTimer clock;
    clock.start();
    VolumeLevelsViewModel().checkCameraStatus();
    // The two limits, 9900 and 11000 ms, bracket a time-out of about ten seconds.
    TRY_COMPARE_WITHIN(_printed, QStringList{noResponse}, 11000);
    QVERIFY(clock.elapsed() >= 9900);
    QVERIFY(VistrelViewModel::isCameraOnOff());
}

void TestCameraTransport::inquiryWithoutAddress()
{
    for (const QString &address : {QString(), QStringLiteral("127.27"), QStringLiteral("camera")}) {
        // The list is compared as a whole, so the line from the previous address has to go first.
        _printed.clear();
        GetIpAddressFromTextfeild::setvistrelValue(address);
        QTest::ignoreMessage(QtInfoMsg, "Camera power inquiry not sent: the camera address is not an IPv4 address");
        VolumeLevelsViewModel().checkCameraStatus();
        QCOMPARE(_printed, QStringList{"Error in checkCameraStatus: the camera address is not an IPv4 address"});
    }
    QUIET_VERIFY(_camera->udp.received().isEmpty(), 50);
}

void TestCameraTransport::reachability_data()
{
    QTest::addColumn<ScriptedHttpPeer::Response>("login");
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("slow");
    QTest::newRow("200") << ScriptedHttpPeer::Response{200, "<login/>", "text/xml", {}, 0, false} << true << false;
    QTest::newRow("404") << ScriptedHttpPeer::Response{404, {}, "text/xml", {}, 0, false} << false << false;
    QTest::newRow("redirect") << ScriptedHttpPeer::Response{301, {}, "text/xml", {{"Location", "/"}}, 0, false} << false
                              << false;
    QTest::newRow("too slow") << ScriptedHttpPeer::Response{200, {}, "text/xml", {},
        BaseStationTimings{}.cameraLoginTimeoutMs + 1000, false}
                              << false << true;
    // Status 200 is not enough: the body does not complete, so the camera counts as unavailable
    // once the time limit has passed.
    QTest::newRow("stalled body") << ScriptedHttpPeer::Response{200, "<login/>", "text/xml", {}, 0, true} << false
                                  << true;
}

void TestCameraTransport::reachability()
{
    QFETCH(ScriptedHttpPeer::Response, login);
    QFETCH(bool, available);
    QFETCH(bool, slow);
    _camera->setLogin(login);
    // Starting from available shows that the fetch clears the flag at once, before the answer is
    // in.
    VistrelViewModel::setIsVistrelAvailable(true);
    std::optional<bool> result;
    QElapsedTimer clock;
    clock.start();
    VistrelViewModel::fetchVistrelStatus(this, [&result](bool value) { result = value; });
    QVERIFY(!VistrelViewModel::isVistrelAvailable());
    QVERIFY(VistrelViewModel::isCameraFetching());
    TRY_VERIFY_WITHIN(result.has_value(), 5000);
    QCOMPARE(*result, available);
    QCOMPARE(VistrelViewModel::isVistrelAvailable(), available);
    QVERIFY(!VistrelViewModel::isCameraFetching());
    if (slow) {
        const int deadlineMs = BaseStationTimings{}.cameraLoginTimeoutMs;
        // The upper bound matters for the late answer, which comes 1000 ms after the limit: the
        // result must come from the time limit itself.
        QVERIFY2(clock.elapsed() >= deadlineMs - 100 && clock.elapsed() < deadlineMs + 1000,
            qPrintable(QString::number(clock.elapsed())));
    }
    // One request means that the redirect is not followed and that a failed check is not repeated.
    QCOMPARE(_camera->http.requests().size(), 1);
    QCOMPARE(_camera->http.requests().first().method, QByteArray("GET"));
    QCOMPARE(_camera->http.requests().first().path, QStringLiteral("/xml/login.xml"));
}

void TestCameraTransport::reachabilityGates()
{
    // The camera would answer 200, so a false below comes from the checks made before a request is
    // sent.
    _camera->setLogin({200, "<login/>", "text/xml", {}, 0, false});

    // Demo mode asks nothing and leaves the fetching flag alone.
    WelcomeController::setIsDemoMode(true);
    VistrelViewModel::setIsCameraFetching(false);
    std::optional<bool> result;
    VistrelViewModel::fetchVistrelStatus(this, [&result](bool value) { result = value; });
    TRY_VERIFY(result.has_value());
    QVERIFY(!*result);
    QVERIFY(!VistrelViewModel::isCameraFetching());
    WelcomeController::setIsDemoMode(false);

    for (const QString &address : {QString(), QStringLiteral("127.0.0.27:80")}) {
        result.reset();
        GetIpAddressFromTextfeild::setvistrelValue(address);
        VistrelViewModel::fetchVistrelStatus(this, [&result](bool value) { result = value; });
        TRY_VERIFY(result.has_value());
        QVERIFY(!*result);
        QVERIFY(!VistrelViewModel::isCameraFetching());
    }
    // This count has to be taken here, because the last part of the test does send a request.
    QCOMPARE(_camera->http.requests().size(), 0);

    // The flags settle even when the page that asked is gone.
    GetIpAddressFromTextfeild::setvistrelValue(cameraAddress.toString());
    bool called = false;
    auto page = std::make_unique<QObject>();
    VistrelViewModel::fetchVistrelStatus(page.get(), [&called](bool) { called = true; });
    // The page is destroyed before the event loop runs again, so the answer finds the requester
    // gone. The callback is then skipped, while the two flags are still updated.
    page.reset();
    TRY_VERIFY(!VistrelViewModel::isCameraFetching());
    QVERIFY(VistrelViewModel::isVistrelAvailable());
    QVERIFY(!called);
}

QTEST_GUILESS_MAIN(TestCameraTransport)
#include "tst_camera_transport.moc"
