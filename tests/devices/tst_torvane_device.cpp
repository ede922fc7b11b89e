// The base-station information page and its controller against a fake cloud and a fake base
// station on 127.0.0.231: the device cards, the system information, "Change Room" and the
// refresh with one room and with several.

#include "../documents/DocumentTestSupport.h"
#include "PageItems.h"
#include "network_call/HttpClient.h"
#include "network_call/NetworkApiService.h"
#include "platform/Platform.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/CloudTestPki.h"
#include "support/FakeBaseStationHttp.h"
#include "support/FakeCloud.h"
#include "support/LogCapture.h"
#include "support/MemoryProtectedData.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/UserProfileSingleton.h"
#include "view_models/CorvelStore.h"
#include "view_models/DeviceListModel.h"
#include "view_models/MicEventStore.h"
#include "view_models/session/RoomSelection.h"
#include "views/home/HomescreenController.h"
#include "views/select_room/SelectRoomController.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/torvane_device/SystemInfoText.h"
#include "views/torvane_device/TorvaneDeviceController.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace {
// The fake cloud and the fake base station both listen on this address, the cloud's test
// certificates are created for it, and the rooms answer names it as the device's address.
const QString host = QStringLiteral("127.0.0.231");
const QString page = QStringLiteral("views/torvane_device/TorvaneDeviceScreen.qml");
const QString devinfoPath = QStringLiteral("/system/devinfo");
const QString aboutPath = QStringLiteral("/cfg/about.htm");
const QString roomsPath = QStringLiteral("/WendroWebApi/api/getUserDeviceDetailsV2");

// The second firmware entry has only a version, so a page that picked the wrong entry would show 9
// instead of 3.4.12.
const QByteArray devinfo = R"({"devices":[{"model":"Q-2K","serialno":"QK2-1","hwrev":"C",)"
                           R"("fwinfo":[{"name":"main","id":"1","version":"3.4.12"},{"version":"9"}]}]})";

// Builds the cloud's answer with one school and rooms numbered from 1, each with one audio device
// at the fake station: roomsAnswer(2) lists "Room 1" and "Room 2". The number of rooms decides
// which way a refresh goes, so each test picks it.
QByteArray roomsAnswer(int rooms)
{
    QByteArrayList list;
    for (int i = 1; i <= rooms; ++i)
        list.append(R"({"RoomID":)" + QByteArray::number(i) + R"(,"RoomName":"Room )" + QByteArray::number(i)
            + R"(","userDevices":[{"DeviceIP":")" + host.toLatin1() + R"(","DeviceType":"Audio"}]})");
    return R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana","LastName":"Low","Email":"ana@school.example",)"
           R"("Schools":[{"SchoolName":"North","DravikDetails":[],"Rooms":[)"
        + list.join(',') + "]}]}}";
}

// A field that is switched off is not assigned at all, and the firmware can be absent (nullopt) or
// an empty list, so the rows can tell these cases apart.
Devices unit(bool serial, bool hwrev, std::optional<QList<Fwinfo>> firmware)
{
    Devices device;
    device.model = QStringLiteral("RQ-2K");
    if (serial)
        device.serialno = QStringLiteral("S-9");
    if (hwrev)
        device.hwrev = QStringLiteral("B");
    device.fwinfo = std::move(firmware);
    return device;
}

// Flattens each card to "picture|name|logo", keeping only what follows the last slash of a URL, so
// the expected values do not depend on the resource folder. A card without a name gives
// "corvel_vertical.png||corvel_logo.png", and a card with nothing set gives "||".
QStringList cardNames(const QList<DeviceListModel> &cards)
{
    QStringList list;
    for (const DeviceListModel &card : cards)
        list.append(
            card.imageUrl.section(u'/', -1) + u'|' + card.deviceName + u'|' + card.logoImageUrl.section(u'/', -1));
    return list;
}

} // namespace

// The card and system information tests check plain functions with data rows; the others drive the
// page or its controller against the fakes. Qt Test calls init and cleanup around each data row
// too, so request counts start from new fakes every time.
class TestTorvaneDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void deviceCards_data();
    void deviceCards();
    void systemInfoLines_data();
    void systemInfoLines();
    void pageShowsCardsAndSystemInfo_data();
    void pageShowsCardsAndSystemInfo();
    void refreshWithSeveralRoomsReadsAgainWhatItCleared();
    void refreshWithOneRoomReplacesAllRoutes();

