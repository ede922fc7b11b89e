// The real Veloran on the test's X server, signed in to a room whose base station is a fake:
// microphone registration and Bluetooth pairing reached from the pages a teacher uses, with the
// exact datagrams the base station receives and the pairing state the fake reports. Where to
// click, and what each page looks like, comes from the same pages laid out in this process first.
//
// With VELORAN_TEST_SHOTS naming a folder, the window is saved there at each step.

#include "../documents/DocumentTestSupport.h"
#include "PageLayout.h"
#include "VeloranRun.h"
#include "support/FakeBaseStationHttp.h"
#include "support/FakeBaseStationUdp.h"
#include "support/TestEnvironment.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationState.h"
#include "view_models/CorvelState.h"
#include "view_models/MicEventState.h"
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
    CorvelState::instance()->setFacePlateID(campusHorizontalFaceplate);
    // The base station answered the program's start.
    BaseStationState::instance()->setIsBaseStationAvailable(true);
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
        = page == homePage ? homePageWithBaseStation() : std::make_unique<PageLayout>(page);
    if (!layout->isLoaded())
        qWarning() << layout->errors();
    if (page == settingsPage) {
        // A check of the base station by a page laid out before may have come since.
        BaseStationState::instance()->setIsBaseStationAvailable(true);
        layout->waitFor(QStringLiteral("rowAddMicrophone"));
    }
    const QPointF at = layout->centreOf(objectName, inside);
    return {at, layout->picture()};
}

bool found(const Place &place)
{
    return place.at.x() >= 0 && !place.page.isNull();
}
} // namespace

class MicsPairingEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void registerFromTheFaceplatePage();
    void pairingFollowsTheBaseStationToTheMixer();
    void resetOnAnotherModelSendsThreeDatagrams();

private:
    // The fakes of one base station with the answers the home page needs.
    struct Station
    {
        explicit Station(const QString &address);
        FakeBaseStationUdp udp;
        FakeBaseStationHttp http;
    };
    // From the home page to the faceplate page of an RQ-2K.
    void openFaceplatePage(VeloranRun &veloran, Station &station, const Place &home, const Place &faceplate);
};

MicsPairingEndToEndTest::Station::Station(const QString &address) : udp(QHostAddress(address)), http(address)
{
    udp.script("#AUD1[];", {{"AUD1 M0 0 55"}});
    udp.script("#AOT1[O1];", {{"AOT1 O1 0 40"}});
    http.answer(QStringLiteral("/scripts/sableth.cgi"), FakeBaseStationHttp::text("var sablethMode = 1;"));
    http.answer(QStringLiteral("/cfg/about.htm"), FakeBaseStationHttp::text("var FaceplateID = 2;"));
    http.answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"notpaired"})"));
}

void MicsPairingEndToEndTest::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "the test needs an X server");
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
}

