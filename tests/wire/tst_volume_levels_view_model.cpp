/*
 * Checks the exact UDP payloads that VolumeLevelsViewModel sends to a fake base station, and the
 * conditions under which it must stay silent. Data rows name a command as text, the commands()
 * table turns that name into a call, and the fake station records what arrives. The device model,
 * host, campus server and demo mode are static settings shared by all tests, so they have to be
 * set before the view model sends. Silence is proved by sending one known command afterwards and
 * finding that it is the only payload received.
 */
#include "support/FakeBaseStationUdp.h"
#include "support/FakeConnectivity.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "views/welcome/WelcomeController.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>
#include <map>

namespace {
// Two distinct loopback addresses let two fake stations listen at once, so a datagram sent to the
// wrong station shows up at the other one.
const QHostAddress stationAddress(QStringLiteral("127.0.0.20"));
const QHostAddress otherStationAddress(QStringLiteral("127.0.0.21"));
using Command = std::function<void(const VolumeLevelsViewModel &)>;

// Maps a printable name to a call, because test rows can carry a QString but not readily a lambda.
// The level arguments are deliberately mixed: whole numbers, fractions and the top value 30.
// Lookups use at(), so a misspelled name in a row throws instead of silently testing nothing.
const std::map<QString, Command> &commands()
{
    // Built once, on the first call. gatedCommandsSendNothing runs every entry, so a command added
    // here is covered by the gating test at once, while its payload still needs a row in
    // sendsTheExactDatagram_data.
    static const std::map<QString, Command> table{
        {"increaseVolumeLevel", [](const VolumeLevelsViewModel &v) { v.increaseVolumeLevel(); }},
        {"descreseVolumeLevel", [](const VolumeLevelsViewModel &v) { v.descreseVolumeLevel(); }},
        {"toggleMutePreferences", [](const VolumeLevelsViewModel &v) { v.toggleMutePreferences(); }},
        {"master 17", [](const VolumeLevelsViewModel &v) { v.updateVolumeLevelForMaster(17.0); }},
        {"line out 1.5", [](const VolumeLevelsViewModel &v) { v.updateVolumeLevelForOutLine(1.5); }},
        {"audio 1 at 30", [](const VolumeLevelsViewModel &v) { v.updateVolumeLevelForAudio1(30); }},
        {"audio 2 at 0.4", [](const VolumeLevelsViewModel &v) { v.updateVolumeLevelForAudio2(0.4); }},
        {"audio 3 at 15", [](const VolumeLevelsViewModel &v) { v.updateVolumeLevelForAudio3(15); }},
        {"usb at 29", [](const VolumeLevelsViewModel &v) { v.updateVolumeLevelForUSB(29); }},
        {"bluetooth at 5", [](const VolumeLevelsViewModel &v) { v.updateVolumeLevelForBluetooth(5); }},
        {"microphones at 2", [](const VolumeLevelsViewModel &v) { v.updateVolumeLevelForMicrophone(2); }},
        {"saveVolumePreferences", [](const VolumeLevelsViewModel &v) { v.saveVolumePreferences(); }},
        {"restoreVolumePreferences", [](const VolumeLevelsViewModel &v) { v.restoreVolumePreferences(); }},
        {"claruneLowCommand", [](const VolumeLevelsViewModel &v) { v.claruneLowCommand(); }},
        {"claruneOffCommand", [](const VolumeLevelsViewModel &v) { v.claruneOffCommand(); }},
        {"toggleTeacherMicPriority", [](const VolumeLevelsViewModel &v) { v.toggleTeacherMicPriority(); }},
        {"registerMicrophone", [](const VolumeLevelsViewModel &v) { v.registerMicrophone(); }},
        {"startBluetoothPairing", [](const VolumeLevelsViewModel &v) { v.startBluetoothPairing(); }},
        {"startBluetoothReset", [](const VolumeLevelsViewModel &v) { v.startBluetoothReset(); }},
        {"event 12", [](const VolumeLevelsViewModel &v) { v.updateControlPageEvent(12); }},
        {"performIntercom", [](const VolumeLevelsViewModel &v) { v.performIntercom(); }},
        {"performAlert", [](const VolumeLevelsViewModel &v) { v.performAlert(); }},
    };
    return table;
}
} // namespace

