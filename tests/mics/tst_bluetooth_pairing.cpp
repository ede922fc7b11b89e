// Bluetooth pairing against a fake base station on 127.0.0.211: the Pair and Reset commands by
// model, the pairing-state poll with its give-up check, the pulse, the success dialog and the
// holder's lifetime.

#include "../documents/DocumentTestSupport.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/TestTimings.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BluetoothDisconnect.h"
#include "view_models/MicEventStore.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "views/bluetooth/BluetoothController.h"
#include "views/bluetooth/BluetoothPairingState.h"
#include "views/bluetooth/BluetoothTimings.h"
#include "views/welcome/WelcomeController.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using HttpReply = FakeBaseStationHttp::Reply;

namespace {
const QString host = QStringLiteral("127.0.0.211");
const QString bluetoothDocument = QStringLiteral("/bluetooth");
// Payloads are compared byte for byte, so the space after the semicolon belongs to this command
// and to the reset below.
const QByteArray corvelPair = "#OPT5[P1,B+]; ";
const QByteArray corvelReset = "#OPT5[P2, B1]; ";
const QByteArray otherPair = "#GPO1[\"CLOSE\",D63];";

// With these values Pair starts its poll at 100 ms, fetches first at 100 + 150 = 250 ms and meets
// the give-up check at 100 + 1000 = 1100 ms. For Reset the same steps fall at 150, 300 and 1150
// ms. Several waits in the tests are worked out from these sums, so a change here moves them too.
BluetoothTimings shortTimings()
{
    BluetoothTimings timings;
    timings.pairDelayMs = 100;
    timings.resetDelayMs = 150;
    timings.pollIntervalMs = 150;
    timings.giveUpMs = 1000;
    timings.dialogOkDelayMs = 50;
    return timings;
}

HttpReply pairState(const char *state, int delayMs = 0)
{
    // The raw strings put a space on each side of the state: "PAIRED" travels as " PAIRED ". Tests
    // that expect "paired" therefore also check that spaces and case do not matter.
    HttpReply reply = FakeBaseStationHttp::json(QByteArray(R"({"pairstate":" )") + state + R"( "})");
    reply.delayMs = delayMs;
    return reply;
}

QString pairingState()
{
    return MicEventStore::instance()->bluetoothPairingState();
}

// The optional tells a stored false from a preference without a value, a difference the dialog
// depends on: only the stored false arms it.
std::optional<bool> isDialogShown()
{
    return PreferencesStore::instance()->getBool(PreferenceKeys::isDialogShown);
}
} // namespace

// One fake base station serves the whole suite and is cleared before each test, while session,
// page and holder are made anew. Most tests play a tap on the page, then compare three things: the
// datagrams sent, the fetches of the pairing document, and the flags of the shared holder.
class TestBluetoothPairing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void corvelPairFollowsTheStateToPaired();
    void pairIsIgnoredWhilePairing();
    void pairWhenPairedOnlyRearmsTheDialog();
    void giveUpEndsTheRunAndFreesPair();
    void giveUpLeavesAPairingThatStillRuns();
    void aFetchUnderWayDoesNotEndThePairing();
    void corvelResetPollsAndEndsThePairing();
    void aLateAnswerChangesNothing_data();
    void aLateAnswerChangesNothing();
    void eachCommandKeepsItsTimings_data();
    void eachCommandKeepsItsTimings();
    void otherModelsSendTheirDatagrams_data();
    void otherModelsSendTheirDatagrams();
    void demoAndOfflineSendNothing_data();
    void demoAndOfflineSendNothing();
    void noDialogUnlessArmed_data();
    void noDialogUnlessArmed();
    void onePollAtATime();
    void leavingThePageEndsItsSteps();
    void pollEndsWithTheHolder();
    void holderIsShared();
    void faceplateDisconnectDrivesTheHolder();
    void faceplateDisconnectBeginsThePollAnew();
    void mixerStepOpensTheMixer();

private:
    std::unique_ptr<BluetoothPairingState> openPage();

    std::unique_ptr<BaseStationFixture> _station;
};

void TestBluetoothPairing::initTestCase()
{
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
    _station = std::make_unique<BaseStationFixture>(host);
    QVERIFY(_station->isListening());
    // Set once for the whole suite; a test that needs other values has to put these back itself.
    BluetoothTimings::setForTesting(shortTimings());
}

// Each test starts signed in with the model RQ-2K, for which the page sends the Corvel commands;
// tests of other models change the device before they open the page.
void TestBluetoothPairing::init()
{
    DocumentTestSupport::resetSession(host, QStringLiteral("RQ-2K"));
    Router::instance()->offAllNamed(QStringLiteral("/"));
    _station->clear();
}

