/*
 * Exercises the home screen's controller without its page, against fake UDP and HTTP peers on
 * loopback addresses. A level query either brings an answer, which updates volume and mute and
 * arms a watchdog, or ends in a time-out that marks the station unreachable; polls, the campus
 * server check, the faceplate read and the volume bar all follow from that. Controllers built on
 * the stack do nothing until called, while those made through the registry or a route run their
 * start steps. The tests use shortened periods, and their waits are computed from these, so a
 * change to one period can affect several tests.
 */
#include "main/NetworkRecovery.h"
#include "network_call/UdpQuery.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/FakeBaseStationHttp.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeCampusServer.h"
#include "support/FakeConnectivity.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/UdpQueries.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/CorvelStore.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/session/DemoVolumeStore.h"
#include "views/home/HomescreenController.h"
#include "views/home/HomescreenTimings.h"
#include "views/welcome/WelcomeController.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
// Addresses of the loopback network let one machine play two hosts.
const QHostAddress stationAddress(QStringLiteral("127.0.0.170"));
// Another host on the network, which must never be taken for the base station.
const QHostAddress strangerAddress(QStringLiteral("127.0.0.171"));
const QByteArray query("#AUD1[];");
const QByteArray campusUp("<?xml version=\"1.0\"?><morvath><status>running</status></morvath>");

// The periods depend on each other. A poll every 300 ms plus at most 150 ms for its answer makes
// 450 ms, which must stay below staleMs, or the watchdog would fire between two answered polls.
// The 30 ms debounce and the bar's 120 ms are short enough to be waited out several times in one
// test.
HomescreenTimings shortTimings()
{
    HomescreenTimings t;
    t.levelPollMs = 300;
    t.levelQueryTimeoutMs = 150;
    t.staleMs = 500;
    t.unreachableDebounceMs = 30;
    t.campusPollMs = 700;
    t.volumeOverlayMs = 120;
    t.labelResetMs = 250;
    t.startDelayMs = 10;
    t.muteQueryDelayMs = 5;
    t.statusLightTimeoutMs = 200;
    t.screenSaverMinuteMs = 100;
    return t;
}

// Payloads are compared whole, so a query is not counted when it is merely part of a longer
// datagram.
qsizetype count(const QList<QByteArray> &payloads, const QByteArray &payload)
{
    return std::count(payloads.cbegin(), payloads.cend(), payload);
}
} // namespace

class TestHomescreenController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void productTimings();
    void levelReply_data();
    void levelReply();
    void pollAsksLevelAndSpeechFeatures();
    void unansweredQueryMarksUnreachable();
    void failedRepliesTripTheWatchdog();
    void watchdogKeepsTheProductPeriod();
    void onlyTheNewestQueryTimesOut();
    void overlayStaysUntilTheAnswer();
    void reachableAgainReadsTheFaceplate();
    void campusPollOnlyWhileReachable();
    void campusCall_data();
    void campusCall();
    void campusCallThatDidNotLeave();
    void demoMode();
    void demoVolumeSteps_data();
    void demoVolumeSteps();
    void removedControllerFallsSilent();
    void navigationStopsPollsButNotTheQueryInFlight();
    void answerUnderAnotherPageArmsNoWatchdog();
    void networkReturnAsksTheLevelWhereShown_data();
    void networkReturnAsksTheLevelWhereShown();
    void statusLightPage_data();
    void statusLightPage();
    void statusLightCheck_data();
    void statusLightCheck();
    void campusButtonsPresence_data();
    void campusButtonsPresence();
    void screenSaverInterval_data();
    void screenSaverInterval();
    void screenSaverOpensTheClockOverItsPage();

private:
    // Opens the named route as the only one; its id.
    static int openOnly(const QString &route);

    FakeConnectivity *_network = nullptr;
    std::unique_ptr<FakeBaseStationUdp> _station;
    // Log lines collected by the sink since the start of the current test. They tell a time-out
    // apart from the watchdog, since both end in the same flag.
    QStringList _printed;
};

void TestHomescreenController::initTestCase()
{
    TestEnvironment::setUpApplication();
    HomescreenTimings::setForTesting(shortTimings());
    // The sink holds a pointer to this object, so the object must exist as long as anything may be
    // logged.
    AppLog::setPrintSink([this](const QString &line) { _printed.append(line); });
}

void TestHomescreenController::init()
{
    _network = StationSession::startOnline();
    QVERIFY(_network);
    DemoVolumeStore::resetForTesting();
    GetIpAddressFromTextfeild::setHostAddess(stationAddress.toString());
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    // The second address is the one from which the fake can reply in the station's place.
    _station = StationSession::listenUdp(stationAddress, strangerAddress);
    QVERIFY(_station);
    _printed.clear();
}

void TestHomescreenController::cleanup()
{
    _station.reset();
    WelcomeController::setIsDemoMode(false);
}

// The id is taken from the first argument of the router's signal, which therefore has to be
// emitted during the call. The result is 0 when no signal came. Routes that need a controller have
// theirs registered once this returns.
int TestHomescreenController::openOnly(const QString &route)
{
    QSignalSpy opened(Router::instance(), &Router::replaceAllRequested);
    Router::instance()->offAllNamed(route);
    return opened.isEmpty() ? 0 : opened.first().first().toInt();
}