// Qt Test runs the private slots by name: initTestCase once, init and cleanup around every data
// row, and a slot ending in _data supplies the rows for the slot without that suffix. Helpers such
// as sendSentinel must stay out of the slots section or they would run as tests.
class TestVolumeLevelsViewModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sendsTheExactDatagram_data();
    void sendsTheExactDatagram();
    void bluetoothResetUsesThreeSockets();
    void gatedCommandsSendNothing_data();
    void gatedCommandsSendNothing();
    void senderKeepsItsBaseStation();
    void badAddressesSendNothing_data();
    void badAddressesSendNothing();

private:
    // A command sent after the gated ones: once it arrives, anything sent before it has arrived too.
    void sendSentinel();

    // Assigned again by each init() and never deleted by this class. Tests change its kinds to
    // simulate a network change.
    FakeConnectivity *_network = nullptr;
    std::unique_ptr<FakeBaseStationUdp> _station;
};

void TestVolumeLevelsViewModel::initTestCase()
{
    TestEnvironment::setUpApplication();
}

// Gives every row a new station, so payloads from an earlier row cannot be counted. A failed
// QVERIFY here makes Qt Test skip the test body, which may therefore use both pointers without
// checking them.
void TestVolumeLevelsViewModel::init()
{
    _network = StationSession::start(stationAddress);
    QVERIFY(_network);
    // A valid campus address is the default, so the intercom and alert commands can build their
    // URLs. Without it, their silence in the gating test could come from the missing address and
    // not from the gate.
    GetIpAddressFromTextfeild::setdravikServerValue(QStringLiteral("10.1.2.3"));
    // Destroys the old station first. Assignment alone would create the new listener while the old
    // one still existed on the same address.
    _station.reset();
    _station = StationSession::listenUdp(stationAddress);
    QVERIFY(_station);
}

// Demo mode is static and would carry over into the next row. Resetting it here also covers a test
// that returned early from a failed check.
void TestVolumeLevelsViewModel::cleanup()
{
    WelcomeController::setIsDemoMode(false);
}

// Lifts both gates before sending. The host must already point at _station, because the temporary
// view model takes the address current at its construction.
void TestVolumeLevelsViewModel::sendSentinel()
{
    WelcomeController::setIsDemoMode(false);
    _network->kinds = {ConnectionKind::Ethernet};
    ConnectionUtil::instance()->checkStatus();
    VolumeLevelsViewModel().saveVolumePreferences();
}