private:
    // The room list's controller, put before the page as the settings page would have it.
    SelectRoomController *putRoomController(int rooms);

    // Created once in initTestCase and used by init to build each test's cloud.
    std::optional<CloudTestPki> _pki;
    // Platform is given the address of this object, so it has to last as long as the tests do.
    MemoryProtectedData _protection;
    std::unique_ptr<FakeCloud> _cloud;
    std::unique_ptr<BaseStationFixture> _station;
};

void TestTorvaneDevice::initTestCase()
{
    TestEnvironment::setUpApplication();
    Platform::setProtectedData(&_protection);
    _pki = CloudTestPki::createTrusted(host);
    // init dereferences the value, so a failure to create the certificates has to end the run
    // here; Qt Test runs no test function after a failed initTestCase.
    QVERIFY(_pki);
}

void TestTorvaneDevice::init()
{
    // Brings the session to a known start first; the sign-in, the room name and the e-mail below
    // are laid on top of it.
    DocumentTestSupport::resetSession(host, QStringLiteral("Q-2K"));
    TestEnvironment::installFakeConnectivity();
    RoomSelection::instance()->resetForTesting();
    SplashScreenController::setIsLogin(true);
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Room 1"));
    // The preferences helper and the user profile each hold the e-mail, so both get the one that
    // the rooms answer carries.
    GetIpAddressFromTextfeild::setEmail(QStringLiteral("ana@school.example"));
    UserProfileSingleton::instance()->setEmail(QStringLiteral("ana@school.example"));
    _cloud = std::make_unique<FakeCloud>(*_pki);
    QVERIFY(_cloud->listen(QHostAddress(host)));
    _station = std::make_unique<BaseStationFixture>(host);
    QVERIFY(_station->isListening());
    _station->http().answer(devinfoPath, FakeBaseStationHttp::json(devinfo));
    // This is where a re-read faceplate id of 3 comes from after a refresh has cleared the stored
    // one.
    _station->http().answer(aboutPath, FakeBaseStationHttp::text("var FaceplateID = 3;"));
    _station->udp().script("#AUD1[];", {{"AUD1 M0 0 55"}});
}

void TestTorvaneDevice::cleanup()
{
    // The reset runs while both fakes still listen, so a request made up to that point meets them
    // and not a closed port.
    TestEnvironment::resetState();
    _station.reset();
    _cloud.reset();
}

// The answer is in place before the controller exists, and the controller is pointed at the fake
// cloud before a page or pageOpened() can ask for the list. Calling this after the page has loaded
// would be too late for its first request.
SelectRoomController *TestTorvaneDevice::putRoomController(int rooms)
{
    _cloud->setAnswer(roomsPath, FakeCloud::json(roomsAnswer(rooms)));
    auto *controller = ControllerRegistry::instance()->put<SelectRoomController>();
    controller->setCloudApi(NetworkApiService(_cloud->baseUrl()));
    return controller;
}

void TestTorvaneDevice::deviceCards_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("faceplate");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QStringList>("cards");

    const QString rq410 = QStringLiteral("RQ-410_img_1.svg|Pluvex RQ410|");
    // The RQ-410 is the one model here whose card count depends on the present flag: true adds the
    // Oskaro card after its own, false leaves its own alone.
    QTest::newRow("RQ-410 present") << "RQ-410" << -1 << true
                                    << QStringList{rq410, "OskaroBaseStation_1.svg|Oskaro Base Station|"};
    QTest::newRow("RQ-410 absent") << "RQ-410" << -1 << false << QStringList{rq410};
    QTest::newRow("Q-2K vertical") << "Q-2K" << 7 << true << QStringList{"corvel_vertical.png||corvel_logo.png"};
    // Without a faceplate id (-1) the Q-2K gets the same vertical picture as with id 7.
    QTest::newRow("Q-2K none read") << "Q-2K" << -1 << false << QStringList{"corvel_vertical.png||corvel_logo.png"};
    // The lower-case model names here and in the next row check that the model is matched whatever
    // its case.
    QTest::newRow("Q-2K horizontal") << "q-2k" << 3 << false << QStringList{"corvel_horizontal.png||corvel_logo.png"};
    QTest::newRow("RQ-2K horizontal") << "rq-2k" << 2 << true
                                      << QStringList{"corvel_campus_horizontal.png||corvel_campus_logo.png"};
    QTest::newRow("RQ-2K vertical") << "RQ-2K" << 6 << true
                                    << QStringList{"corvel_campus_vertical.png||corvel_campus_logo.png"};
    QTest::newRow("tower") << "RQ-ZORLA" << -1 << true << QStringList{"Zorla_Tower.svg|Zorla Connect|"};
    QTest::newRow("receiver") << "WV-OLP" << -1 << true << QStringList{"Device_OLP_01.png|Smart Receiver OLP-01|"};
    // An unknown model still yields one card, with all three parts empty, and not an empty list.
    QTest::newRow("unknown model") << "XY-1" << 3 << true << QStringList{"||"};
}