void TestBluetoothPairing::cleanup()
{
    // Without this the next page would take over the holder left by the last test, with its flags,
    // since a page uses the holder that is already registered.
    ControllerRegistry::instance()->clearForTesting();
    // Fetches still under way end before the next test.
    QVERIFY(DocumentTestSupport::waitForDocumentRuns());
}

// The caller owns the page and so decides when it is left: destroying it is what ends its
// scheduled steps. The holder belongs to the registry and outlives the page.
std::unique_ptr<BluetoothPairingState> TestBluetoothPairing::openPage()
{
    auto page = std::make_unique<BluetoothPairingState>();
    page->start();
    return page;
}

void TestBluetoothPairing::corvelPairFollowsTheStateToPaired()
{
    // Starts as true so that both later changes can be seen: Pair writes false, which arms the
    // dialog, and showing the dialog writes true again.
    PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, true);
    // The first answer keeps the poll going and the second ends it, hence the count of exactly two
    // fetches further down.
    _station->http().script(bluetoothDocument, {pairState("Pairing"), pairState("PAIRED")});
    std::unique_ptr<BluetoothPairingState> page = openPage();
    BluetoothController *holder = page->controller();
    QSignalSpy dialogs(page.get(), &BluetoothPairingState::showSuccessDialog);

    QElapsedTimer clock;
    clock.start();
    page->pair();
    QVERIFY(_station->udp().waitForDatagrams(1));
    QCOMPARE(_station->udp().payloads(), QList<QByteArray>{corvelPair});
    QCOMPARE(pairingState(), QStringLiteral("pairing"));
    QVERIFY(holder->isPairing());
    QCOMPARE(isDialogShown(), std::optional<bool>(false));
    // An opacity that moves away from its resting value shows that the pulse is running.
    TRY_VERIFY(holder->pulseOpacity() < 0.8);

    // The first fetch waits for the delay after Pair and one poll interval.
    TRY_COMPARE(_station->http().count(bluetoothDocument), 1);
    QVERIFY(clock.elapsed() >= shortTimings().pairDelayMs + shortTimings().pollIntervalMs);
    QVERIFY(holder->isPolling());
    TRY_COMPARE(dialogs.size(), 1);
    QCOMPARE(pairingState(), QStringLiteral("paired"));
    QCOMPARE(isDialogShown(), std::optional<bool>(true));
    QVERIFY(holder->dialogShown());
    QVERIFY(holder->isPaired());
    QVERIFY(!holder->isPolling());
    QCOMPARE(holder->pulseOpacity(), BluetoothController::restingOpacity);
    // 400 ms covers more than two poll intervals of 150 ms, so a poll that had not really ended
    // would fetch again within it.
    QUIET_COMPARE(_station->http().count(bluetoothDocument), 2, 400);
    QCOMPARE(dialogs.size(), 1);

    // Being paired does not end the pairing by itself: the flag holds until the dialog is closed,
    // and then falls after a short delay, which is why the next check waits.
    QVERIFY(holder->isPairing());
    page->successDialogClosed();
    TRY_VERIFY(!holder->isPairing());
    QVERIFY(!holder->dialogShown());
}

void TestBluetoothPairing::pairIsIgnoredWhilePairing()
{
    _station->http().answer(bluetoothDocument, pairState("pairing"));
    std::unique_ptr<BluetoothPairingState> page = openPage();
    page->pair();
    // This second tap comes while the first pairing runs and must send nothing; the 300 ms below
    // give a stray datagram time to arrive.
    page->pair();
    QVERIFY(_station->udp().waitForDatagrams(1));
    QUIET_COMPARE(_station->udp().payloads(), QList<QByteArray>{corvelPair}, 300);
}

void TestBluetoothPairing::pairWhenPairedOnlyRearmsTheDialog()
{
    PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, true);
    // Already paired before the page opens, so the tap has nothing to start: it writes the
    // preference and leaves datagrams, pulse and poll alone.
    MicEventStore::instance()->setBluetoothPairingState(QStringLiteral("paired"));
    std::unique_ptr<BluetoothPairingState> page = openPage();
    page->pair();
    QCOMPARE(isDialogShown(), std::optional<bool>(false));
    QVERIFY(!page->controller()->isPairing());
    QCOMPARE(page->controller()->pulseOpacity(), BluetoothController::restingOpacity);
    QUIET_VERIFY(_station->udp().received().isEmpty(), 300);
    QVERIFY(!page->controller()->isPolling());

    // The next "paired" seen while the page is open shows the dialog.
    QSignalSpy dialogs(page.get(), &BluetoothPairingState::showSuccessDialog);
    // The state has to leave "paired" first, so that the next call is a change the page can
    // notice.
    MicEventStore::instance()->setBluetoothPairingState(QStringLiteral("notpaired"));
    MicEventStore::instance()->setBluetoothPairingState(QStringLiteral("paired"));
    QCOMPARE(dialogs.size(), 1);
}