void TestHomescreenController::productTimings()
{
    // Built fresh, because the values in effect are the shortened ones set in initTestCase. A
    // change to a product period has to be made here too.
    const HomescreenTimings product;
    QCOMPARE(product.levelPollMs, 5000);
    QCOMPARE(product.levelQueryTimeoutMs, 3000);
    QCOMPARE(product.staleMs, 6500);
    QCOMPARE(product.unreachableDebounceMs, 300);
    QCOMPARE(product.campusPollMs, 15000);
    QCOMPARE(product.volumeOverlayMs, 2000);
    QCOMPARE(product.labelResetMs, 5000);
    QCOMPARE(product.screenSaverMinuteMs, 60'000);
}

void TestHomescreenController::levelReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("muted");

    // Before each row the base station answered with level 20, not muted.
    QTest::newRow("muted at 57 %") << QByteArray("AUD1 1 57") << 17 << true;
    QTest::newRow("full") << QByteArray("AUD1 0 100") << 30 << false;
    QTest::newRow("silent, padded") << QByteArray("  AUD1 0 0\r\n") << 0 << false;
    // The mute flag alone would be readable here, but a reply is taken as a whole or not at all,
    // so the state stays unmuted.
    QTest::newRow("level unreadable keeps both") << QByteArray("AUD1 1 loud") << 20 << false;
    QTest::newRow("error reply keeps both") << QByteArray("<Command FAILED>") << 20 << false;
    QTest::newRow("empty reply keeps both") << QByteArray() << 20 << false;
    QTest::newRow("non-ASCII level keeps both") << QByteArray("AUD1 1 \xff\xfe") << 20 << false;
}

void TestHomescreenController::levelReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, level);
    QFETCH(bool, muted);

    HomescreenController controller;
    // 67 percent is 20.1 of 30 and gives level 20, a start value that differs from the level in
    // each readable row.
    _station->script(query, {{"AUD1 0 67"}});
    controller.getMasterVolumeData();
    TRY_COMPARE(controller.masterVolume(), 20);

    _station->script(query, {{reply}});
    controller.getMasterVolumeData();
    // The count includes the first query, as the record is not cleared in between.
    QVERIFY(_station->waitForDatagrams(2));
    // Several rows change nothing that could be waited for, so the end of the query is the sign
    // that the reply has been handled.
    QVERIFY(UdpQueries::waitForNoQueries(controller));
    QCOMPARE(controller.masterVolume(), level);
    QCOMPARE(controller.isMuted(), muted);
    // An unreadable reply still ends the query, so it is not treated as a time-out.
    QVERIFY(!controller.audioDeviceUnreachable());
    QCOMPARE(_station->payloads(), (QList<QByteArray>{query, query}));
}

void TestHomescreenController::pollAsksLevelAndSpeechFeatures()
{
    HomescreenController controller;
    _station->script(query, {{"AUD1 0 50"}});
    controller.startGetVolumeDataTimer();
    QUIET_VERIFY2(_station->received().isEmpty(), "the poll's first tick comes one period after its start",
        shortTimings().levelPollMs / 2);

    // Each tick sends three queries, so nine datagrams make three ticks. The order within a tick
    // is left open; only the counts are compared.
    QVERIFY(_station->waitForDatagrams(9));
    // Cut to nine, since the next tick may already have added more.
    const QList<QByteArray> sent = _station->payloads().mid(0, 9);
    QCOMPARE(count(sent, query), 3);
    QCOMPARE(count(sent, "#OPT1[P1];"), 3);
    QCOMPARE(count(sent, "#OPT2[P1];"), 3);
    QCOMPARE(controller.masterVolume(), 15);
}

void TestHomescreenController::unansweredQueryMarksUnreachable()
{
    HomescreenController controller;
    QSignalSpy flag(&controller, &HomescreenController::audioDeviceUnreachableChanged);
    // Another host answers in the base station's place; only the base station counts.
    _station->script(query, {{"AUD1 0 100", 0, ScriptedUdpPeer::Reply::From::OtherAddress}});
    controller.getMasterVolumeData();
    TRY_VERIFY(controller.audioDeviceUnreachable());
    QCOMPARE(controller.masterVolume(), 0);
    QVERIFY(_printed.contains(QStringLiteral("No response received within the timeout period getMasterVolumeData")));

    _station->script(query, {{"AUD1 0 30"}});
    controller.getMasterVolumeData();
    TRY_VERIFY(!controller.audioDeviceUnreachable());
    QCOMPARE(controller.masterVolume(), 9);
    // One change to unreachable and one back: the ignored reply must not have caused another.
    QCOMPARE(flag.size(), 2);
}