void TestTorvaneDevice::deviceCards()
{
    QFETCH(QString, model);
    QFETCH(int, faceplate);
    QFETCH(bool, present);
    QFETCH(QStringList, cards);
    QCOMPARE(cardNames(DeviceListModel::forDevice(model, faceplate, present)), cards);
}

void TestTorvaneDevice::systemInfoLines_data()
{
    QTest::addColumn<Devices>("device");
    QTest::addColumn<QStringList>("lines");

    const QList<Fwinfo> firmware{{QStringLiteral("main"), QStringLiteral("1"), QStringLiteral("4.0.2")}};
    // The lines keep a fixed order, and in all four rows the region closes the list.
    QTest::newRow("everything") << unit(true, true, firmware)
                                << QStringList{"Model: RQ-2K", "Serial Number: S-9", "Hardware Rev: B",
                                       "Main Firmware: 4.0.2", "Region: US/CA"};
    QTest::newRow("no serial, no revision")
        << unit(false, false, firmware) << QStringList{"Model: RQ-2K", "Main Firmware: 4.0.2", "Region: US/CA"};
    // An empty firmware list and a missing one must both drop the firmware line without leaving an
    // empty label.
    QTest::newRow("empty firmware list") << unit(true, false, QList<Fwinfo>{})
                                         << QStringList{"Model: RQ-2K", "Serial Number: S-9", "Region: US/CA"};
    QTest::newRow("no firmware list") << unit(false, true, std::nullopt)
                                      << QStringList{"Model: RQ-2K", "Hardware Rev: B", "Region: US/CA"};
}

void TestTorvaneDevice::systemInfoLines()
{
    QFETCH(Devices, device);
    QFETCH(QStringList, lines);
    QCOMPARE(SystemInfoText::lines(SystemDeviceInfoModel{QList<Devices>{device}}), lines);
    // With no device in the list, or no information at all, there are no lines, not even the
    // region.
    QVERIFY(SystemInfoText::lines(SystemDeviceInfoModel{QList<Devices>{}}).isEmpty());
    QVERIFY(SystemInfoText::lines(std::nullopt).isEmpty());
}

void TestTorvaneDevice::pageShowsCardsAndSystemInfo_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("landscape") << QSize(1280, 800);
    QTest::newRow("portrait") << QSize(800, 1280);
}

void TestTorvaneDevice::pageShowsCardsAndSystemInfo()
{
    QFETCH(QSize, window);
    // Set before the page loads, so the card checks right after loading need not wait for an
    // answer from the station.
    CorvelStore::instance()->setFacePlateID(3);
    SelectRoomController *rooms = putRoomController(2);

    QmlHarness harness(window);
    QVERIFY2(harness.load(page), qPrintable(harness.errors().join('\n')));
    QCOMPARE(harness.find(QStringLiteral("titleText"))->property("text").toString(), QStringLiteral("Room 1"));
    QVERIFY(harness.find(QStringLiteral("deviceCard0")));
    // Cards are numbered from 0, so a missing deviceCard1 proves that the Q-2K has a single card.
    QVERIFY(!harness.find(QStringLiteral("deviceCard1")));
    QVERIFY(harness.find(QStringLiteral("deviceCardLogo"))->isVisible());

    // The device information arrives; the first firmware entry is the main one.
    QQuickItem *info = harness.find(QStringLiteral("systemInfoBlock"));
    // Polled, because the text appears only after the answer to the device information request has
    // been read.
    TRY_COMPARE(PageItems::visibleTexts(info, QStringLiteral("systemInfoLine")),
        (QStringList{
            "Model: Q-2K", "Serial Number: QK2-1", "Hardware Rev: C", "Main Firmware: 3.4.12", "Region: US/CA"}));

    // Two rooms: "Change Room" and no refresh icon once the list is loaded.
    TRY_VERIFY(!rooms->isRoomListLoading());
    // Which of the two buttons shows depends on the loaded list, so this waits for the change, and
    // the refresh icon is checked only after it.
    TRY_VERIFY(harness.find(QStringLiteral("changeRoomButton"))->isVisible());
    QVERIFY(!harness.find(QStringLiteral("titleRefreshButton"))->isVisible());
    // The button's left edge must lie to the right of the block's right edge. Both points are
    // mapped to the scene because positions relative to different parents cannot be compared, and
    // the rule holds for landscape and portrait alike.
    QVERIFY(harness.find(QStringLiteral("changeRoomButton"))->mapToScene(QPointF(0, 0)).x()
        > info->mapToScene(QPointF(info->width(), 0)).x());
    QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
}