void TestBluetoothPairing::giveUpEndsTheRunAndFreesPair()
{
    PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, true);
    // Every fetch says "notpaired", so nothing but the give-up check can end this poll.
    _station->http().answer(bluetoothDocument, pairState("notpaired"));
    std::unique_ptr<BluetoothPairingState> page = openPage();
    BluetoothController *holder = page->controller();
    page->pair();
    TRY_VERIFY(holder->isPolling());
    TRY_VERIFY_WITHIN(!holder->isPolling(), 3000);
    QVERIFY(!holder->isPairing());
    QCOMPARE(holder->pulseOpacity(), BluetoothController::restingOpacity);
    // Still false: Pair armed the dialog and no "paired" came to use it up.
    QCOMPARE(isDialogShown(), std::optional<bool>(false));
    const int fetches = _station->http().count(bluetoothDocument);
    // Fetches are due at 250, 400, 550, 700, 850 and 1000 ms, before the check at 1100 ms. Asking
    // for three leaves room for a slow machine.
    QVERIFY(fetches >= 3);
    QUIET_COMPARE(_station->http().count(bluetoothDocument), fetches, 400);

    // Pair works again.
    page->pair();
    // The count runs over the whole test: one datagram from the first tap and one from this one.
    QVERIFY(_station->udp().waitForDatagrams(2));
    QCOMPARE(_station->udp().payloads(), (QList<QByteArray>{corvelPair, corvelPair}));
}

void TestBluetoothPairing::giveUpLeavesAPairingThatStillRuns()
{
    // The counterpart of the give-up test: the state is still "pairing" when the check comes, so
    // the poll and the pairing both go on.
    _station->http().answer(bluetoothDocument, pairState("pairing"));
    std::unique_ptr<BluetoothPairingState> page = openPage();
    page->pair();
    // Watches for 100 + 1000 + 200 = 1300 ms, which is 200 ms past the moment the check is due.
    QVERIFY(TestTimeouts::expectQuiet(
        shortTimings().pairDelayMs + shortTimings().giveUpMs + 200, [&] { return page->controller()->isPairing(); }));
    QVERIFY(page->controller()->isPolling());
    QVERIFY(page->controller()->isPairing());
    // The flag alone could stay set with nothing behind it; a count that still rises shows that
    // the poll really fetches.
    const int fetches = _station->http().count(bluetoothDocument);
    TRY_VERIFY(_station->http().count(bluetoothDocument) > fetches);
}

// The state keeps "pairing" while a slow fetch is under way, so the check at 10 s does not end
// a pairing that the base station is still running.
void TestBluetoothPairing::aFetchUnderWayDoesNotEndThePairing()
{
    BaseStationTimings timing = DocumentTestSupport::shortTiming();
    // The limit of 3000 ms outlasts the answer's delay of 1000 ms, so at the check the fetch is
    // still waiting and has not failed.
    timing.documentTimeoutMs = 3 * shortTimings().giveUpMs;
    BaseStationTimings::setForTesting(timing);
    // The first fetch starts 250 ms after Pair and is answered only after the check at 1100 ms.
    _station->http().answer(bluetoothDocument, pairState("pairing", shortTimings().giveUpMs));
    std::unique_ptr<BluetoothPairingState> page = openPage();
    QElapsedTimer clock;
    clock.start();
    page->pair();
    TRY_COMPARE(_station->http().count(bluetoothDocument), 1);
    // Runs to 1180 ms after Pair, less the time already gone: past the check at 1100 ms and before
    // the answer at about 1250 ms. The steady count also shows that no second fetch starts while
    // the first is unanswered.
    QUIET_COMPARE(_station->http().count(bluetoothDocument), 1,
        int(shortTimings().pairDelayMs + shortTimings().giveUpMs + 80 - clock.elapsed()));
    QCOMPARE(pairingState(), QStringLiteral("pairing"));
    QVERIFY(page->controller()->isPolling());
    QVERIFY(page->controller()->isPairing());
    QCOMPARE(_station->log().printed, QStringList());
}

void TestBluetoothPairing::corvelResetPollsAndEndsThePairing()
{
    _station->http().answer(bluetoothDocument, pairState("notpaired"));
    std::unique_ptr<BluetoothPairingState> page = openPage();
    BluetoothController *holder = page->controller();
    // Sets the holder by hand to what a running pairing with its dialog shown would leave, so that
    // each thing Reset clears can be seen to change.
    holder->setIsPairing(true);
    holder->setDialogShown(true);
    PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, true);

    page->reset();
    QVERIFY(_station->udp().waitForDatagrams(1));
    QCOMPARE(_station->udp().payloads(), QList<QByteArray>{corvelReset});
    QVERIFY(!holder->dialogShown());
    // Reset clears the two flags at different times: dialogShown at once, isPairing only when the
    // poll starts, 150 ms later.
    QVERIFY(holder->isPairing());
    TRY_VERIFY(holder->isPolling());
    QVERIFY(!holder->isPairing());
    // Reset does not write the preference.
    QCOMPARE(isDialogShown(), std::optional<bool>(true));
    TRY_COMPARE(_station->http().count(bluetoothDocument), 1);
}