void TestHomescreenController::failedRepliesTripTheWatchdog()
{
    HomescreenController controller;
    _station->script(query, {{"AUD1 0 30"}});
    controller.getMasterVolumeData();
    TRY_COMPARE(controller.masterVolume(), 9);

    // From now on every answer is the error reply: the query ends without a time-out, and only
    // the watchdog notices, 6.5 s (here 450 ms) after the last good reply.
    _station->script(query, {{"<Command FAILED>"}});
    QElapsedTimer sinceGoodReply;
    // Started after the answer has been noticed, thus slightly later than the watchdog itself. The
    // 50 ms allowance below covers that gap.
    sinceGoodReply.start();
    controller.startGetVolumeDataTimer();
    TRY_VERIFY(controller.audioDeviceUnreachable());
    QVERIFY(sinceGoodReply.elapsed() >= shortTimings().staleMs - 50);
    // The same flag can come from a time-out, which logs this line. Its absence shows that the
    // watchdog was the cause.
    QVERIFY(!_printed.contains(QStringLiteral("No response received within the timeout period getMasterVolumeData")));
    QCOMPARE(controller.masterVolume(), 9);
}

void TestHomescreenController::watchdogKeepsTheProductPeriod()
{
    // The product's periods, for which a coarse timer would trip the watchdog up to 5 % late.
    HomescreenTimings::setForTesting(HomescreenTimings());
    // A guard, because a failing check leaves the function early and the following tests would
    // then run with periods of several seconds.
    const auto restore = qScopeGuard([] { HomescreenTimings::setForTesting(shortTimings()); });
    _station->script(query, {{"AUD1 0 50"}});
    HomescreenController controller;
    QElapsedTimer sinceAnswer;
    qint64 strip = -1;
    // A precise timer of the test's own, armed with the watchdog: a loaded machine delays both
    // alike, so the watchdog is measured against it rather than against the wall clock.
    QTimer reference;
    reference.setSingleShot(true);
    reference.setTimerType(Qt::PreciseTimer);
    reference.setInterval(HomescreenTimings{}.staleMs);
    qint64 referenceAt = -1;
    connect(&reference, &QTimer::timeout, &controller, [&] { referenceAt = sinceAnswer.elapsed(); });
    // Relies on the signal also being emitted for the first accepted answer, when the flag reads
    // false. That first call starts the clocks; a later call with the flag set records when the
    // strip came.
    connect(&controller, &HomescreenController::audioDeviceUnreachableChanged, &controller, [&] {
        if (!controller.audioDeviceUnreachable() && !sinceAnswer.isValid()) {
            // The accepted answer arms the watchdog; from now on the polls get no level.
            sinceAnswer.start();
            reference.start();
            // Later polls are answered with an error, so no good reply can arm the watchdog again
            // and it runs out exactly once.
            _station->script(query, {{"<Command FAILED>"}});
        } else if (controller.audioDeviceUnreachable() && strip < 0) {
            strip = sinceAnswer.elapsed();
        }
    });
    controller.getMasterVolumeData();
    controller.startGetVolumeDataTimer();
    // The watchdog is due after 6500 ms, so the usual waiting time is replaced by one with some
    // reserve.
    TRY_VERIFY_WITHIN(strip >= 0 && referenceAt >= 0, 9000);
    // Both timers run for 6500 ms, and 5 percent of that would be 325 ms. A tolerance of 50 ms
    // therefore tells a precise timer from a coarse one. The lower bound rules out an early alarm.
    QVERIFY2(strip >= HomescreenTimings{}.staleMs && std::abs(strip - referenceAt) <= 50,
        qPrintable(
            QStringLiteral("the strip came after %1 ms, the reference after %2 ms").arg(strip).arg(referenceAt)));
}

void TestHomescreenController::onlyTheNewestQueryTimesOut()
{
    HomescreenController controller;
    // The first query goes to an address where nobody answers, the second is answered at once.
    GetIpAddressFromTextfeild::setHostAddess(strangerAddress.toString());
    controller.getMasterVolumeData();
    GetIpAddressFromTextfeild::setHostAddess(stationAddress.toString());
    _station->script(query, {{"AUD1 0 60"}});
    controller.getMasterVolumeData();
    TRY_COMPARE(controller.masterVolume(), 18);
    // Waits until the older query has run into its time-out too; checked earlier, the flag could
    // still have been raised afterwards.
    QVERIFY(UdpQueries::waitForNoQueries(controller));
    QVERIFY2(!controller.audioDeviceUnreachable(), "an older query's silence must not count");

    // The other way round: the older query is answered, the newest is not.
    _station->script(query, {{"AUD1 0 90", 60}});
    controller.getMasterVolumeData();
    GetIpAddressFromTextfeild::setHostAddess(strangerAddress.toString());
    controller.getMasterVolumeData();
    // The late answer to the older query is still used, 90 percent being level 27, but it does not
    // excuse the silence that the newest one meets.
    TRY_COMPARE(controller.masterVolume(), 27);
    TRY_VERIFY(controller.audioDeviceUnreachable());
}