void MicsPairingEndToEndTest::openFaceplatePage(
    VeloranRun &veloran, Station &station, const Place &home, const Place &faceplate)
{
    QVERIFY(station.udp.isListening() && station.http.isListening());
    QVERIFY2(veloran.waitForHome(station.udp), veloran.tail().constData());
    // The faceplate page lays out its setup rows for the faceplate the home page read.
    QVERIFY(QTest::qWaitFor([&] { return station.http.count(QStringLiteral("/cfg/about.htm")) >= 1; }, 20'000));
    QVERIFY(veloran.waitUntilShows(home.page, faceplate.page, QStringLiteral("home")));
    QVERIFY(veloran.clickUntilShows(home.at, home.page, faceplate.page, QStringLiteral("faceplate")));
    QTest::qWait(500);
}

void MicsPairingEndToEndTest::registerFromTheFaceplatePage()
{
    layOutAs(QStringLiteral("RQ-2K"));
    const Place home = placeOn(homePage, QStringLiteral("corvelButton"));
    const Place addMic = placeOn(faceplatePage, QStringLiteral("setupRowBox"), QStringLiteral("micSetupRow"));
    const Place registerButton = placeOn(registerPage, QStringLiteral("registerButton"));
    QVERIFY(found(home) && found(addMic) && found(registerButton));

    Station station(corvelStation);
    VeloranRun veloran(VeloranRun::signedInSession(corvelStation, QStringLiteral("RQ-2K")));
    openFaceplatePage(veloran, station, home, addMic);
    if (QTest::currentTestFailed())
        return;

    // "Add Mic": the registration page, which sends nothing until its button is pressed.
    station.udp.clear();
    QVERIFY(veloran.clickUntilShows(addMic.at, addMic.page, registerButton.page, QStringLiteral("register")));
    QTest::qWait(500);
    QCOMPARE(joined(station.udp.payloads()), QByteArray());
    veloran.click(registerButton.at);
    QVERIFY2(station.udp.waitForDatagrams(1, 10'000), veloran.tail().constData());
    // One command, nothing after it.
    QTest::qWait(1'500);
    QCOMPARE(joined(station.udp.payloads()), QByteArray("#OPT4[P1,B+];"));
    veloran.picture(QStringLiteral("register-after-tap"));
    QVERIFY(veloran.isRunning());
}

void MicsPairingEndToEndTest::pairingFollowsTheBaseStationToTheMixer()
{
    layOutAs(QStringLiteral("RQ-2K"));
    const Place home = placeOn(homePage, QStringLiteral("corvelButton"));
    const Place bluetoothRow
        = placeOn(faceplatePage, QStringLiteral("setupRowBox"), QStringLiteral("bluetoothSetupRow"));
    const Place pair = placeOn(pairingPage, QStringLiteral("pairButton"));
    QVERIFY(found(home) && found(bluetoothRow) && found(pair));
    // The page once the base station reported "paired": the success dialog over it, then the
    // Pair button with its selected border.
    QPointF okButton;
    QImage dialogShown;
    QRect pairButtonArea;
    QPointF mixerIcon;
    QImage pairedPage;
    {
        MicEventState::instance()->setBluetoothPairingState(QStringLiteral("paired"));
        PageLayout layout(pairingPage);
        pairButtonArea = layout.rectOf(QStringLiteral("pairButton")).adjusted(-4, -4, 4, 4);
        mixerIcon = layout.centreOf(QStringLiteral("mixerIcon"));
        pairedPage = layout.picture();
        QObject *dialog = layout.harness().findObject(QStringLiteral("pairingSuccessDialog"));
        QVERIFY(dialog && QMetaObject::invokeMethod(dialog, "open"));
        okButton = layout.centreOf(QStringLiteral("pairingSuccessOk"));
        dialogShown = layout.picture();
        MicEventState::instance()->setBluetoothPairingState(QStringLiteral("notpaired"));
    }
    QVERIFY(okButton.x() >= 0 && mixerIcon.x() >= 0 && !pairButtonArea.isEmpty());

    Station station(corvelStation);
    VeloranRun veloran(VeloranRun::signedInSession(corvelStation, QStringLiteral("RQ-2K")));
    openFaceplatePage(veloran, station, home, bluetoothRow);
    if (QTest::currentTestFailed())
        return;

    // "Pair" on the Bluetooth row while the base station is not paired: the pairing page.
    QVERIFY(veloran.clickUntilShows(bluetoothRow.at, bluetoothRow.page, pair.page, QStringLiteral("pairing")));
    QTest::qWait(500);

    // Pair: the command, then the poll of the state, which the base station moves on.
    station.http.script(QStringLiteral("/bluetooth"),
        {FakeBaseStationHttp::json(R"({"pairstate":"pairing"})"),
            FakeBaseStationHttp::json(R"({"pairstate":"paired"})")});
    const int fetchesBefore = station.http.count(QStringLiteral("/bluetooth"));
    station.udp.clear();
    veloran.click(pair.at);
    QVERIFY2(station.udp.waitForDatagrams(1, 10'000), veloran.tail().constData());
    QCOMPARE(joined(station.udp.payloads()), QByteArray("#OPT5[P1,B+]; "));
    QVERIFY(
        QTest::qWaitFor([&] { return station.http.count(QStringLiteral("/bluetooth")) >= fetchesBefore + 2; }, 30'000));
    veloran.picture(QStringLiteral("pairing-pulse"));

    // "paired": the success dialog, once; "OK" closes it and the page shows the paired button.
    QVERIFY(veloran.waitUntilShows(dialogShown, pairedPage, QStringLiteral("pairing-success")));
    veloran.click(okButton);
    QVERIFY(veloran.waitUntilShows(pairedPage, dialogShown, QStringLiteral("pairing-paired")));
    QVERIFY(veloran.waitUntilShows(pairedPage, pair.page, QStringLiteral("pairing-paired"), pairButtonArea));
    // The poll ended with "paired".
    const int fetchesAfter = station.http.count(QStringLiteral("/bluetooth"));
    QTest::qWait(4'000);
    QCOMPARE(station.http.count(QStringLiteral("/bluetooth")), fetchesAfter);
    QCOMPARE(joined(station.udp.payloads()), QByteArray("#OPT5[P1,B+]; "));

    // Step 4: the mixer, which asks for the master level and then for the line output.
    veloran.click(mixerIcon);
    QVERIFY2(QTest::qWaitFor([&] { return station.udp.payloads().contains("#AOT1[O1];"); }, 20'000),
        joined(station.udp.payloads()).constData());
    QTest::qWait(500);
    veloran.picture(QStringLiteral("mixer-from-pairing"));
    QVERIFY(veloran.isRunning());
}

void MicsPairingEndToEndTest::resetOnAnotherModelSendsThreeDatagrams()
{
    layOutAs(QStringLiteral("RQ-410"));
    const Place home = placeOn(homePage, QStringLiteral("personIcon"));
    const Place bluetoothRow = placeOn(settingsPage, QStringLiteral("rowBluetooth"));
    const Place reset = placeOn(pairingPage, QStringLiteral("resetButton"));
    QVERIFY(found(home) && found(bluetoothRow) && found(reset));

    Station station(otherStation);
    QVERIFY(station.udp.isListening() && station.http.isListening());
    VeloranRun veloran(VeloranRun::signedInSession(otherStation, QStringLiteral("RQ-410")));
    QVERIFY2(veloran.waitForHome(station.udp), veloran.tail().constData());
    QVERIFY(veloran.waitUntilShows(home.page, bluetoothRow.page, QStringLiteral("home-rq410")));
    QVERIFY(veloran.clickUntilShows(home.at, home.page, bluetoothRow.page, QStringLiteral("settings")));
    QTest::qWait(500);
    QVERIFY(veloran.clickUntilShows(bluetoothRow.at, bluetoothRow.page, reset.page, QStringLiteral("pairing-rq410")));
    QTest::qWait(500);

    station.udp.clear();
    station.http.clear();
    veloran.click(reset.at);
    QVERIFY2(station.udp.waitForDatagrams(3, 10'000), joined(station.udp.payloads()).constData());
    QTest::qWait(1'500);
    QCOMPARE(joined(station.udp.payloads()), QByteArray(R"(#GPO1["CLOSE",D63]; | #SLP[T10]; | #GPO1["CLOSE",D800];)"));
    // No state poll on this model.
    QCOMPARE(station.http.count(QStringLiteral("/bluetooth")), 0);
    veloran.picture(QStringLiteral("pairing-rq410-after-reset"));
    QVERIFY(veloran.isRunning());
}

QTEST_MAIN(MicsPairingEndToEndTest)
#include "tst_mics_pairing_end_to_end.moc"