void TestBluetoothPairing::aLateAnswerChangesNothing_data()
{
    // What ends the poll while its fetch is under way: "given up", "Pair", "Reset", "page left".
    QTest::addColumn<QString>("ending");
    // The answer that fetch brings afterwards.
    QTest::addColumn<QByteArray>("late");
    QTest::newRow("given up, then pairing") << "given up" << QByteArray("pairing");
    QTest::newRow("given up, then paired") << "given up" << QByteArray("paired");
    QTest::newRow("a new Pair, then paired") << "Pair" << QByteArray("paired");
    QTest::newRow("a new Reset, then pairing") << "Reset" << QByteArray("pairing");
    QTest::newRow("page left, then paired") << "page left" << QByteArray("paired");
}

// A fetch still under way when its poll ends is answered only afterwards: the answer changes
// neither the pairing state nor the pulse nor the holder, whatever ended the poll.
void TestBluetoothPairing::aLateAnswerChangesNothing()
{
    QFETCH(QString, ending);
    QFETCH(QByteArray, late);
    const bool givenUp = ending == QLatin1String("given up");
    // Past the give-up check, or inside the newer command's poll.
    const int lateMs = givenUp ? 2 * shortTimings().giveUpMs : shortTimings().giveUpMs / 2;
    // The late answer takes 2000 ms after a give-up and 500 ms otherwise. Three times that as the
    // limit keeps the fetch waiting for its answer instead of timing out.
    BaseStationTimings timing = DocumentTestSupport::shortTiming();
    timing.documentTimeoutMs = 3 * lateMs;
    BaseStationTimings::setForTesting(timing);
    // The late answer belongs to the fetch that outlives its poll, and "notpaired" serves the
    // fetches after it. For a give-up a quick "notpaired" goes in front: Pair has set the state to
    // "pairing", and with that state the check would let the poll go on.
    QList<HttpReply> replies{pairState(late.constData(), lateMs), pairState("notpaired")};
    if (givenUp)
        replies.prepend(pairState("notpaired"));
    _station->http().script(bluetoothDocument, replies);
    // Arms the dialog, so that a late "paired" taken for a current one would show it and be
    // counted.
    PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, false);
    std::unique_ptr<BluetoothPairingState> page = openPage();
    // A guarded pointer, because one ending destroys the page and the test then checks that the
    // holder is still there.
    QPointer<BluetoothController> holder = page->controller();
    QSignalSpy dialogs(page.get(), &BluetoothPairingState::showSuccessDialog);
    // Pair is ignored while a pairing runs: the new Pair comes after a Reset.
    if (ending == QLatin1String("Pair"))
        page->reset();
    else
        page->pair();
    // From here the fetch with the late answer is under way: the second one for a give-up, the
    // first one otherwise.
    TRY_COMPARE(_station->http().count(bluetoothDocument), givenUp ? 2 : 1);

    // Records each state written from now on, so that one soon overwritten is caught as well.
    // Connecting any earlier would also record the "pairing" that the first tap writes itself.
    QStringList written;
    const QMetaObject::Connection writes = connect(MicEventStore::instance(),
        &MicEventStore::bluetoothPairingStateChanged, this, [&written] { written.append(pairingState()); });
    // The slot writes to a local list, and a failed check returns from the test early, so the
    // connection has to go on every way out. Declared after the list, the guard runs before the
    // list is destroyed.
    const auto disconnectWrites = qScopeGuard([writes] { disconnect(writes); });
    if (givenUp)
        TRY_VERIFY(!holder->isPolling());
    else if (ending == QLatin1String("Pair"))
        page->pair();
    else if (ending == QLatin1String("Reset"))
        page->reset();
    else
        page.reset();
    // The late fetch has ended.
    QVERIFY(DocumentTestSupport::waitForDocumentRuns());
    QUIET_VERIFY2(!written.contains(QString::fromLatin1(late)), qPrintable(written.join(QLatin1Char(','))), 100);
    QVERIFY(holder);
    QVERIFY(!holder->isPaired());
    QCOMPARE(dialogs.count(), 0);
    // After a give-up no newer poll exists, so the holder must stay at rest; a late "pairing" must
    // not set the pulse going again.
    if (givenUp) {
        QVERIFY(!holder->isPolling());
        QUIET_COMPARE(holder->pulseOpacity(), BluetoothController::restingOpacity, 300);
    }
}

