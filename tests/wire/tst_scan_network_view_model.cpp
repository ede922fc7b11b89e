/*
 * Sends model probes from ScanNetworkViewModel to a scripted UDP peer on a loopback address and
 * checks what the answer leaves behind: the current audio device, the stored preference, the view
 * model's device list and the printed lines. A test scripts the peer's replies first and starts
 * the probe after, because the peer answers when the probe's datagram arrives. The audio device,
 * the preference and the print sink are shared by the whole process, so init() prepares them
 * before each test and cleanup() lets go of the sink.
 */
#include "support/FakeBaseStationUdp.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/ScanNetworkViewModel.h"
#include "view_models/base_station/BaseStationTimings.h"

#include <QRegularExpression>
#include <QTest>
#include <QUdpSocket>

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.24"));
const QHostAddress strangerAddress(QStringLiteral("127.0.0.25"));
const QByteArray who("#WHO[];");
const QString noResponse = QStringLiteral("No response received within the timeout period");
using Reply = ScriptedUdpPeer::Reply;
using From = ScriptedUdpPeer::Reply::From;

// Nothing stored and an empty string stored are different results here: the "three fields" row
// expects an empty string, the "-" row expects std::nullopt.
std::optional<QString> storedPreference()
{
    return PreferencesStore::instance()->getString(PreferenceKeys::audioDevice);
}
} // namespace

class TestScanNetworkViewModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void probeDatagram();
    void replies_data();
    void replies();
    void repliesFromOtherPortsAndHostsAreIgnored();
    void answerOutlivesTheViewModel();
    void silenceAndANewerProbe();
    void refusedProbes();

private:
    std::unique_ptr<FakeBaseStationUdp> _station;
    QStringList _printed;
};

void TestScanNetworkViewModel::initTestCase()
{
    TestEnvironment::setUpApplication();
}

void TestScanNetworkViewModel::init()
{
    TestEnvironment::resetState();
    PreferencesStore::instance()->remove(PreferenceKeys::audioDevice);
    _printed.clear();
    AppLog::setPrintSink([this](const QString &line) { _printed.append(line); });
    // The old peer must go first. In the assignment alone, listenUdp() would run while the old
    // peer still held the same address.
    _station.reset();
    _station = StationSession::listenUdp(stationAddress, strangerAddress);
    QVERIFY(_station);
}

void TestScanNetworkViewModel::cleanup()
{
    // The sink captures this test object, so it is taken out before anything outside a test can
    // print through it.
    AppLog::setPrintSink(nullptr);
}

void TestScanNetworkViewModel::probeDatagram()
{
    ScanNetworkViewModel probe;
    QVERIFY(probe.scanDeviceModel(stationAddress.toString()));
    QVERIFY(_station->waitForDatagrams(1));
    QCOMPARE(_station->payloads(), QList<QByteArray>{who});
    // The probe sends from the fixed port 7262, not from one the system picks. This is why
    // refusedProbes() can block it by holding that port.
    QCOMPARE(_station->received().first().senderPort, quint16(7262));
}

void TestScanNetworkViewModel::replies_data()
{
    QTest::addColumn<QList<QByteArray>>("datagrams"); // sent 100 ms apart
    QTest::addColumn<QString>("stored"); // "-": nothing stored
    QTest::addColumn<QStringList>("printed");
    const QStringList quiet;
    QTest::newRow("four fields") << QList<QByteArray>{"Torvane\tAB:CD\t2.1\tRQ-2K"} << "RQ-2K" << quiet;
    // The model is the fourth field, trimmed of blanks; fields after it are ignored.
    QTest::newRow("code with blanks") << QList<QByteArray>{"Torvane\tAB:CD\t2.1\t Q-2K \t5\t6"} << "Q-2K" << quiet;
    QTest::newRow("case kept") << QList<QByteArray>{"Torvane\tAB:CD\t2.1\tWv-Olp"} << "Wv-Olp" << quiet;
    // Three fields are enough to store a model, and the model is then empty.
    QTest::newRow("three fields") << QList<QByteArray>{"Torvane\tAB:CD\t2.1"} << "" << quiet;
    // A valid reply without a model ends the probe: a later reply is not heard.
    QTest::newRow("two fields end the probe")
        << QList<QByteArray>{"Torvane-1\tAB:CD:EF", "Torvane\tAB:CD\t2.1\tRQ-2K"} << "-" << quiet;
    // An invalid reply keeps the probe listening.
    QTest::newRow("no tab, then a valid reply") << QList<QByteArray>{"RQ-2K", "Torvane\tAB:CD\t2.1\tRQ-ZORLA"}
                                                << "RQ-ZORLA" << QStringList{"Invalid or corrupted message: RQ-2K"};
    // The length is judged after trimming: " a\tb\tc " shrinks to five characters and is refused
    // although it has three fields. The printed message shows the trimmed text, so the empty
    // datagram leaves only the prefix.
    QTest::newRow("too short, empty, then valid")
        << QList<QByteArray>{" a\tb\tc ", "", "Torvane\tAB:CD\t2.1\tQ-2K"} << "Q-2K"
        << QStringList{"Invalid or corrupted message: a\tb\tc", "Invalid or corrupted message: "};
}