void TestHomescreenController::overlayStaysUntilTheAnswer()
{
    HomescreenController controller;
    QElapsedTimer clock;
    // The delay of 100 ms stays below the query's time-out of 150 ms, yet leaves time in which the
    // bar has to wait.
    _station->script(query, {{"AUD1 0 40", 100}});
    controller.setShowVolumeOverlay(true);
    controller.setVolumeChangePending(true);
    clock.start();
    controller.getMasterVolumeData();
    TRY_COMPARE(controller.masterVolume(), 12);
    const qint64 answeredAt = clock.elapsed();
    QVERIFY(controller.showVolumeOverlay());
    QVERIFY(!controller.volumeChangePending());
    TRY_VERIFY(!controller.showVolumeOverlay());
    // The bar's 120 ms count from the answer and not from the moment it was shown. The 30 ms
    // allowance is there because the answer is noticed a little after it was handled.
    QVERIFY(clock.elapsed() - answeredAt >= shortTimings().volumeOverlayMs - 30);

    // Without an answer the bar stays up.
    GetIpAddressFromTextfeild::setHostAddess(strangerAddress.toString());
    controller.setShowVolumeOverlay(true);
    controller.setVolumeChangePending(true);
    controller.getMasterVolumeData();
    TRY_VERIFY(controller.audioDeviceUnreachable());
    // Twice the bar's time: had the time-out started the countdown, the bar would be gone by now.
    QUIET_VERIFY(controller.showVolumeOverlay(), shortTimings().volumeOverlayMs * 2);
}

void TestHomescreenController::reachableAgainReadsTheFaceplate()
{
    FakeBaseStationHttp pages(stationAddress.toString());
    QVERIFY(pages.isListening());
    pages.answer(QStringLiteral("/cfg/about.htm"), FakeBaseStationHttp::text("var FaceplateID = 3;"));
    // The faceplate number lives in a shared store, so a value left by another test could satisfy
    // the comparison below.
    CorvelStore::resetForTesting();
    _station->script(query, {{"AUD1 0 50"}});

    // Registered, so its start steps run; the faceplate is read 300 ms (here 30) after the first
    // answer, on top of the read of the start steps.
    ControllerRegistry::instance()->setOpeningRoute(0);
    HomescreenController *controller = ControllerRegistry::instance()->put<HomescreenController>();
    TRY_COMPARE(CorvelStore::instance()->facePlateID(), 3);
    // Waiting for the number alone is not enough, since the first of the two reads already
    // delivers it. The second must have happened before the count can serve as a base for the
    // rest.
    TRY_COMPARE(pages.count(QStringLiteral("/cfg/about.htm")), 2);

    // Unreachable, then an answer again: read once more.
    _station->script(query, {});
    // An empty script means that the station receives the query and stays silent.
    controller->getMasterVolumeData();
    TRY_VERIFY(controller->audioDeviceUnreachable());
    // Watched for longer than the 30 ms debounce, so a read triggered by the loss of the station
    // would show up.
    QUIET_COMPARE(pages.count(QStringLiteral("/cfg/about.htm")), 2, 100);
    _station->script(query, {{"AUD1 0 50"}});
    controller->getMasterVolumeData();
    TRY_COMPARE(pages.count(QStringLiteral("/cfg/about.htm")), 3);
}

void TestHomescreenController::campusPollOnlyWhileReachable()
{
    FakeCampusServer campus(stationAddress);
    QVERIFY(campus.isListening());
    // The server answers, but without the running status, and that counts as unreachable just as
    // silence would.
    campus.setStatusDocument("<?xml version=\"1.0\"?><morvath/>");
    GetIpAddressFromTextfeild::setdravikServerValue(stationAddress.toString());
    _station->script(query, {{"AUD1 0 50"}});

    HomescreenController controller;
    controller.startGetVolumeDataTimer();
    // The campus server is asked at its own slower pace, 700 ms here, and the first answered level
    // query has to come before it, hence the longer limit.
    TRY_VERIFY_WITHIN(controller.campusServerUnreachable(), 5000);
    QCOMPARE(campus.requests().first().path, QStringLiteral("/morvath/dravik/status"));
    campus.setStatusDocument(campusUp);
    TRY_VERIFY_WITHIN(!controller.campusServerUnreachable(), 5000);
    // The buttons need both the station and the campus server; losing the station below hides them
    // again.
    QVERIFY(controller.shouldShowButton());

    // The base station falls silent: the campus server is not asked any more. (The base station's
    // own pages are read from the same address, so only the status requests count.)
    const auto statusRequests = [&campus] {
        const auto requests = campus.requests();
        return std::count_if(requests.cbegin(), requests.cend(),
            [](const auto &request) { return request.path == QLatin1String("/morvath/dravik/status"); });
    };
    _station->script(query, {});
    TRY_VERIFY(controller.audioDeviceUnreachable());
    QVERIFY(!controller.shouldShowButton());
    // A status request sent just before the flag came on may still be on its way to the server:
    // one more at most, then none.
    const qsizetype before = statusRequests();
    QVERIFY(TestTimeouts::expectQuiet(300, [&] { return statusRequests() <= before + 1; }));
    const qsizetype asked = statusRequests();
    // Two campus periods and a margin, 1500 ms in all, so a poll still running would be seen at
    // least once.
    QUIET_COMPARE(statusRequests(), asked, shortTimings().campusPollMs * 2 + 100);
}