void TestBluetoothPairing::eachCommandKeepsItsTimings_data()
{
    // P: Pair, R: Reset, in the order tapped.
    QTest::addColumn<QString>("commands");
    // Each command after the first comes while the poll of the one before runs, or at once, while
    // the one before waits to start its poll.
    QTest::addColumn<bool>("whilePolling");
    QTest::newRow("Pair while Reset polls") << "RP" << true;
    QTest::newRow("Reset while Pair polls") << "PR" << true;
    QTest::newRow("Reset while Reset polls") << "RR" << true;
    QTest::newRow("each twice") << "RPRP" << true;
    QTest::newRow("Pair while Reset waits") << "RP" << false;
    QTest::newRow("Reset while Pair waits") << "PR" << false;
}

// The base station answers "notpaired" to every fetch. A command that comes while a poll runs
// comes after its fetch: here the give-up check is due before the next fetch, as the check at
// 10 s is between the fetches at 9 s and 12 s. The fetches the fake received after the last
// command follow that command's delay, the poll interval and the give-up check; a Pair's
// pairing holds until then, and Pair acts again after the give-up.
void TestBluetoothPairing::eachCommandKeepsItsTimings()
{
    QFETCH(QString, commands);
    QFETCH(bool, whilePolling);
    BluetoothTimings timings = shortTimings();
    // After Pair the fetches are due at 100 + 400 = 500 and 900 ms and the check at 800 ms; after
    // Reset at 550 and 950 ms with the check at 850 ms. One fetch therefore fits before each
    // check.
    timings.pollIntervalMs = 400;
    timings.giveUpMs = 700;
    BluetoothTimings::setForTesting(timings);
    // Runs even when a check fails and the test returns early, so the tests that follow keep the
    // suite's own timings.
    const auto restoreTimings = qScopeGuard([] { BluetoothTimings::setForTesting(shortTimings()); });
    _station->http().answer(bluetoothDocument, pairState("notpaired"));
    std::unique_ptr<BluetoothPairingState> page = openPage();
    BluetoothController *holder = page->controller();
    FakeBaseStationHttp &http = _station->http();
    // Compares times of the fake's own clock, so its argument must come from http.elapsedMs() and
    // not from a timer of the test.
    const auto fetchesAfter = [&](qint64 fakeTime) {
        QList<qint64> times;
        for (const FakeBaseStationHttp::Request &request : http.requestsFor(bluetoothDocument)) {
            if (request.elapsedMs > fakeTime)
                times.append(request.elapsedMs);
        }
        return times;
    };

    QList<QByteArray> sent;
    // Negative until a command has been sent, which lets the first one go out without waiting for
    // a poll.
    qint64 sentAt = -1;
    QElapsedTimer sinceSent;
    int delayMs = 0;
    for (const QChar command : commands) {
        if (sentAt >= 0 && whilePolling) {
            // Waits for a fetch that belongs to the previous command and then for its end, so the
            // next command falls between two fetches of a running poll.
            TRY_VERIFY(!fetchesAfter(sentAt).isEmpty());
            QVERIFY(DocumentTestSupport::waitForDocumentRuns());
            QVERIFY2(holder->isPolling(), "the next command comes while the poll runs");
        }
        // The same moment on two clocks: the fake's, to pick out later fetches, and a local one,
        // to work out how long the waits below still have to last.
        sentAt = http.elapsedMs();
        sinceSent.start();
        if (command == QLatin1Char('P')) {
            page->pair();
            // Overwritten with each command, so after the loop it holds the delay of the last one,
            // which the expected times are built on.
            delayMs = timings.pairDelayMs;
            sent.append(corvelPair);
        } else {
            page->reset();
            delayMs = timings.resetDelayMs;
            sent.append(corvelReset);
        }
    }

    // The poll runs until the last command's own give-up check, and ends there.
    const qint64 giveUpAt = delayMs + timings.giveUpMs;
    TRY_VERIFY(holder->isPolling());
    const bool pairedLast = commands.endsWith(QLatin1Char('P'));
    // Stops 100 ms short of the check: after a Pair that is 800 - 100 = 700 ms from the tap, less
    // the time already gone. A check left over from an earlier command would end the poll inside
    // this stretch. The pairing flag must hold throughout after a Pair and stay down after a
    // Reset.
    QUIET_VERIFY(holder->isPolling() && holder->isPairing() == pairedLast, int(giveUpAt - 100 - sinceSent.elapsed()));
    TRY_VERIFY(!holder->isPolling());
    // Two intervals, 800 ms, without a new start: no earlier command may bring the poll back.
    QUIET_VERIFY(!holder->isPolling(), 2 * timings.pollIntervalMs);
    const QList<qint64> fetches = fetchesAfter(sentAt);
    QVERIFY2(!fetches.isEmpty(), "the last command's poll fetched");
    // After a Pair the first fetch may not come before 100 + 400 - 5 = 495 ms. One that came
    // sooner would belong to the rhythm of an earlier command.
    QVERIFY2(fetches.first() - sentAt >= delayMs + timings.pollIntervalMs - 5,
        qPrintable(QStringLiteral("first fetch %1 ms after the command").arg(fetches.first() - sentAt)));
    // No fetch may follow the last command's give-up, apart from a tolerance that is scaled like
    // the other time limits.
    QVERIFY2(fetches.last() - sentAt <= giveUpAt + TestTimeouts::scaled(100),
        qPrintable(QStringLiteral("last fetch %1 ms after the command").arg(fetches.last() - sentAt)));

    // What the give-up leaves lets Pair start again.
    QVERIFY(!holder->isPairing());
    QCOMPARE(holder->pulseOpacity(), BluetoothController::restingOpacity);
    page->pair();
    sent.append(corvelPair);
    // The list holds every command of the loop plus this last Pair, so the comparison covers their
    // order as well as their number.
    QVERIFY(_station->udp().waitForDatagrams(int(sent.size())));
    QCOMPARE(_station->udp().payloads(), sent);
}