// The level rows fit a 0 to 30 scale turned into a percentage, with the input rounded to a whole
// step first. 17 gives 56.67, so V57. 1.5 becomes 2 and gives 6.67, so L7, where scaling it
// directly would give 5. 0.4 becomes 0, so L0. Spaces inside and after the payloads are part of
// the expected bytes.
void TestVolumeLevelsViewModel::sendsTheExactDatagram_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("volume up") << "increaseVolumeLevel"
                               << "RQ-410" << QByteArray("#AUD1[M0,V+];");
    QTest::newRow("volume down") << "descreseVolumeLevel"
                                 << "RQ-410" << QByteArray("#AUD1[M0,V-];");
    QTest::newRow("mute") << "toggleMutePreferences"
                          << "RQ-410" << QByteArray("#AUD1[M+];");
    QTest::newRow("master 17") << "master 17"
                               << "RQ-410" << QByteArray("#AUD1[M0,V57];");
    QTest::newRow("line out 1.5") << "line out 1.5"
                                  << "RQ-410" << QByteArray("#AOT1[O1,L7];");
    QTest::newRow("audio 1") << "audio 1 at 30"
                             << "RQ-410" << QByteArray("#AIN1[I1,L100];");
    QTest::newRow("audio 2") << "audio 2 at 0.4"
                             << "RQ-410" << QByteArray("#AIN1[I2,L0];");
    QTest::newRow("audio 3") << "audio 3 at 15"
                             << "RQ-410" << QByteArray("#AIN1[I3,L50];");
    QTest::newRow("usb") << "usb at 29"
                         << "RQ-410" << QByteArray("#AIN1[I4,L97];");
    QTest::newRow("bluetooth") << "bluetooth at 5"
                               << "RQ-410" << QByteArray("#AIN1[I5,L17];");
    QTest::newRow("microphones") << "microphones at 2"
                                 << "RQ-410" << QByteArray("#AIN1[I6,L7];");
    QTest::newRow("save") << "saveVolumePreferences"
                          << "RQ-410" << QByteArray("#CFG[U5];");
    QTest::newRow("revert") << "restoreVolumePreferences"
                            << "RQ-410" << QByteArray("#CFG[R5];");
    QTest::newRow("clarune on") << "claruneLowCommand"
                                << "RQ-410" << QByteArray("#OPT1[P1, I1];");
    QTest::newRow("clarune off") << "claruneOffCommand"
                                 << "RQ-410" << QByteArray("#OPT1[P1, I0];");
    QTest::newRow("kestiva") << "toggleTeacherMicPriority"
                             << "RQ-410" << QByteArray("#OPT2[P1, B+];");
    QTest::newRow("register") << "registerMicrophone"
                              << "Q-2K" << QByteArray("#OPT4[P1,B+];");
    // The lower-case model name must select the same OPT5 family that Q-2K uses for its reset,
    // while RQ-410 pairs through GPO1.
    QTest::newRow("pairing rq-2k") << "startBluetoothPairing"
                                   << "rq-2k" << QByteArray("#OPT5[P1,B+]; ");
    QTest::newRow("pairing RQ-410") << "startBluetoothPairing"
                                    << "RQ-410" << QByteArray("#GPO1[\"CLOSE\",D63];");
    QTest::newRow("reset Q-2K") << "startBluetoothReset"
                                << "Q-2K" << QByteArray("#OPT5[P2, B1]; ");
    QTest::newRow("event 12") << "event 12"
                              << "RQ-410" << QByteArray("#EVT12[];");
    QTest::newRow("intercom") << "performIntercom"
                              << "RQ-410" << QByteArray("#HTP[http://10.1.2.3/morvath/dravik/call];");
    QTest::newRow("alert") << "performAlert"
                           << "RQ-410" << QByteArray("#HTP[http://10.1.2.3/morvath/dravik/alert/Send-Help];");
}

void TestVolumeLevelsViewModel::sendsTheExactDatagram()
{
    // The model is set before the view model is created and the command runs. The temporary view
    // model lives until the end of the call statement.
    QFETCH(QString, command);
    QFETCH(QString, model);
    QFETCH(QByteArray, expected);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    commands().at(command)(VolumeLevelsViewModel());
    // Arrival at the station's port 7262 is the destination check.
    QVERIFY(_station->waitForDatagrams(1));
    QCOMPARE(_station->payloads(), QList<QByteArray>{expected});
    // The comparison above has established that exactly one datagram exists, so first() is valid
    // here.
    QVERIFY(_station->received().first().senderPort != 0);
}

// On RQ-410 a reset takes three datagrams, so it does not fit the single-payload table, which
// covers the Q-2K form. The payload order matters too: the #SLP command must arrive between the
// two #GPO1 commands.
void TestVolumeLevelsViewModel::bluetoothResetUsesThreeSockets()
{
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    VolumeLevelsViewModel().startBluetoothReset();
    QVERIFY(_station->waitForDatagrams(3));
    QCOMPARE(
        _station->payloads(), (QList<QByteArray>{"#GPO1[\"CLOSE\",D63];", "#SLP[T10];", "#GPO1[\"CLOSE\",D800];"}));
    // A set drops duplicates, so three datagrams from one shared socket would leave a single port
    // and fail the size check.
    QSet<quint16> ports;
    for (const auto &datagram : _station->received())
        ports.insert(datagram.senderPort);
    QCOMPARE(ports.size(), 3);
}

void TestVolumeLevelsViewModel::gatedCommandsSendNothing_data()
{
    QTest::addColumn<bool>("demo");
    QTest::newRow("demo mode") << true;
    QTest::newRow("network down") << false;
}