void TestHomescreenController::campusCall_data()
{
    QTest::addColumn<bool>("alert");
    QTest::addColumn<QString>("idle");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("demo");

    // The call reaches the campus server through the base station: the controller sends the
    // station a command that contains the URL. The address in it is the campus server setting,
    // which the test sets to the station's own address.
    const QByteArray alert("#HTP[http://127.0.0.170/morvath/dravik/alert/Send-Help];");
    const QByteArray intercom("#HTP[http://127.0.0.170/morvath/dravik/call];");
    QTest::newRow("alert") << true << "Alert"
                           << "Confirm?"
                           << "Alert Sent!" << alert << false;
    QTest::newRow("intercom") << false << "Intercom"
                              << "Call Office?"
                              << "Calling..." << intercom << false;
    QTest::newRow("alert in demo mode") << true << "Alert"
                                        << "Confirm?"
                                        << "Alert Sent!" << QByteArray() << true;
}

void TestHomescreenController::campusCall()
{
    QFETCH(bool, alert);
    QFETCH(QString, idle);
    QFETCH(QString, confirm);
    QFETCH(QString, sent);
    QFETCH(QByteArray, command);
    QFETCH(bool, demo);

    WelcomeController::setIsDemoMode(demo);
    GetIpAddressFromTextfeild::setdravikServerValue(stationAddress.toString());
    HomescreenController controller;
    // The rows for alert and intercom run through the same steps, so these two pick the method and
    // the label that belong to the row.
    auto tap = [&] { alert ? controller.manageAlert() : controller.manageIntercom(); };
    auto label = [&] { return alert ? controller.alertLabel() : controller.intercomLabel(); };

    QCOMPARE(label(), idle);
    tap();
    QCOMPARE(label(), confirm);
    // An unconfirmed tap falls back, and the next tap only asks again.
    TRY_COMPARE(label(), idle);
    tap();
    QCOMPARE(label(), confirm);
    // The second tap within the confirmation time sends the call. The label then changes at once,
    // without waiting for an answer.
    tap();
    QCOMPARE(label(), sent);
    // Taps while the label reports the sent call are ignored. The exact list of payloads at the
    // end would contain a second command otherwise.
    tap();
    tap();
    QCOMPARE(label(), sent);
    TRY_COMPARE(label(), idle);

    // A command after the call: once it arrives, the call's datagrams have arrived too.
    WelcomeController::setIsDemoMode(false);
    VolumeLevelsViewModel().saveVolumePreferences();
    // The demo row expects the closing command alone, the others the call before it.
    QVERIFY(_station->waitForDatagrams(command.isEmpty() ? 1 : 2));
    const QList<QByteArray> expected
        = command.isEmpty() ? QList<QByteArray>{"#CFG[U5];"} : QList<QByteArray>{command, "#CFG[U5];"};
    QCOMPARE(_station->payloads(), expected);
}

void TestHomescreenController::campusCallThatDidNotLeave()
{
    // A campus-server address that is no IPv4 literal never goes into a command.
    GetIpAddressFromTextfeild::setdravikServerValue(QStringLiteral("campus.example"));
    HomescreenController controller;
    QSignalSpy notSent(&controller, &HomescreenController::campusCallNotSent);
    controller.manageAlert();
    // The second tap confirms and tries to send. As nothing can be sent, the label goes straight
    // back to idle instead of claiming success, and the signal reports the failure.
    controller.manageAlert();
    QCOMPARE(controller.alertLabel(), QStringLiteral("Alert"));
    QCOMPARE(notSent.size(), 1);
    controller.manageIntercom();
    controller.manageIntercom();
    QCOMPARE(controller.intercomLabel(), QStringLiteral("Intercom"));
    QCOMPARE(notSent.size(), 2);
    QUIET_VERIFY(_station->received().isEmpty(), 100);
}

void TestHomescreenController::demoMode()
{
    WelcomeController::setIsDemoMode(true);
    // Unlike anything the station would bring: its scripted 10 percent would show as level 3,
    // unmuted.
    DemoVolumeStore::setMasterLevel(23);
    DemoVolumeStore::setMuted(true);
    _station->scriptDefault({{"AUD1 0 10"}});
    GetIpAddressFromTextfeild::setdravikServerValue(stationAddress.toString());

    ControllerRegistry::instance()->setOpeningRoute(0);
    HomescreenController *controller = ControllerRegistry::instance()->put<HomescreenController>();
    // 17 is the level before the start steps have run. They follow after a short delay and read
    // the demo store, which gives 23.
    QCOMPARE(controller->masterVolume(), 17);
    TRY_COMPARE(controller->masterVolume(), 23);
    QVERIFY(controller->isMuted());
    QVERIFY(controller->statusLightPresent());
    QVERIFY(controller->checkVistrelPresence());
    QVERIFY(HomescreenController::checkDravikIpPresence());
    controller->startGetVolumeDataTimer();
    controller->manageAlert();
    controller->manageAlert();

    // Covers the start steps, two poll periods and the confirmed alert, since the record has not
    // been cleared.
    QUIET_VERIFY2(_station->received().isEmpty(), "demo mode sends nothing", shortTimings().levelPollMs * 2);
}

void TestHomescreenController::demoVolumeSteps_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("level");

    QTest::newRow("17 up") << 17.0 << true << 18;
    // The limits are 0 and 30; a step beyond them leaves the level where it is.
    QTest::newRow("30 up stays") << 30.0 << true << 30;
    QTest::newRow("0 down stays") << 0.0 << false << 0;
    QTest::newRow("5 down") << 5.0 << false << 4;
}