void TestBluetoothPairing::otherModelsSendTheirDatagrams_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("RQ-410") << "RQ-410";
    QTest::newRow("WV-OLP") << "WV-OLP";
    QTest::newRow("unknown") << "XR-1";
}

void TestBluetoothPairing::otherModelsSendTheirDatagrams()
{
    QFETCH(QString, model);
    // Replaces the RQ-2K that init has set, and does so before the page opens.
    GetIpAddressFromTextfeild::setAudioDevice(model);
    std::unique_ptr<BluetoothPairingState> page = openPage();
    QVERIFY(!page->isCorvelModel());
    page->pair();
    page->pair();
    page->reset();
    // Two from the Pair taps, which are not held back here as they are for the Corvel model, and
    // three from Reset: the pair command once more, then the two that follow it.
    QVERIFY(_station->udp().waitForDatagrams(5));
    QCOMPARE(_station->udp().payloads(),
        (QList<QByteArray>{otherPair, otherPair, otherPair, "#SLP[T10];", "#GPO1[\"CLOSE\",D800];"}));
    QVERIFY(!MicEventStore::instance()->isRq410BluetoothPaired());
    // 150 + 150 + 100 = 400 ms, long enough for a poll after Reset to have started and fetched if
    // these models had one.
    QUIET_VERIFY(!page->controller()->isPolling(), shortTimings().resetDelayMs + shortTimings().pollIntervalMs + 100);
    QVERIFY(!page->controller()->isPairing());
    QCOMPARE(page->controller()->pulseOpacity(), BluetoothController::restingOpacity);
    QCOMPARE(_station->http().requests().size(), 0);
}

void TestBluetoothPairing::demoAndOfflineSendNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("demo");
    // Whether Reset starts a poll, which of these rows only the RQ-2K in demo mode does.
    QTest::addColumn<bool>("resetPolls");

    QTest::newRow("RQ-2K demo") << "RQ-2K" << true << true;
    QTest::newRow("RQ-410 demo") << "RQ-410" << true << false;
    QTest::newRow("RQ-2K offline") << "RQ-2K" << false << false;
    QTest::newRow("RQ-410 offline") << "RQ-410" << false << false;
}

void TestBluetoothPairing::demoAndOfflineSendNothing()
{
    QFETCH(QString, model);
    QFETCH(bool, demo);
    QFETCH(bool, resetPolls);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    // Two ways to have no base station: demo mode, or a connectivity report with no connection
    // kinds in it.
    if (demo)
        WelcomeController::setIsDemoMode(true);
    else
        ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    // Starts as true, so the false checked after the poll must have been written during this run.
    PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, true);

    std::unique_ptr<BluetoothPairingState> page = openPage();
    page->pair();
    QVERIFY(!page->controller()->isPairing());
    QCOMPARE(pairingState(), QStringLiteral("notpaired"));
    page->reset();
    // Demo Reset on RQ-2K still polls, without requests, until the give-up check ends it.
    TRY_COMPARE(page->controller()->isPolling(), resetPolls);
    if (resetPolls) {
        TRY_VERIFY_WITHIN(!page->controller()->isPolling(), 3000);
        QCOMPARE(isDialogShown(), std::optional<bool>(false));
    }
    // Quiet for 300 ms, so that a datagram sent late by Pair or Reset would still be noticed.
    QUIET_VERIFY(_station->udp().received().isEmpty(), 300);
    QVERIFY(_station->http().requests().isEmpty());
}

void TestBluetoothPairing::noDialogUnlessArmed_data()
{
    QTest::addColumn<bool>("writePreference");
    QTest::addColumn<bool>("popupOpen");
    // The first row leaves the preference without a value, the second arms the dialog but has
    // another popup in its way.
    QTest::newRow("preference never written") << false << false;
    QTest::newRow("another popup open") << true << true;
}

