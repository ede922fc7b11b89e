/*
 * Runs the speech feature queries against a fake base station that listens for UDP on a loopback
 * address. A test scripts the station's answers, starts the queries, and then watches the ready
 * flags, the on/off states and the datagrams received. The cases cover how replies are read, which
 * conditions stop a query from being sent, and what happens when only a foreign address answers.
 * Session and station are set up anew for each data row, while the shortened time-outs and the log
 * capture are installed once.
 */
#include "support/FakeBaseStationUdp.h"
#include "support/FakeConnectivity.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/TestTimings.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/SpeechFeatureQueries.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "views/home/HomescreenTimings.h"
#include "views/welcome/WelcomeController.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.172"));
const QHostAddress strangerAddress(QStringLiteral("127.0.0.173"));
// These are the exact request payloads. They serve both as keys for scripting the station's
// replies and as the expected datagrams.
const QByteArray clarune("#OPT1[P1];");
const QByteArray kestiva("#OPT2[P1];");
} // namespace

class TestSpeechFeatureQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Qt Test calls this after each data row, so the station is released before init() creates the
    // next one.
    void cleanup() { _station.reset(); }

    void replies_data();
    void replies();
    void gates_data();
    void gates();
    void strangerIsIgnoredAndTimeoutFreesTheQuery();

private:
    // Held as a plain pointer and not deleted by this class, unlike the station, which it owns.
    FakeConnectivity *_network = nullptr;
    std::unique_ptr<FakeBaseStationUdp> _station;
    QStringList _printed;
};

void TestSpeechFeatureQueries::initTestCase()
{
    TestEnvironment::setUpApplication();
    HomescreenTimings timings;
    // Both time-outs are cut to 150 ms so that the test waiting for them to expire ends quickly,
    // while local replies still have time to arrive.
    timings.levelQueryTimeoutMs = 150;
    HomescreenTimings::setForTesting(timings);
    TestTimings::set(&BaseStationTimings::speechQueryTimeoutMs, 150);
    AppLog::setPrintSink([this](const QString &line) { _printed.append(line); });
}

void TestSpeechFeatureQueries::init()
{
    _network = StationSession::start(stationAddress, QStringLiteral("RQ-2K"));
    QVERIFY(_network);
    _station = StationSession::listenUdp(stationAddress, strangerAddress);
    QVERIFY(_station);
    // Cleared last, so lines printed while the session starts do not count towards a test's log
    // check.
    _printed.clear();
}

void TestSpeechFeatureQueries::replies_data()
{
    QTest::addColumn<QByteArray>("claruneReply");
    QTest::addColumn<QByteArray>("kestivaReply");
    QTest::addColumn<bool>("claruneOn");
    QTest::addColumn<bool>("kestivaOn");

    // The two features read their number differently: for Clarune 2 and 3 mean on, while for
    // Kestiva 1 means on and 2 means off.
    QTest::newRow("both on") << QByteArray("OPT1 P1 2") << QByteArray("OPT2 P1 1") << true << true;
    QTest::newRow("both off") << QByteArray("OPT1 P1 0") << QByteArray("OPT2 P1 2") << false << false;
    QTest::newRow("clarune high") << QByteArray("OPT1 P1 3") << QByteArray("OPT2 P1 0") << true << false;
    // A new query object starts with both states off, so a kept state shows up as false in this
    // row and the next.
    QTest::newRow("errors keep the state") << QByteArray("<Command FAILED>") << QByteArray("") << false << false;
    QTest::newRow("unreadable keeps the state") << QByteArray("OPT1 P1 x") << QByteArray("\xc3\x28") << false << false;
}

