/*
 * Checks when a process-wide connection monitor calls the network up and how often it runs its
 * recovery callback. Each test starts from a reset monitor and a fake network source: assigning
 * the fake's kinds changes the network silently, while change() also sends a notification. The
 * callback only counts, so tests read that count beside the online state. Waits are built from
 * UtilitiesTimings, just longer than the search interval or the notification delay under test.
 */
#include "support/FakeConnectivity.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/UtilitiesTimings.h"

#include <QSignalSpy>
#include <QtTest>

class TestConnectionUtil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    // Qt Test runs this before each test function and each data row, so no count or subscription
    // carries over.
    void init()
    {
        ConnectionUtil::resetForTesting();
        _network = TestEnvironment::installFakeConnectivity();
        _recoveries = 0;
        // Set before a test calls initialise(), because a start with the network up recovers at
        // once.
        ConnectionUtil::instance()->setRecovery([this] { ++_recoveries; });
    }

    void kinds_data()
    {
        QTest::addColumn<QList<ConnectionKind>>("kinds");
        QTest::addColumn<bool>("online");
        QTest::newRow("wifi") << QList<ConnectionKind>{ConnectionKind::Wifi} << true;
        QTest::newRow("ethernet") << QList<ConnectionKind>{ConnectionKind::Ethernet} << true;
        QTest::newRow("mobile") << QList<ConnectionKind>{ConnectionKind::Mobile} << true;
        QTest::newRow("vpn") << QList<ConnectionKind>{ConnectionKind::Vpn} << true;
        QTest::newRow("bluetooth") << QList<ConnectionKind>{ConnectionKind::Bluetooth} << true;
        // Other alone is offline, yet the last row shows that it does not cancel a Wifi beside it.
        QTest::newRow("other only") << QList<ConnectionKind>{ConnectionKind::Other} << false;
        QTest::newRow("none") << QList<ConnectionKind>{ConnectionKind::None} << false;
        QTest::newRow("nothing") << QList<ConnectionKind>{} << false;
        QTest::newRow("other and wifi") << QList<ConnectionKind>{ConnectionKind::Other, ConnectionKind::Wifi} << true;
    }

    void kinds()
    {
        QFETCH(QList<ConnectionKind>, kinds);
        QFETCH(bool, online);
        QCOMPARE(ConnectionUtil::countsAsOnline(kinds), online);
    }

    void startWithTheNetworkUpRecoversOnceAndStopsPolling()
    {
        ConnectionUtil::instance()->initialise();
        QVERIFY(ConnectionUtil::hasInternetConnection());
        QCOMPARE(_recoveries, 1);
        // One search interval plus 200 ms: a poll still running would tick within it and could
        // raise the count to 2.
        QUIET_COMPARE(_recoveries, 1, UtilitiesTimings{}.networkSearchMs + 200);
    }

    void startWithoutNetworkPollsUntilItComes()
    {
        // Assigned before initialise(), so the start itself finds no network.
        _network->kinds = {ConnectionKind::None};
        ConnectionUtil::instance()->initialise();
        QVERIFY(!ConnectionUtil::hasInternetConnection());
        QUIET_COMPARE(_recoveries, 0, UtilitiesTimings{}.networkSearchMs + 100);
        _network->kinds = {ConnectionKind::Wifi}; // up, but no notification: the 1 s check finds it
        QTRY_VERIFY_WITH_TIMEOUT(ConnectionUtil::hasInternetConnection(), UtilitiesTimings{}.networkSearchMs + 500);
        QCOMPARE(_recoveries, 1);
    }

    void unplugAndReplugRunsTheRecoveryAgain()
    {
        ConnectionUtil::instance()->initialise();
        QSignalSpy changes(ConnectionUtil::instance(), &ConnectionUtil::onlineChanged);
        _network->change({ConnectionKind::None});
        QVERIFY(ConnectionUtil::hasInternetConnection()); // handled 500 ms later
        TRY_VERIFY(!ConnectionUtil::hasInternetConnection());
        _network->change({ConnectionKind::Ethernet});
        TRY_VERIFY(ConnectionUtil::hasInternetConnection());
        // One recovery from the start and one from the replug.
        QCOMPARE(_recoveries, 2);
    }

    void aNotifiedReturnRecoversOnce()
    {
        _network->kinds = {ConnectionKind::None};
        ConnectionUtil::instance()->initialise();
        // Uses up the first notification, which is handled without a drop, so the Ethernet one
        // below is the second.
        _network->change({ConnectionKind::None});
        // The first notification is handled, and nothing recovers while the network is down.
        QUIET_COMPARE(_recoveries, 0, UtilitiesTimings{}.networkChangeDelayMs + 100);
        // Both the search tick and the delayed notification can notice this return; together they
        // may recover only once.
        _network->change({ConnectionKind::Ethernet});
        // Long enough for a search tick to come before the notification is handled, and after.
        QVERIFY(TestTimeouts::expectQuiet(
            UtilitiesTimings{}.networkSearchMs + UtilitiesTimings{}.networkChangeDelayMs + 100,
            [&] { return _recoveries <= 1; }));
        QVERIFY(ConnectionUtil::hasInternetConnection());
        QCOMPARE(_recoveries, 1);
    }

    void switchingNetworksCountsAsAReturn()
    {
        ConnectionUtil::instance()->initialise();
        _network->change({ConnectionKind::Wifi}); // first notification: no drop
        QUIET_COMPARE(_recoveries, 1, UtilitiesTimings{}.networkChangeDelayMs + 100);
        // Created after the first notification has been handled, so it counts only the switch's
        // signals.
        QSignalSpy changes(ConnectionUtil::instance(), &ConnectionUtil::onlineChanged);
        // The network is up before and after, yet the switch is handled as a drop and a return:
        // recoveries go from 1 to 2.
        _network->change({ConnectionKind::Ethernet});
        TRY_COMPARE(_recoveries, 2);
        QCOMPARE(changes.size(), 2); // false, then true again
        QVERIFY(ConnectionUtil::hasInternetConnection());
    }

    void laterInitialiseCallsDoNotSubscribeAgain()
    {
        ConnectionUtil::instance()->initialise();
        ConnectionUtil::instance()->initialise();
        ConnectionUtil::instance()->initialise();
        // A second handler would make one network change be handled twice.
        QCOMPARE(_network->handlers.size(), 1);
    }

private:
    FakeConnectivity *_network = nullptr;
    int _recoveries = 0;
};

QTEST_GUILESS_MAIN(TestConnectionUtil)
#include "tst_connection_util.moc"