void TestBluetoothPairing::noDialogUnlessArmed()
{
    QFETCH(bool, writePreference);
    QFETCH(bool, popupOpen);
    if (writePreference)
        PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, false);
    std::unique_ptr<BluetoothPairingState> page = openPage();
    page->setDialogOpen(popupOpen);
    QSignalSpy dialogs(page.get(), &BluetoothPairingState::showSuccessDialog);
    // Starts the poll without a tap, since Pair would write the preference and so arm the dialog
    // in the first row.
    page->controller()->updateBluetoothState();
    QVERIFY(page->controller()->isPolling());
    // Written straight into the store, so the flags can be checked at once without waiting for an
    // answer. The state still ends the poll and counts as paired; only the dialog stays away.
    MicEventStore::instance()->setBluetoothPairingState(QStringLiteral("paired"));
    QCOMPARE(dialogs.size(), 0);
    QVERIFY(page->controller()->isPaired());
    QVERIFY(!page->controller()->isPolling());
    QVERIFY(!page->controller()->dialogShown());
}

void TestBluetoothPairing::onePollAtATime()
{
    _station->http().answer(bluetoothDocument, pairState("notpaired"));
    auto *holder = ControllerRegistry::instance()->put<BluetoothController>();
    holder->updateBluetoothState();
    // The second call must not add a second run of fetches beside the first.
    holder->updateBluetoothState();
    // One poll fetches at 150, 300 and 450 ms, so at most three times within 550 ms; two side by
    // side would make up to six.
    QVERIFY(TestTimeouts::expectQuiet(
        shortTimings().pollIntervalMs * 3 + 100, [&] { return _station->http().count(bluetoothDocument) <= 3; }));
    const int fetches = _station->http().count(bluetoothDocument);
    // The lower bound allows for one fetch that comes late.
    QVERIFY(fetches >= 2 && fetches <= 3);
    // Without a page the give-up check ends the poll.
    TRY_VERIFY_WITHIN(!holder->isPolling(), 3000);
}

// The steps a page scheduled do not run once it has gone, and a pairing it followed is over.
void TestBluetoothPairing::leavingThePageEndsItsSteps()
{
    _station->http().answer(bluetoothDocument, pairState("pairing"));
    std::unique_ptr<BluetoothPairingState> page = openPage();
    // Guarded, because the page goes while the holder has to stay.
    QPointer<BluetoothController> holder = page->controller();
    page->pair();
    QVERIFY(holder->isPairing());
    // This destroys the page, while page->reset() would tap its Reset button. It comes within the
    // 100 ms before the poll starts, so that step is still pending.
    page.reset();
    // The condition is only that the holder lives on. The 100 + 300 = 400 ms give the pending step
    // time to fall due, so the checks after it mean something.
    QUIET_VERIFY(holder, shortTimings().pairDelayMs + shortTimings().pollIntervalMs * 2);
    QVERIFY(!holder->isPolling());
    QVERIFY(!holder->isPairing());
    QVERIFY(_station->http().requests().isEmpty());

    // A poll under way ends with the page as well.
    page = openPage();
    page->pair();
    TRY_COMPARE(_station->http().count(bluetoothDocument), 1);
    // Leaves a second step pending next to the poll that already ran; destroying the page on the
    // next line has to end both.
    page->reset();
    page.reset();
    // Watches for 150 + 300 = 450 ms, enough for the pending Reset to start a poll and fetch if it
    // were still alive.
    QUIET_COMPARE(
        _station->http().count(bluetoothDocument), 1, shortTimings().resetDelayMs + shortTimings().pollIntervalMs * 2);
    QVERIFY(!holder->isPolling());
}

void TestBluetoothPairing::pollEndsWithTheHolder()
{
    _station->http().answer(bluetoothDocument, pairState("pairing"));
    // The route that registers the holder, as the faceplate pages do.
    Router::instance()->push(QStringLiteral("views/corvel_device/CorvelHorizontalDetailPage.qml"));
    auto *holder = ControllerRegistry::instance()->put<BluetoothController>();
    holder->updateBluetoothState();
    TRY_COMPARE(_station->http().count(bluetoothDocument), 1);
    // Leaving the route takes the holder out of the registry, so the local pointer must not be
    // used from here on.
    Router::instance()->pop();
    QVERIFY(!ControllerRegistry::instance()->find<BluetoothController>());
    // Three intervals, 450 ms, in which a poll that had outlived its holder would fetch again.
    QUIET_COMPARE(_station->http().count(bluetoothDocument), 1, shortTimings().pollIntervalMs * 3);
}

void TestBluetoothPairing::holderIsShared()
{
    auto *registered = ControllerRegistry::instance()->put<BluetoothController>();
    // Set before the page opens, so finding it afterwards shows that the page took over this
    // holder and did not reset it.
    registered->setIsDisconnecting(true);
    std::unique_ptr<BluetoothPairingState> page = openPage();
    QCOMPARE(page->controller(), registered);
    QVERIFY(page->controller()->isDisconnecting());
    QCOMPARE(registered->backgroundImage(), QStringLiteral("assets/images/background/appbackground_BlueCircles.png"));
}

