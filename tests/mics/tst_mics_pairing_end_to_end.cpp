// The real Veloran on the test's X server, signed in to a room whose base station is a fake:
// microphone registration and Bluetooth pairing reached from the pages a teacher uses, with the
// exact datagrams the base station receives and the pairing state the fake reports. Where to
// click, and what each page looks like, comes from the same pages laid out in this process first.
//
// With VELORAN_TEST_SHOTS naming a folder, the window is saved there at each step.

#include "../documents/DocumentTestSupport.h"
#include "MicsEndToEnd.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/ProgramRunner.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationStore.h"
#include "view_models/CorvelStore.h"
#include "view_models/MicEventStore.h"
#include "view_models/SpeechFeatureQueries.h"
#include "views/bluetooth/BluetoothTimings.h"
#include "views/splash_screen/SplashScreenController.h"

#include <QQuickItem>
#include <QTest>

namespace {
const QString corvelStation = QStringLiteral("127.0.0.215");
const QString otherStation = QStringLiteral("127.0.0.217");
// The campus faceplate with its setup rows in one centred row.
constexpr int campusHorizontalFaceplate = 2;

const QString homePage = QStringLiteral("views/home/HomePage.qml");
const QString faceplatePage = QStringLiteral("views/corvel_device/CorvelCampusHorizontalDetailPage.qml");
const QString registerPage = QStringLiteral("views/register_microphone/RegisterMicrophone.qml");
const QString pairingPage = QStringLiteral("views/bluetooth/BluetoothPairing.qml");
const QString settingsPage = QStringLiteral("views/settings/SettingScreen.qml");

// The session the program starts with, set here for the pages laid out in this process. No
// address here: these pages send nothing.
void layOutAs(const QString &model)
{
    DocumentTestSupport::resetSession(QString(), model);
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Lab 4"));
    GetIpAddressFromTextfeild::setName(QStringLiteral("Ana"));
    SplashScreenController::setIsLogin(true);
    CorvelStore::instance()->setFacePlateID(campusHorizontalFaceplate);
    // The base station answered the program's start.
    BaseStationStore::instance()->setIsBaseStationAvailable(true);
}

QByteArray joined(const QList<QByteArray> &payloads)
{
    return payloads.join(" | ");
}

// What a teacher tapped through, read from the pages laid out here.
struct Place
{
    QPointF at;
    QImage page;
};

Place placeOn(const QString &page, const QString &objectName, const QString &inside = {})
{
    const std::unique_ptr<PageLayout> layout
        = page == homePage ? MicsEndToEnd::homePageWithBaseStation() : std::make_unique<PageLayout>(page);
    if (!layout->isLoaded())
        qWarning() << layout->errors();
    if (page == settingsPage) {
        // A check of the base station by a page laid out before may have come since.
        BaseStationStore::instance()->setIsBaseStationAvailable(true);
        layout->waitFor(QStringLiteral("rowAddMicrophone"));
    }
    const QPointF at = layout->centreOf(objectName, inside);
    return {at, layout->picture()};
}

bool found(const Place &place)
{
    return place.at.x() >= 0 && !place.page.isNull();
}

// From the home page of an RQ-2K through its faceplate page's Bluetooth row to the pairing page.
struct PairingRoute
{
    Place home;
    Place bluetoothRow;
    Place pair;
    bool isFound() const { return found(home) && found(bluetoothRow) && found(pair); }
};

PairingRoute pairingRoute()
{
    layOutAs(QStringLiteral("RQ-2K"));
    return {placeOn(homePage, QStringLiteral("corvelButton")),
        placeOn(faceplatePage, QStringLiteral("setupRowBox"), QStringLiteral("bluetoothSetupRow")),
        placeOn(pairingPage, QStringLiteral("pairButton"))};
}
} // namespace

class TestMicsPairingEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void registerFromTheFaceplatePage();
    void pairingFollowsTheBaseStationToTheMixer();
    void pairDuringResetKeepsItsOwnTimings();
    void resetOnAnotherModelSendsThreeDatagrams();

private:
    // The fakes of one base station with the answers the home page needs.
    struct Station : BaseStationFixture
    {
        explicit Station(const QString &address);
        // What the pages a teacher taps send, joined: the home screen's state queries are left
        // out, since every resume of the window restarts its poll whichever page is on top.
        QList<QByteArray> commandList();
        QByteArray commands() { return joined(commandList()); }
        bool waitForCommands(qsizetype count, int timeoutMs);
    };
    // From the home page to the faceplate page of an RQ-2K.
    void openFaceplatePage(const ProgramRunner &program, WindowDriver &window, Station &station, const Place &home,
        const Place &faceplate);
    // On to the pairing page while the base station is not paired.
    void openPairingPage(
        const ProgramRunner &program, WindowDriver &window, Station &station, const PairingRoute &route);
};