void TestTorvaneDevice::refreshWithSeveralRoomsReadsAgainWhatItCleared()
{
    CorvelStore::instance()->setFacePlateID(3);
    // The faceplate and the pairing state start with values that differ from the cleared ones;
    // otherwise the checks after refresh() would pass even if nothing had been cleared.
    MicEventStore::instance()->setBluetoothPairingState(QStringLiteral("paired"));
    SelectRoomController *rooms = putRoomController(3);
    auto *controller = ControllerRegistry::instance()->put<TorvaneDeviceController>();
    // Opens the controller without any QML, which starts the first reading of the room list and of
    // the device information.
    controller->pageOpened();
    TRY_VERIFY(!rooms->isRoomListLoading());
    TRY_COMPARE(_station->http().count(devinfoPath), 1);
    // The first reading has to be finished before the refresh. An answer still on its way could
    // fill the model again just after it was cleared and upset the checks below.
    TRY_VERIFY(controller->hasSystemDevice());

    controller->refresh();
    // These checks follow refresh() without running the event loop, so they hold only if the
    // clearing and the start of the new list request happen within the call itself.
    QVERIFY(rooms->isRoomListLoading());
    QVERIFY(rooms->fromLogin());
    QCOMPARE(CorvelStore::instance()->facePlateID(), -1);
    QVERIFY(!MicEventStore::instance()->systemDeviceInfoModel());
    QCOMPARE(MicEventStore::instance()->bluetoothPairingState(), QStringLiteral("notpaired"));
    QVERIFY(!MicEventStore::instance()->isCorvelDeviceAvailable());

    // The list comes back with three rooms: the faceplate and the device information are read
    // again.
    TRY_VERIFY(!rooms->isRoomListLoading());
    // One request came from pageOpened() and one from the refresh.
    QCOMPARE(_cloud->requestsTo(roomsPath).size(), 2);
    // With three rooms the choice is left to the user, so the refresh must not settle on one by
    // itself.
    QVERIFY(!rooms->isRoomSettled());
    // The id goes from 3 to -1 and back to 3, and only a new reading of the station's page can
    // bring it back.
    TRY_COMPARE(CorvelStore::instance()->facePlateID(), 3);
    TRY_COMPARE(_station->http().count(devinfoPath), 2);
    // The station counts a request before the controller has dealt with the answer, so the model
    // needs a wait of its own.
    TRY_VERIFY(controller->hasSystemDevice());
    // Just one reading in the whole test: pageOpened() did not ask for this page, the refresh did.
    QCOMPARE(_station->http().count(aboutPath), 1);
    // Nothing was chosen, so nothing was probed.
    QVERIFY(_station->udp().received().isEmpty());
}

void TestTorvaneDevice::refreshWithOneRoomReplacesAllRoutes()
{
    const LogCapture &log = _station->log();
    // A single room leaves nothing to choose, so the refresh goes on to the home screen by itself.
    SelectRoomController *rooms = putRoomController(1);
    auto *controller = ControllerRegistry::instance()->put<TorvaneDeviceController>();
    controller->pageOpened();
    TRY_VERIFY(!rooms->isRoomListLoading());

    controller->refresh();
    // The log line tells that the home route replaced the whole stack. The longer limit leaves
    // time for the list request and the station's answer that come before it.
    TRY_VERIFY_WITHIN(
        log.diagnostics.contains(QStringLiteral("Opening the home route in place of every route")), 20'000);
    // The home page must not also be opened in the ordinary way, on top of the routes already
    // there.
    QVERIFY(!log.diagnostics.contains(QStringLiteral("Opening the home page")));
    // value(0) gives an empty array when nothing was sent, so the comparison fails instead of
    // reading past the end of the list.
    QCOMPARE(_station->udp().payloads().value(0), QByteArray("#AUD1[];"));
    // The refresh reads nothing more itself: the home screen built anew reads the room's state.
    TRY_COMPARE(_station->http().count(aboutPath), 1);
    // The registry has this controller only if the home screen was really built, not merely
    // announced in the log.
    QVERIFY(ControllerRegistry::instance()->find<HomescreenController>());
}

QTEST_MAIN(TestTorvaneDevice)
#include "tst_torvane_device.moc"