void TestHomescreenController::demoVolumeSteps()
{
    QFETCH(double, stored);
    QFETCH(bool, up);
    QFETCH(int, level);

    WelcomeController::setIsDemoMode(true);
    DemoVolumeStore::setMasterLevel(stored);
    // Muted in every row, so that even a step that is stopped at a limit has to clear the mute.
    DemoVolumeStore::setMuted(true);
    HomescreenController controller;
    controller.getMasterVolumeData();
    QVERIFY(controller.isMuted());

    up ? controller.demoVolumeIncreament() : controller.demoVolumeDecreament();
    // In demo mode this reads the store instead of asking the station, so the comparison shows
    // that the step was written there.
    controller.getMasterVolumeData();
    QCOMPARE(controller.masterVolume(), level);
    QCOMPARE(DemoVolumeStore::masterLevel(), double(level));
    // A step also clears the mute, on the screen and in the store.
    QVERIFY(!controller.isMuted());
    QVERIFY(!DemoVolumeStore::muted());

    controller.muteUnmuteFunction();
    QVERIFY(controller.isMuted());
    QVERIFY(DemoVolumeStore::muted());
}

void TestHomescreenController::removedControllerFallsSilent()
{
    _station->scriptDefault({{"AUD1 0 50"}});
    const int home = openOnly(QStringLiteral("/home"));
    // A guarded pointer turns null when the object is deleted, so the check after the removal can
    // tell a live controller from a destroyed one.
    QPointer<HomescreenController> controller = ControllerRegistry::instance()->find<HomescreenController>();
    QVERIFY(controller);
    // The start steps ask at once and again with every poll tick.
    QVERIFY(_station->waitForDatagrams(4));

    // The page still shows (and holds) the controller while the route goes away.
    QObject page;
    // The page is passed along as the holder, which keeps the controller alive past its route.
    // Without it the calls further down would have no object to work on.
    ControllerRegistry::instance()->removeRoute(home, &page);
    QVERIFY(controller);
    _station->clear();
    // Two poll periods and the watchdog's time, 1100 ms together, so that neither timer can still
    // be pending.
    QUIET_VERIFY2(_station->received().isEmpty(), "a removed controller asks nothing",
        shortTimings().levelPollMs * 2 + shortTimings().staleMs);
    // Even direct calls must have no effect after the removal, because a page that is still on
    // screen may make them.
    controller->getMasterVolumeData();
    controller->startGetVolumeDataTimer();
    QUIET_VERIFY(_station->received().isEmpty(), shortTimings().levelPollMs * 2);
}

void TestHomescreenController::navigationStopsPollsButNotTheQueryInFlight()
{
    HomescreenController controller;
    _station->script(query, {{"AUD1 0 50"}});
    controller.getMasterVolumeData();
    TRY_COMPARE(controller.masterVolume(), 15);
    controller.startGetVolumeDataTimer();

    // A query sent just before another page opens still ends in its time-out.
    GetIpAddressFromTextfeild::setHostAddess(strangerAddress.toString());
    controller.getMasterVolumeData();
    // Stops the repeating timers but leaves the pending query's time-out running, so the flag
    // still comes on about 150 ms later.
    controller.cancelAllTimersOnNavigation();
    TRY_VERIFY(controller.audioDeviceUnreachable());

    // The address is set back before the silence is watched. Polls sent to the other address would
    // not reach the station's record and the check would prove nothing.
    GetIpAddressFromTextfeild::setHostAddess(stationAddress.toString());
    _station->clear();
    QUIET_VERIFY2(_station->received().isEmpty(), "no poll while another page covers the home page",
        shortTimings().levelPollMs * 2);
    // The first tick comes one period later, and its answer clears the flag.
    controller.startGetVolumeDataTimer();
    TRY_VERIFY(!controller.audioDeviceUnreachable());
}

void TestHomescreenController::answerUnderAnotherPageArmsNoWatchdog()
{
    HomescreenController controller;
    // The delay of 50 ms makes sure that the answer arrives after the timers have been cancelled.
    _station->script(query, {{"AUD1 0 50", 50}});
    controller.startGetVolumeDataTimer();
    controller.getMasterVolumeData();
    controller.cancelAllTimersOnNavigation();
    // The answer lands under the other page: nothing calls the base station silent there.
    TRY_COMPARE(controller.masterVolume(), 15);
    // An armed watchdog would fire 500 ms after the answer; the flag is watched for twice that
    // time.
    QUIET_VERIFY(!controller.audioDeviceUnreachable(), shortTimings().staleMs * 2);
}

void TestHomescreenController::networkReturnAsksTheLevelWhereShown_data()
{
    QTest::addColumn<bool>("covered");
    QTest::newRow("home screen shown") << false;
    QTest::newRow("another page over it") << true;
}