TestMicsPairingEndToEnd::Station::Station(const QString &address) : BaseStationFixture(address)
{
    udp().script("#AUD1[];", {{"AUD1 M0 0 55"}});
    udp().script("#AOT1[O1];", {{"AOT1 O1 0 40"}});
    http().answer(QStringLiteral("/scripts/sableth.cgi"), FakeBaseStationHttp::text("var sablethMode = 1;"));
    http().answer(QStringLiteral("/cfg/about.htm"), FakeBaseStationHttp::text("var FaceplateID = 2;"));
    http().answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"notpaired"})"));
}

QList<QByteArray> TestMicsPairingEndToEnd::Station::commandList()
{
    static const QList<QByteArray> homeQueries{
        "#AUD1[];", SpeechFeatureQueries::claruneQuery, SpeechFeatureQueries::priorityQuery};
    QList<QByteArray> sent = udp().payloads();
    sent.removeIf([](const QByteArray &payload) { return homeQueries.contains(payload); });
    return sent;
}

bool TestMicsPairingEndToEnd::Station::waitForCommands(qsizetype count, int timeoutMs)
{
    return TestTimeouts::waitFor([&] { return commandList().size() >= count; }, timeoutMs);
}

void TestMicsPairingEndToEnd::initTestCase()
{
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
}