// The faceplate pages reach the holder by the names of its members only.
void TestBluetoothPairing::faceplateDisconnectDrivesTheHolder()
{
    _station->http().answer(bluetoothDocument, pairState("notpaired"));
    auto *holder = ControllerRegistry::instance()->put<BluetoothController>();
    QVERIFY(holder);
    // A second put gives back the registered holder instead of replacing it; pages and tests rely
    // on this to reach the same one.
    QCOMPARE(ControllerRegistry::instance()->put<BluetoothController>(), holder);
    // Sets up a running pairing with its dialog shown, so that each change the disconnect makes is
    // visible.
    holder->setIsPairing(true);
    holder->setDialogShown(true);
    PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, true);
    TestTimings::set(&BaseStationTimings::bluetoothDisconnectDelayMs, 100);
    BluetoothDisconnect disconnect;
    QSignalSpy finished(&disconnect, &BluetoothDisconnect::finished);
    disconnect.run(VolumeLevelsViewModel(), holder);
    // What changes at once is checked before the wait: the disconnecting mark, the dialog flag and
    // the preference. The poll and the end of the pairing come only with finished.
    QVERIFY(holder->isDisconnecting());
    QVERIFY(!holder->dialogShown());
    QCOMPARE(isDialogShown(), std::optional<bool>(false));
    QVERIFY(finished.wait(TestTimeouts::scaled(5000)));
    QVERIFY(holder->isPolling());
    QVERIFY(!holder->isPairing());
    QVERIFY(!holder->isDisconnecting());
    // The compiler does not notice when a member of the holder that is reached by name gets
    // renamed; such a mismatch shows up as this diagnostic.
    QVERIFY(_station->log().diagnostics.filter(QStringLiteral("Bluetooth state holder has no")).isEmpty());
    QCOMPARE(_station->udp().payloads(), QList<QByteArray>{corvelReset});
    TRY_COMPARE(_station->http().count(bluetoothDocument), 1);
}

// A disconnect while a poll runs: that poll ends with the reset, and the one the disconnect
// starts has a give-up check of its own.
void TestBluetoothPairing::faceplateDisconnectBeginsThePollAnew()
{
    _station->http().answer(bluetoothDocument, pairState("notpaired"));
    auto *holder = ControllerRegistry::instance()->put<BluetoothController>();
    holder->updateBluetoothState();
    // Makes sure the first poll is really running, so that the disconnect has something to end.
    TRY_COMPARE(_station->http().count(bluetoothDocument), 1);
    TestTimings::set(&BaseStationTimings::bluetoothDisconnectDelayMs, 100);
    BluetoothDisconnect disconnect;
    QSignalSpy finished(&disconnect, &BluetoothDisconnect::finished);
    // The give-up counts from the new poll's start, not from this thread's return from the wait.
    QElapsedTimer sincePollStart;
    connect(&disconnect, &BluetoothDisconnect::finished, this, [&] { sincePollStart.start(); });
    disconnect.run(VolumeLevelsViewModel(), holder);
    // The old poll ends as soon as the disconnect starts, not when the new one begins.
    QVERIFY(!holder->isPolling());
    QVERIFY(finished.wait(TestTimeouts::scaled(5000)));
    QVERIFY(holder->isPolling());
    // The old poll's check was due 1000 ms after its start. The new poll starts at least 150 + 100
    // = 250 ms after the old one and is watched for 900 ms, so up to 1150 ms: a check left over
    // from the old poll would fall inside.
    QUIET_VERIFY(holder->isPolling(), int(shortTimings().giveUpMs - 100 - sincePollStart.elapsed()));
    TRY_VERIFY(!holder->isPolling());
}

void TestBluetoothPairing::mixerStepOpensTheMixer()
{
    std::unique_ptr<BluetoothPairingState> page = openPage();
    QSignalSpy pushes(Router::instance(), &Router::pushRequested);
    page->openMixer();
    QCOMPARE(pushes.size(), 1);
    // The second argument of the signal carries the page's address; only the end of its path is
    // compared, so where the pages are loaded from does not matter.
    QVERIFY(pushes.first().at(1).toUrl().path().endsWith(QLatin1String("views/volumeLevels/SliderScreen.qml")));
    // The mixer is told that it is not muted through the router's arguments, not through the
    // signal.
    QCOMPARE(Router::instance()->arguments().value(QStringLiteral("isMuted")), QVariant(false));
}

// Supplies main, which runs the private slots in the order they are declared. The moc output is
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestBluetoothPairing)
#include "tst_bluetooth_pairing.moc"