void TestHomescreenController::networkReturnAsksTheLevelWhereShown()
{
    QFETCH(bool, covered);
    // A poll far away: only the recovery can ask within the test.
    HomescreenTimings slow = shortTimings();
    slow.levelPollMs = 60'000;
    slow.staleMs = 120'000;
    HomescreenTimings::setForTesting(slow);
    // Puts the short periods back on every way out, including the early return of the covered row.
    const auto restore = qScopeGuard([] { HomescreenTimings::setForTesting(shortTimings()); });
    ConnectionUtil::instance()->setRecovery(&NetworkRecovery::run);

    // The start's query goes unanswered: "Cannot communicate with the Audio device".
    openOnly(QStringLiteral("/home"));
    // Opening the route has created this controller with the slow periods, so they had to be set
    // beforehand.
    HomescreenController *controller = ControllerRegistry::instance()->find<HomescreenController>();
    QVERIFY(controller);
    TRY_VERIFY(controller->audioDeviceUnreachable());
    // A query from the start that is still open could otherwise take the answer scripted below and
    // pass for the recovery's.
    QVERIFY(UdpQueries::waitForNoQueries(*controller));
    if (covered)
        controller->cancelAllTimersOnNavigation();

    // The link goes and comes back; the base station answers again.
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    _station->script(query, {{"AUD1 0 50"}});
    // Cleared while the link is down, so that a query found later was sent after its return.
    _station->clear();
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{ConnectionKind::Ethernet});
    if (covered) {
        // A covered home screen must not ask. It keeps showing the station as unreachable until it
        // is shown again.
        QUIET_COMPARE(count(_station->payloads(), query), 0, 500);
        QVERIFY(controller->audioDeviceUnreachable());
        return;
    }
    QVERIFY(_station->waitForPayload(query));
    TRY_VERIFY(!controller->audioDeviceUnreachable());
    QCOMPARE(controller->masterVolume(), 15);
}

void TestHomescreenController::statusLightPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("present");

    QTest::newRow("lit") << "<script>var beaconState = 2;</script>" << true;
    QTest::newRow("off") << "var beaconState = 0;" << false;
    // Any number other than zero means that the light is present, negative ones included.
    QTest::newRow("no blank, negative") << "var beaconState =-1;" << true;
    QTest::newRow("signed") << "var beaconState = +3 ;" << true;
    // The value ends at the semicolon; without one it is not read, although the digit is there.
    QTest::newRow("no semicolon after") << "a; var beaconState = 2" << false;
    QTest::newRow("no marker") << "var sablethMode = 1;" << false;
    QTest::newRow("not a number") << "var beaconState = on;" << false;
    QTest::newRow("empty value") << "var beaconState =;" << false;
    QTest::newRow("empty page") << "" << false;
    // The search stops at the first marker: its 0 decides, and the 1 after it is not looked at.
    QTest::newRow("first marker counts") << "var beaconState = 0; var beaconState = 1;" << false;
}

void TestHomescreenController::statusLightPage()
{
    QFETCH(QString, page);
    QFETCH(bool, present);
    QCOMPARE(HomescreenController::getGlimraStatusCode(page), present);
}

void TestHomescreenController::statusLightCheck_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("present");

    QTest::newRow("200 lit") << 200 << 0 << true;
    QTest::newRow("404") << 404 << 0 << false;
    // The answer would say lit, but it comes after 1000 ms while the check gives up after 200 ms.
    QTest::newRow("too slow") << 200 << 1000 << false;
}

void TestHomescreenController::statusLightCheck()
{
    QFETCH(int, status);
    QFETCH(int, delayMs);
    QFETCH(bool, present);

    ScriptedHttpPeer device(stationAddress);
    QVERIFY(device.isListening());
    device.route(
        QStringLiteral("/scripts/sableth.cgi"), {status, "var beaconState = 1;", "text/html", {}, delayMs, false});
    HomescreenController controller;
    QSignalSpy changed(&controller, &HomescreenController::statusLightPresentChanged);
    QFuture<void> check = controller.fetchGlimraCheckBody();
    TRY_VERIFY_WITHIN(check.isFinished(), 5000);
    QCOMPARE(controller.statusLightPresent(), present);
    // The signal comes exactly once in each row, also where the light turns out to be absent, so a
    // listener learns that the check has ended.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(device.requests().size(), 1);

    // Offline nothing is asked and the light counts as absent.
    _network->kinds = {};
    QVERIFY(!ConnectionUtil::instance()->checkStatus());
    // The result is read without waiting, so the offline path has to set the flag before the call
    // returns.
    controller.fetchGlimraCheckBody();
    QVERIFY(!controller.statusLightPresent());
    // Still the one request from before: the offline check did not reach the device.
    QCOMPARE(device.requests().size(), 1);
}

void TestHomescreenController::campusButtonsPresence_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("campusServer");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("present");

    // This model has no campus buttons although a server is set, except in demo mode. The next
    // model contains the same text with a letter in front and does have them, so the name must not
    // be matched as a mere substring.
    QTest::newRow("classroom unit") << "Q-2K"
                                    << "10.0.0.9" << false << false;
    QTest::newRow("classroom unit in demo mode") << "Q-2K"
                                                 << "10.0.0.9" << true << true;
    QTest::newRow("campus unit") << "RQ-2K"
                                 << "10.0.0.9" << false << true;
    QTest::newRow("lower case") << "rq-zorla"
                                << "10.0.0.9" << false << true;
    // Without a server address the model makes no difference.
    QTest::newRow("no campus server") << "RQ-410"
                                      << "" << false << false;
    QTest::newRow("other model") << "WV-OLP"
                                 << "10.0.0.9" << false << true;
}