void TestVolumeLevelsViewModel::gatedCommandsSendNothing()
{
    QFETCH(bool, demo);
    if (demo) {
        WelcomeController::setIsDemoMode(true);
    } else {
        // The kinds are changed before checkStatus() is called, and the check confirms that the
        // status is down. Otherwise the row could run with the gate open.
        _network->kinds = {ConnectionKind::Other};
        QVERIFY(!ConnectionUtil::instance()->checkStatus());
    }
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    // One sender is used for the whole table, and it is created while the gate is already closed.
    const VolumeLevelsViewModel sender;
    for (const auto &[name, command] : commands())
        command(sender);

    // Nothing was queued either: the network's return sends only the sentinel.
    sendSentinel();
    QVERIFY(_station->waitForDatagrams(1));
    QUIET_COMPARE(_station->payloads(), QList<QByteArray>{"#CFG[U5];"}, 50);
}

// A view model keeps the host it was created with. The one made before the address change still
// reaches the first station, and the one made after it reaches the second.
void TestVolumeLevelsViewModel::senderKeepsItsBaseStation()
{
    // Must be listening before anything is sent, since UDP does not redeliver a datagram that
    // found no receiver.
    FakeBaseStationUdp otherStation(otherStationAddress);
    QVERIFY(otherStation.isListening());
    const VolumeLevelsViewModel before;
    GetIpAddressFromTextfeild::setHostAddess(otherStationAddress.toString());
    before.toggleMutePreferences();
    VolumeLevelsViewModel().increaseVolumeLevel();
    QVERIFY(_station->waitForDatagrams(1));
    QVERIFY(otherStation.waitForDatagrams(1));
    QCOMPARE(before.host(), stationAddress.toString());
    QCOMPARE(_station->payloads(), QList<QByteArray>{"#AUD1[M+];"});
    QCOMPARE(otherStation.payloads(), QList<QByteArray>{"#AUD1[M0,V+];"});
}

void TestVolumeLevelsViewModel::badAddressesSendNothing_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("campus");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("diagnostic");
    QTest::newRow("empty host") << ""
                                << "10.1.2.3"
                                << "toggleMutePreferences"
                                << "not an IPv4 address";
    QTest::newRow("short host") << "127.20"
                                << "10.1.2.3"
                                << "toggleMutePreferences"
                                << "not an IPv4 address";
    QTest::newRow("host with port") << "127.0.0.20:7262"
                                    << "10.1.2.3"
                                    << "master 17"
                                    << "not an IPv4 address";
    QTest::newRow("no campus server") << "127.0.0.20"
                                      << ""
                                      << "performAlert"
                                      << "campus-server address";
    QTest::newRow("campus host name") << "127.0.0.20"
                                      << "dravik.local"
                                      << "performIntercom"
                                      << "campus-server address";
    // The value contains "];", which would end the #HTP command early and begin a #CFG[R5 command
    // in the same payload. The whole address has to be refused, even though it starts like a valid
    // IPv4 address.
    QTest::newRow("campus injection") << "127.0.0.20"
                                      << "1.2.3.4/x];#CFG[R5"
                                      << "performAlert"
                                      << "campus-server address";
}

void TestVolumeLevelsViewModel::badAddressesSendNothing()
{
    QFETCH(QString, host);
    QFETCH(QString, campus);
    QFETCH(QString, command);
    QFETCH(QString, diagnostic);
    GetIpAddressFromTextfeild::setHostAddess(host);
    GetIpAddressFromTextfeild::setdravikServerValue(campus);
    // Registered before the command runs, because Qt Test only matches later messages. It also
    // fails the test if the message never appears, so the refusal must be reported as well as
    // silent. Escaping makes the text match literally, anywhere in the message.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QRegularExpression::escape(diagnostic)));
    commands().at(command)(VolumeLevelsViewModel());

    // Only the host is restored. The campus value stays bad, which does not matter to the save
    // command used as the sentinel.
    GetIpAddressFromTextfeild::setHostAddess(stationAddress.toString());
    sendSentinel();
    QVERIFY(_station->waitForDatagrams(1));
    QUIET_COMPARE(_station->payloads(), QList<QByteArray>{"#CFG[U5];"}, 50);
}

// Runs the tests with a QCoreApplication and no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestVolumeLevelsViewModel)
#include "tst_volume_levels_view_model.moc"