void TestScanNetworkViewModel::replies()
{
    QFETCH(QList<QByteArray>, datagrams);
    QFETCH(QString, stored);
    QFETCH(QStringList, printed);
    QList<Reply> script;
    for (qsizetype i = 0; i < datagrams.size(); ++i)
        script.append(Reply{datagrams[i], int(i * 100)});
    _station->script(who, script);

    ScanNetworkViewModel probe;
    QVERIFY(probe.scanDeviceModel(stationAddress.toString()));
    // Every reply is in by then, and none is read twice.
    QVERIFY(TestTimeouts::expectQuiet(
        int(datagrams.size()) * 100 + 200, [&] { return _printed.size() <= printed.size(); }));
    // With nothing stored, the audio device reads as its default, RQ-410, and the list of devices
    // stays empty.
    if (stored == QLatin1String("-")) {
        QCOMPARE(GetIpAddressFromTextfeild::audioDevice(), QStringLiteral("RQ-410"));
        QCOMPARE(storedPreference(), std::nullopt);
        QVERIFY(probe.devices().isEmpty());
    } else {
        QCOMPARE(GetIpAddressFromTextfeild::audioDevice(), stored);
        QCOMPARE(storedPreference(), std::optional<QString>(stored));
        // A stored model gives exactly one device, even when the model is the empty string.
        QCOMPARE(probe.devices(), QList<DeviceModel>{{stored}});
    }
    QCOMPARE(_printed, printed);
}

void TestScanNetworkViewModel::repliesFromOtherPortsAndHostsAreIgnored()
{
    // Both foreign replies are well formed and sent 150 ms before the genuine one. If either were
    // taken, it would end the probe and its model would be set instead of RQ-2K.
    _station->script(who,
        {Reply{"x\ty\tz\tRQ-410-OTHER-PORT", 0, From::OtherPort},
            Reply{"x\ty\tz\tRQ-410-OTHER-HOST", 0, From::OtherAddress}, Reply{"x\ty\tz\tRQ-2K", 150}});
    ScanNetworkViewModel probe;
    QVERIFY(probe.scanDeviceModel(stationAddress.toString()));
    TRY_COMPARE(GetIpAddressFromTextfeild::audioDevice(), QStringLiteral("RQ-2K"));
    QCOMPARE(probe.devices().size(), 1);
    // Foreign replies are passed over without the "Invalid or corrupted message" line that a bad
    // reply from the station gets.
    QVERIFY(_printed.isEmpty());
}

void TestScanNetworkViewModel::answerOutlivesTheViewModel()
{
    // The 100 ms delay makes sure the view model is destroyed before the answer comes, so the
    // result must not depend on that object.
    _station->script(who, {Reply{"x\ty\tz\tQ-2K", 100}});
    {
        ScanNetworkViewModel probe;
        QVERIFY(probe.scanDeviceModel(stationAddress.toString()));
    }
    TRY_COMPARE(GetIpAddressFromTextfeild::audioDevice(), QStringLiteral("Q-2K"));
    QCOMPARE(storedPreference(), std::optional<QString>(QStringLiteral("Q-2K")));
}

void TestScanNetworkViewModel::silenceAndANewerProbe()
{
    // The first probe is closed by the second, silently; only the second reports its time-out.
    ScanNetworkViewModel first;
    ScanNetworkViewModel second;
    QVERIFY(first.scanDeviceModel(stationAddress.toString()));
    QVERIFY(second.scanDeviceModel(stationAddress.toString()));
    QVERIFY(_station->waitForDatagrams(2));
    // Checks for silence until 200 ms before the time-out, then allows one message, then watches
    // 300 ms more for a second. A report from the first probe as well would make the list two
    // entries long.
    QUIET_VERIFY(_printed.isEmpty(), BaseStationTimings{}.modelProbeTimeoutMs - 200);
    QTRY_COMPARE_WITH_TIMEOUT(_printed, QStringList{noResponse}, 1000);
    QUIET_COMPARE(_printed, QStringList{noResponse}, 300);
    QCOMPARE(GetIpAddressFromTextfeild::audioDevice(), QStringLiteral("RQ-410"));
    QCOMPARE(storedPreference(), std::nullopt);

    // The window closed the socket: a reply now finds nobody listening and changes nothing.
    QUdpSocket late;
    late.writeDatagram("x\ty\tz\tRQ-2K", QHostAddress(QStringLiteral("127.0.0.1")), 7262);
    QUIET_COMPARE(GetIpAddressFromTextfeild::audioDevice(), QStringLiteral("RQ-410"), 100);
}

void TestScanNetworkViewModel::refusedProbes()
{
    ScanNetworkViewModel probe;
    for (const QString &address :
        {QString(), QStringLiteral("127.24"), QStringLiteral("127.0.0.24 "), QStringLiteral("base-station")}) {
        // Each call covers one message and must come before the probe that logs it, hence its
        // place inside the loop. The test also fails if the message does not appear.
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("Model probe not sent")));
        QVERIFY(!probe.scanDeviceModel(address));
    }

    QUIET_VERIFY(_station->received().isEmpty(), 50);

    // Another program holds port 7262 without sharing it.
    _station.reset();
    QUdpSocket holder;
    QVERIFY(holder.bind(stationAddress, 7262, QAbstractSocket::DontShareAddress));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("cannot be bound")));
    QVERIFY(!probe.scanDeviceModel(stationAddress.toString()));
    // The holder sits at the probed address, so a datagram sent to its port despite the failed
    // bind would be waiting here.
    QUIET_VERIFY(!holder.hasPendingDatagrams(), 50);
}

// Sockets and timers need an application object and its event loop, but no GUI.
QTEST_GUILESS_MAIN(TestScanNetworkViewModel)
#include "tst_scan_network_view_model.moc"