void TestHomescreenController::campusButtonsPresence()
{
    QFETCH(QString, model);
    QFETCH(QString, campusServer);
    QFETCH(bool, demo);
    QFETCH(bool, present);

    GetIpAddressFromTextfeild::setAudioDevice(model);
    GetIpAddressFromTextfeild::setdravikServerValue(campusServer);
    WelcomeController::setIsDemoMode(demo);
    QCOMPARE(HomescreenController::checkDravikIpPresence(), present);
}

void TestHomescreenController::screenSaverInterval_data()
{
    QTest::addColumn<QVariant>("minutes");
    QTest::addColumn<bool>("opens");

    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("zero") << QVariant(0) << false;
    QTest::newRow("negative") << QVariant(-5) << false;
    QTest::newRow("one minute") << QVariant(1) << true;
}

void TestHomescreenController::screenSaverInterval()
{
    QFETCH(QVariant, minutes);
    QFETCH(bool, opens);

    // An invalid value stands for a preference that was never written, which is a different case
    // from a stored zero, so nothing is stored for it.
    if (minutes.isValid())
        PreferencesStore::instance()->setInt(PreferenceKeys::selectedTimeInterval, minutes.toInt());
    Router *router = Router::instance();
    QObject page;
    // The router learns which page object belongs to the opened route. The saver is given the same
    // object and opens the clock over that page.
    router->attachPage(openOnly(QStringLiteral("/")), &page);
    QSignalSpy pushes(router, &Router::pushRequested);
    HomescreenController controller;
    controller.startScreenSaverTimer(&page);
    const qsizetype expected = opens ? 1 : 0;
    // The clock may open at some point within the three test minutes, so the condition allows up
    // to the expected number. The comparison after it then demands that number exactly.
    QVERIFY(TestTimeouts::expectQuiet(
        int(shortTimings().screenSaverMinuteMs * 3), [&] { return pushes.size() <= expected; }));
    QCOMPARE(pushes.size(), expected);
}

void TestHomescreenController::screenSaverOpensTheClockOverItsPage()
{
    // Four "minutes" of the test are longer than one poll period.
    PreferencesStore::instance()->setInt(PreferenceKeys::selectedTimeInterval, 4);
    _station->scriptDefault({{"AUD1 0 50"}});
    Router *router = Router::instance();
    QObject page;
    router->attachPage(openOnly(QStringLiteral("/")), &page);
    QSignalSpy pushes(router, &Router::pushRequested);
    HomescreenController controller;

    // A popup over the page, another page on top, or the navigator's own context: the tick
    // only stops the saver.
    page.setProperty("covered", true);
    controller.startScreenSaverTimer(&page);
    // Five test minutes against a setting of four, so the tick has come and gone without opening
    // the clock.
    QUIET_COMPARE(pushes.size(), 0, int(shortTimings().screenSaverMinuteMs * 5));
    page.setProperty("covered", false);
    controller.startScreenSaverTimer(nullptr);
    QUIET_COMPARE(pushes.size(), 0, int(shortTimings().screenSaverMinuteMs * 5));

    // Each press restarts the period: the clock comes only after four quiet minutes.
    controller.startGetVolumeDataTimer();
    QElapsedTimer sinceLastPress;
    // The presses are 100 ms apart and the period is 400 ms. If they did not restart it, the clock
    // would come 400 ms after the first press, that is, only about 100 ms after the loop.
    for (int press = 0; press < 3; ++press) {
        controller.startScreenSaverTimer(&page);
        sinceLastPress.start();
        QUIET_COMPARE(pushes.size(), 0, int(shortTimings().screenSaverMinuteMs));
    }
    TRY_COMPARE(pushes.size(), 1);
    // Measured from the last press: at least 380 ms, with 20 ms allowed for the clock starting
    // just after the timer.
    QVERIFY(sinceLastPress.elapsed() >= 4 * shortTimings().screenSaverMinuteMs - 20);
    // The signal's second argument is the page to open, the third the map of parameters for it.
    QCOMPARE(pushes.first().at(1).toUrl(), QUrl(QStringLiteral("qrc:/Veloran/views/clock/ClockScreen.qml")));
    QCOMPARE(pushes.first().at(2).toMap().value(QStringLiteral("isScreenSaver")), QVariant(true));

    // While the clock shows, the polls and the watchdog stand still: the answered polls before
    // it leave no false alarm behind. Popping it starts the polls and the saver again.
    _station->clear();
    // Longer than two poll periods and the watchdog's time, so both would have shown themselves if
    // they were still running.
    QUIET_VERIFY(_station->received().isEmpty(), shortTimings().staleMs * 2);
    QVERIFY(!controller.audioDeviceUnreachable());
    QVERIFY(controller.shouldShowButton());
    router->pop();
    QVERIFY(_station->waitForDatagrams(1));
    // A second clock proves that the saver was armed again by the pop alone, since nobody calls
    // startScreenSaverTimer here.
    TRY_COMPARE_WITHIN(pushes.size(), 2, 5000);
}

QTEST_MAIN(TestHomescreenController)
#include "tst_homescreen_controller.moc"