void TestSpeechFeatureQueries::replies()
{
    QFETCH(QByteArray, claruneReply);
    QFETCH(QByteArray, kestivaReply);
    QFETCH(bool, claruneOn);
    QFETCH(bool, kestivaOn);

    // Scripted before the queries start, so that the answers are in place when the requests
    // arrive.
    _station->script(clarune, {{claruneReply}});
    _station->script(kestiva, {{kestivaReply}});
    SpeechFeatureQueries queries;
    queries.getClarune();
    // Only the Clarune query reports itself busy while waiting.
    QVERIFY(!queries.claruneQueryReady());
    queries.getTeacherMicPriority();
    // Another Kestiva query may start while the first one waits.
    QVERIFY(queries.priorityQueryReady());
    QVERIFY(_station->waitForDatagrams(2));
    // Both requests go out exactly once and in call order.
    QCOMPARE(_station->payloads(), (QList<QByteArray>{clarune, kestiva}));
    TRY_VERIFY(queries.claruneQueryReady());
    TRY_COMPARE(queries.isClaruneOn(), claruneOn);
    TRY_COMPARE(queries.isKestivaOn(), kestivaOn);
    // An expected false already matches before any reply has been handled, so the checks above
    // could pass too early. This one keeps watching to catch a late change.
    QUIET_COMPARE(queries.isClaruneOn(), claruneOn, 50);
    QCOMPARE(queries.isKestivaOn(), kestivaOn);
}

void TestSpeechFeatureQueries::gates_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("host");

    // Each row breaks one condition and leaves the others as in a working session, so a silent
    // station can be put down to that condition.
    QTest::newRow("demo mode") << true << true << "RQ-2K" << stationAddress.toString();
    QTest::newRow("offline") << false << false << "RQ-2K" << stationAddress.toString();
    QTest::newRow("model without options") << false << true << "RQ-ZORLA" << stationAddress.toString();
    QTest::newRow("other model") << false << true << "WV-OLP" << stationAddress.toString();
    QTest::newRow("address not a literal") << false << true << "q-2k"
                                           << "127.1";
}

void TestSpeechFeatureQueries::gates()
{
    QFETCH(bool, demo);
    QFETCH(bool, online);
    QFETCH(QString, model);
    QFETCH(QString, host);

    WelcomeController::setIsDemoMode(demo);
    if (!online) {
        _network->kinds = {};
        // The check follows the change to the network kinds, so that the offline state is picked
        // up before the queries start.
        ConnectionUtil::instance()->checkStatus();
    }
    GetIpAddressFromTextfeild::setAudioDevice(model);
    GetIpAddressFromTextfeild::setHostAddess(host);
    SpeechFeatureQueries queries;
    queries.getClarune();
    queries.getTeacherMicPriority();
    // A query stopped by a gate must not leave the busy state behind.
    QVERIFY(queries.priorityQueryReady());
    QUIET_VERIFY(_station->received().isEmpty(), 100);
    // The flag is static and outlives this row, so it is put back for the tests that follow.
    WelcomeController::setIsDemoMode(false);
}

void TestSpeechFeatureQueries::strangerIsIgnoredAndTimeoutFreesTheQuery()
{
    // Both answers are valid and would switch the features on if they came from the station
    // itself. Only their sender is wrong, so any state change would mean that the sender had not
    // been checked.
    _station->script(clarune, {{"OPT1 P1 2", 0, ScriptedUdpPeer::Reply::From::OtherAddress}});
    _station->script(kestiva, {{"OPT2 P1 1", 0, ScriptedUdpPeer::Reply::From::OtherAddress}});
    // QPointer becomes null when the object is destroyed, which lets the test observe the
    // self-deletion.
    QPointer<SpeechFeatureQueries> queries = new SpeechFeatureQueries;
    QSignalSpy claruneOn(queries.data(), &SpeechFeatureQueries::isClaruneOnChanged);
    QSignalSpy kestivaOn(queries.data(), &SpeechFeatureQueries::isKestivaOnChanged);
    queries->getClarune();
    queries->getTeacherMicPriority();
    queries->deleteWhenIdle();
    // Still alive at this point: deleteWhenIdle() must wait for the two pending queries.
    QVERIFY(queries);
    // A throw-away instance goes once its queries have ended, here by their time-outs.
    TRY_VERIFY(!queries);
    // The spies are separate objects, so their counts can still be read after the sender has gone.
    QCOMPARE(claruneOn.size(), 0);
    QCOMPARE(kestivaOn.size(), 0);
    QCOMPARE(_printed.count(QStringLiteral("No response received within the timeout period in teacherMicPriority")), 1);
}

QTEST_MAIN(TestSpeechFeatureQueries)
#include "tst_speech_feature_queries.moc"