void TestMicsPairingEndToEnd::openFaceplatePage(
    const ProgramRunner &program, WindowDriver &window, Station &station, const Place &home, const Place &faceplate)
{
    QVERIFY(station.isListening());
    QVERIFY2(MicsEndToEnd::waitForHome(program, window, station.udp()), program.tail().constData());
    // The faceplate page lays out its setup rows for the faceplate the home page read.
    QVERIFY(TestTimeouts::waitFor([&] { return station.http().count(QStringLiteral("/cfg/about.htm")) >= 1; }, 20'000));
    QVERIFY(window.waitUntilShows(home.page, faceplate.page, QStringLiteral("home")));
    QVERIFY(window.tapUntilShows(home.at, home.page, faceplate.page, QStringLiteral("faceplate")));
}

void TestMicsPairingEndToEnd::openPairingPage(
    const ProgramRunner &program, WindowDriver &window, Station &station, const PairingRoute &route)
{
    openFaceplatePage(program, window, station, route.home, route.bluetoothRow);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(window.tapUntilShows(
        route.bluetoothRow.at, route.bluetoothRow.page, route.pair.page, QStringLiteral("pairing")));
    QVERIFY(window.waitUntilSteady(QStringLiteral("pairing")));
}

void TestMicsPairingEndToEnd::registerFromTheFaceplatePage()
{
    layOutAs(QStringLiteral("RQ-2K"));
    const Place home = placeOn(homePage, QStringLiteral("corvelButton"));
    const Place addMic = placeOn(faceplatePage, QStringLiteral("setupRowBox"), QStringLiteral("micSetupRow"));
    const Place registerButton = placeOn(registerPage, QStringLiteral("registerButton"));
    QVERIFY(found(home) && found(addMic) && found(registerButton));

    Station station(corvelStation);
    ProgramRunner program(MicsEndToEnd::signedInSession(corvelStation, QStringLiteral("RQ-2K")));
    WindowDriver window(program, QStringLiteral("mics-e2e"));
    openFaceplatePage(program, window, station, home, addMic);
    if (QTest::currentTestFailed())
        return;

    // "Add Mic": the registration page, which sends nothing until its button is pressed.
    station.udp().clear();
    QVERIFY(window.tapUntilShows(addMic.at, addMic.page, registerButton.page, QStringLiteral("register")));
    QVERIFY(window.waitUntilSteady(QStringLiteral("register")));
    QCOMPARE(station.commands(), QByteArray());
    window.tap(registerButton.at);
    QVERIFY2(station.waitForCommands(1, 10'000), program.tail().constData());
    // One command, nothing after it.
    QUIET_COMPARE(station.commands(), QByteArray("#OPT4[P1,B+];"), 1'500);
    window.picture(QStringLiteral("register-after-tap"));
    QVERIFY(program.isRunning());
}

void TestMicsPairingEndToEnd::pairingFollowsTheBaseStationToTheMixer()
{
    const PairingRoute route = pairingRoute();
    QVERIFY(route.isFound());
    const Place &pair = route.pair;
    // The page once the base station reported "paired": the success dialog over it, then the
    // Pair button with its selected border.
    QPointF okButton;
    QImage dialogShown;
    QRect pairButtonArea;
    QPointF mixerIcon;
    QImage pairedPage;
    {
        MicEventStore::instance()->setBluetoothPairingState(QStringLiteral("paired"));
        PageLayout layout(pairingPage);
        pairButtonArea = layout.rectOf(QStringLiteral("pairButton")).adjusted(-4, -4, 4, 4);
        mixerIcon = layout.centreOf(QStringLiteral("mixerIcon"));
        pairedPage = layout.picture();
        QObject *dialog = layout.harness().findObject(QStringLiteral("pairingSuccessDialog"));
        QVERIFY(dialog && QMetaObject::invokeMethod(dialog, "open"));
        okButton = layout.centreOf(QStringLiteral("pairingSuccessOk"));
        dialogShown = layout.picture();
        MicEventStore::instance()->setBluetoothPairingState(QStringLiteral("notpaired"));
    }
    QVERIFY(okButton.x() >= 0 && mixerIcon.x() >= 0 && !pairButtonArea.isEmpty());

    Station station(corvelStation);
    ProgramRunner program(MicsEndToEnd::signedInSession(corvelStation, QStringLiteral("RQ-2K")));
    WindowDriver window(program, QStringLiteral("mics-e2e"));
    // "Pair" on the Bluetooth row while the base station is not paired: the pairing page.
    openPairingPage(program, window, station, route);
    if (QTest::currentTestFailed())
        return;

    // Pair: the command, then the poll of the state, which the base station moves on.
    station.http().script(QStringLiteral("/bluetooth"),
        {FakeBaseStationHttp::json(R"({"pairstate":"pairing"})"),
            FakeBaseStationHttp::json(R"({"pairstate":"paired"})")});
    const int fetchesBefore = station.http().count(QStringLiteral("/bluetooth"));
    station.udp().clear();
    window.tap(pair.at);
    QVERIFY2(station.waitForCommands(1, 10'000), program.tail().constData());
    QCOMPARE(station.commands(), QByteArray("#OPT5[P1,B+]; "));
    QVERIFY(TestTimeouts::waitFor(
        [&] { return station.http().count(QStringLiteral("/bluetooth")) >= fetchesBefore + 2; }, 30'000));
    window.picture(QStringLiteral("pairing-pulse"));

    // "paired": the success dialog, once; "OK" closes it and the page shows the paired button.
    QVERIFY(window.waitUntilShows(dialogShown, pairedPage, QStringLiteral("pairing-success")));
    window.tap(okButton);
    QVERIFY(window.waitUntilShows(pairedPage, dialogShown, QStringLiteral("pairing-paired")));
    QVERIFY(window.waitUntilShows(pairedPage, pair.page, QStringLiteral("pairing-paired"), pairButtonArea));
    // The poll ended with "paired".
    const int fetchesAfter = station.http().count(QStringLiteral("/bluetooth"));
    QUIET_COMPARE(
        station.http().count(QStringLiteral("/bluetooth")), fetchesAfter, BluetoothTimings{}.pollIntervalMs + 1'000);
    QCOMPARE(station.commands(), QByteArray("#OPT5[P1,B+]; "));

    // Step 4: the mixer, which asks for the master level and then for the line output.
    window.tap(mixerIcon);
    QVERIFY2(station.udp().waitForPayload("#AOT1[O1];", 20'000), station.commands().constData());
    window.picture(QStringLiteral("mixer-from-pairing"));
    QVERIFY(program.isRunning());
}

// A base station that never pairs, and Pair tapped while Reset's poll runs: the state is fetched
// 4 s after Pair and every 3 s, the poll gives up 11 s after Pair, and Pair works again then.
void TestMicsPairingEndToEnd::pairDuringResetKeepsItsOwnTimings()
{
    const PairingRoute route = pairingRoute();
    const Place reset = placeOn(pairingPage, QStringLiteral("resetButton"));
    QVERIFY(route.isFound() && found(reset));
    const Place &pair = route.pair;

    Station station(corvelStation);
    ProgramRunner program(MicsEndToEnd::signedInSession(corvelStation, QStringLiteral("RQ-2K")));
    WindowDriver window(program, QStringLiteral("mics-e2e"));
    openPairingPage(program, window, station, route);
    if (QTest::currentTestFailed())
        return;

    FakeBaseStationHttp &http = station.http();
    const QString document = QStringLiteral("/bluetooth");
    const auto fetchesAfter = [&](qint64 fakeTime) {
        QList<qint64> times;
        for (const FakeBaseStationHttp::Request &request : http.requestsFor(document)) {
            if (request.elapsedMs > fakeTime)
                times.append(request.elapsedMs - fakeTime);
        }
        return times;
    };
    const auto joinedTimes = [](const QList<qint64> &times) {
        QStringList texts;
        for (const qint64 time : times)
            texts.append(QString::number(time));
        return texts.join(QLatin1Char(' ')).toLatin1();
    };
    const BluetoothTimings timings;
    station.udp().clear();
    const qint64 resetAt = http.elapsedMs();
    window.tap(reset.at);
    QVERIFY2(station.waitForCommands(1, 10'000), program.tail().constData());
    QVERIFY(TestTimeouts::waitFor([&] { return !fetchesAfter(resetAt).isEmpty(); }, 20'000));

    const qint64 pairAt = http.elapsedMs();
    window.tap(pair.at);
    QVERIFY2(station.waitForCommands(2, 10'000), program.tail().constData());
    QCOMPARE(station.commands(), QByteArray("#OPT5[P2, B1];  | #OPT5[P1,B+]; "));
    // Nothing is fetched past the give-up check (the tap reaches the program a little after the
    // fake's clock was read), through an interval more in which a poll that went on would fetch.
    const qint64 giveUp = timings.pairDelayMs + timings.giveUpMs;
    const auto noLateFetch = [&] {
        const QList<qint64> fetches = fetchesAfter(pairAt);
        return fetches.isEmpty() || fetches.last() <= giveUp + 500;
    };
    QVERIFY2(TestTimeouts::expectQuiet(
                 int(giveUp + timings.pollIntervalMs + 500 - (http.elapsedMs() - pairAt)), noLateFetch),
        joinedTimes(fetchesAfter(pairAt)).constData());
    const QList<qint64> fetches = fetchesAfter(pairAt);
    QVERIFY2(fetches.size() >= 2 && fetches.first() >= timings.pairDelayMs + timings.pollIntervalMs,
        joinedTimes(fetches).constData());

    window.tap(pair.at);
    QVERIFY2(station.waitForCommands(3, 10'000), station.commands().constData());
    window.picture(QStringLiteral("pairing-after-give-up"));
    QVERIFY(program.isRunning());
}

void TestMicsPairingEndToEnd::resetOnAnotherModelSendsThreeDatagrams()
{
    layOutAs(QStringLiteral("RQ-410"));
    const Place home = placeOn(homePage, QStringLiteral("personIcon"));
    const Place bluetoothRow = placeOn(settingsPage, QStringLiteral("rowBluetooth"));
    const Place reset = placeOn(pairingPage, QStringLiteral("resetButton"));
    QVERIFY(found(home) && found(bluetoothRow) && found(reset));

    Station station(otherStation);
    QVERIFY(station.isListening());
    ProgramRunner program(MicsEndToEnd::signedInSession(otherStation, QStringLiteral("RQ-410")));
    WindowDriver window(program, QStringLiteral("mics-e2e"));
    QVERIFY2(MicsEndToEnd::waitForHome(program, window, station.udp()), program.tail().constData());
    QVERIFY(window.waitUntilShows(home.page, bluetoothRow.page, QStringLiteral("home-rq410")));
    QVERIFY(window.tapUntilShows(home.at, home.page, bluetoothRow.page, QStringLiteral("settings")));
    QVERIFY(window.tapUntilShows(bluetoothRow.at, bluetoothRow.page, reset.page, QStringLiteral("pairing-rq410")));
    QVERIFY(window.waitUntilSteady(QStringLiteral("pairing-rq410")));

    station.udp().clear();
    station.http().clear();
    window.tap(reset.at);
    QVERIFY2(station.waitForCommands(3, 10'000), station.commands().constData());
    QUIET_COMPARE(station.commands(), QByteArray(R"(#GPO1["CLOSE",D63]; | #SLP[T10]; | #GPO1["CLOSE",D800];)"), 1'500);
    // No state poll on this model.
    QCOMPARE(station.http().count(QStringLiteral("/bluetooth")), 0);
    window.picture(QStringLiteral("pairing-rq410-after-reset"));
    QVERIFY(program.isRunning());
}

QTEST_MAIN(TestMicsPairingEndToEnd)
#include "tst_mics_pairing_end_to_end.moc"
