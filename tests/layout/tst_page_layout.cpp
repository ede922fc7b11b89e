// Every page as a user sees it at the smallest, the default and the largest landscape window, in
// portrait and on screens smaller than the window's minimum, down to a 640x480 one: no text wider
// than its box unless it elides or wraps, nothing outside the window that no scrolling reaches,
// nothing cut at a scrolling view's edge without a scroll bar that says there is more, nothing
// under the bottom strip, no two texts over one another. And a page shown during a live resize
// takes the new window's measures.
#include "../devices/DevicePageFixture.h"
#include "../documents/DocumentTestSupport.h"
#include "LayoutCheck.h"
#include "database/DatabaseHelper.h"
#include "main/BackgroundSeeding.h"
#include "network_call/NetworkApiService.h"
#include "routes/ControllerRegistry.h"
#include "routes/HomeRoute.h"
#include "routes/Router.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/UserProfileSingleton.h"
#include "view_models/BaseStationStore.h"
#include "view_models/CorvelStore.h"
#include "view_models/MicEventStore.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "views/select_room/SelectRoomController.h"
#include "views/welcome/WelcomeController.h"
#include "widgets/mic_widgets/MicrophoneDisplay.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

// Demo mode, or signed in with the network up or down.
enum Session { Demo, Online, Offline };
Q_DECLARE_METATYPE(Session)
// What else the page shows: the rooms of a signed-in teacher with a failure message over them,
// or the microphones of a room with many of them.
enum Extra { Nothing, RoomsAndFailure, ManyMicrophones };
Q_DECLARE_METATYPE(Extra)

namespace {
const QString host = QStringLiteral("127.0.0.245");
const QSize defaultWindow(1100, 750);
// Every page draws both orientations, and the window below its minimum where the screen is
// smaller: a 1024x768 projector, an 800x600 screen and a portrait 768x1366 one less the window's
// frame.
const QList<QSize> windows{defaultWindow, QSize(1050, 700), QSize(1600, 950), QSize(750, 1100), QSize(1014, 734),
    QSize(790, 568), QSize(760, 750)};
// A 640x480 screen less the window's frame, in both orientations.
const QList<QSize> smallScreen{QSize(638, 455), QSize(455, 638)};

QString sizeName(const QSize &size)
{
    return QStringLiteral("%1×%2").arg(size.width()).arg(size.height());
}

// The session of one row: the model on the fake base station, its faceplate, two microphones.
void prepareSession(const QString &model, int faceplate, Session session)
{
    DocumentTestSupport::resetSession(host, model);
    // Its rows follow the state just made.
    MicrophoneDisplay::resetForTesting();
    TestEnvironment::installFakeConnectivity();
    // Never the deployment's cloud: a room controller that asks nobody reachable.
    ControllerRegistry::instance()->put<SelectRoomController>()->setCloudApi(
        NetworkApiService(QStringLiteral("https://127.0.0.245:9")));
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Room 204"));
    CorvelStore::instance()->setFacePlateID(faceplate);
    BaseStationStore::instance()->setIsBaseStationAvailable(true);
    WelcomeController::setIsDemoMode(session == Demo);
    if (session == Offline)
        ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{ConnectionKind::None});
    MicEventStore::instance()->setMicInfoList(DevicePageFixture::twoMicrophones());
}

// A signed-in teacher's three rooms, the second chosen.
void signInWithRooms()
{
    UserProfileSingleton::instance()->setEmail(QStringLiteral("ana@school.example"));
    GetIpAddressFromTextfeild::setEmail(QStringLiteral("ana@school.example"));
    SelectRoomController::editDeviceDetails([](QList<RoomListModel> &rooms) {
        rooms = {
            {QStringLiteral("Ana"), QStringLiteral("Room 1"), QStringLiteral("North High, Room 1"),
                QStringLiteral("Audio"), {}, 1},
            {QStringLiteral("Ana"), QStringLiteral("Room 2"),
                QStringLiteral(
                    "North High School of the Arts and Sciences, Music Room 2 \U0001F3B5\U0001F469\u200D\U0001F3EB"),
                QStringLiteral("Audio, Camera"), {}, 2},
            {QStringLiteral("Ana"), QStringLiteral("Room 3"), QStringLiteral("North High, Room 3"),
                QStringLiteral("Audio"), {}, 3},
        };
    });
    SelectRoomController::setSelectedIndex(1);
}

// Eight teacher microphones and eight student ones, as the base station lists them.
FakeBaseStationHttp::Reply manyMicrophones()
{
    QByteArray document = R"({"micinfo":[)";
    for (int id = 1; id <= 16; ++id) {
        document += QStringLiteral(R"(%1{"id":%2,"type":"%3","state":"%4","fwversion":"2.10"})")
                        .arg(id > 1 ? "," : "")
                        .arg(id)
                        .arg(id <= 8 ? "teacher" : "student")
                        .arg(id % 3 ? "active" : "idle")
                        .toUtf8();
    }
    return FakeBaseStationHttp::json(document + "]}");
}

// Every scrolling view of the window at its far end, as a user who scrolled down to the last row.
void scrollToTheEnd(QQuickItem *item)
{
    if (item->inherits("QQuickFlickable") && item->property("interactive").toBool()) {
        item->setProperty("contentY", qMax(0.0, item->property("contentHeight").toReal() - item->height()));
        item->setProperty("contentX", qMax(0.0, item->property("contentWidth").toReal() - item->width()));
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        scrollToTheEnd(child);
}

} // namespace

class TestPageLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        // The pictures a first start puts in the database, and a teacher's seven presets: with the
        // "+" button the preset row is wider than any window.
        QFuture<void> backgrounds = BackgroundSeeding::generateBackgroundImageDatabase();
        QList<PresetModelClass> rows;
        for (int index = 0; index < 8; ++index) {
            rows.append(PresetModelClass::seed(index));
            rows.last().isActive = index < 7 ? 1 : 0;
        }
        QFuture<bool> presets = DatabaseHelper::instance()->seedPresets(rows);
        QVERIFY(TestTimeouts::waitFor([&] { return backgrounds.isFinished() && presets.isFinished(); }, 10'000));
    }

    void init() { SnackBarMessage::clearSnackbarMessage(); }

    void cleanup()
    {
        ControllerRegistry::instance()->clearForTesting();
        WelcomeController::setIsDemoMode(false);
    }

    void everyPageFits_data();
    void everyPageFits();
    void shownPageFollowsAResize();
};

void TestPageLayout::everyPageFits_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("faceplate");
    QTest::addColumn<Session>("session");
    // The item that shows once the page has its content (none: at once).
    QTest::addColumn<QString>("ready");
    QTest::addColumn<Extra>("extra");
    const auto row = [](const char *name, const char *page, const char *model, int faceplate, Session session,
                         const char *ready = "", Extra extra = Nothing) {
        QTest::newRow(name) << QString::fromLatin1(page) << QString::fromLatin1(model) << faceplate << session
                            << QString::fromLatin1(ready) << extra;
    };
    row("splash", "views/splash_screen/SplashScreen.qml", "RQ-2K", -1, Online);
    row("welcome", "views/welcome/WelcomeScreen.qml", "RQ-2K", -1, Online);
    row("connectivity-error", "views/welcome/ConnectivityError.qml", "RQ-2K", -1, Online);
    row("select-room", "views/select_room/SelectRoom.qml", "RQ-2K", -1, Demo);
    row("select-room-failure", "views/select_room/SelectRoom.qml", "RQ-2K", -1, Online, "roomRow2", RoomsAndFailure);
    row("home", "views/home/HomePage.qml", "RQ-2K", 2, Demo);
    row("teacher-mic", "views/TeachersMic/TeacherMic.qml", "RQ-2K", 2, Demo);
    row("teacher-mic-eight", "views/TeachersMic/TeacherMic.qml", "RQ-2K", 2, Online, "claruneRow", ManyMicrophones);
    row("student-mic", "views/student_mic/StudentMic.qml", "RQ-2K", 2, Demo);
    row("student-mic-eight", "views/student_mic/StudentMic.qml", "RQ-2K", 2, Online, "studentMicList", ManyMicrophones);
    row("mixer", "views/volumeLevels/SliderScreen.qml", "RQ-2K", 2, Demo);
    row("settings", "views/settings/SettingScreen.qml", "RQ-2K", 2, Demo);
    row("camera", "views/vistrel/Vistrel.qml", "RQ-2K", 2, Demo);
    row("camera-settings", "views/vistrel_setting/VistrelSettingScreen.qml", "RQ-2K", 2, Demo);
    row("connected-devices", "views/connected_device/ConnectedDevicePage.qml", "RQ-2K", 2, Online);
    row("my-account", "views/myaccount/MyaccountPage.qml", "RQ-2K", 2, Demo);
    row("about", "views/about_torvane/AboutTorvane.qml", "RQ-2K", 2, Demo);
    row("sign-out", "views/sign_out/Signout.qml", "RQ-2K", 2, Demo);
    row("faceplate-3", "views/corvel_device/CorvelHorizontalDetailPage.qml", "Q-2K", 3, Online);
    row("faceplate-7", "views/corvel_device/CorvelHorizontalDetailPage.qml", "Q-2K", 7, Online);
    row("faceplate-demo", "views/corvel_device/CorvelHorizontalDetailPage.qml", "Q-2K", 3, Demo);
    row("campus-2", "views/corvel_device/CorvelCampusHorizontalDetailPage.qml", "RQ-2K", 2, Online);
    row("event-buttons", "views/controls/ControlPage.qml", "Q-2K", 3, Online);
    row("base-station-info", "views/torvane_device/TorvaneDeviceScreen.qml", "Q-2K", 3, Online);
    row("status-light", "views/glimra/Glimra.qml", "RQ-2K", 2, Demo);
    row("clock", "views/clock/ClockScreen.qml", "RQ-2K", 2, Demo, "clockDate");
    row("clock-settings", "views/clock_settings/ClockSetting.qml", "RQ-2K", 2, Demo);
    row("background", "views/background_image/BackgroundImageScreen.qml", "RQ-2K", 2, Demo);
    row("bluetooth", "views/bluetooth/BluetoothPairing.qml", "RQ-2K", 2, Online);
    row("register-mic", "views/register_microphone/RegisterMicrophone.qml", "RQ-2K", 2, Demo);
    row("bluetooth-offline", "views/bluetooth/BluetoothPairing.qml", "RQ-2K", 2, Offline);
    row("register-mic-offline", "views/register_microphone/RegisterMicrophone.qml", "RQ-2K", 2, Offline);
}

void TestPageLayout::everyPageFits()
{
    QFETCH(QString, page);
    QFETCH(QString, model);
    QFETCH(int, faceplate);
    QFETCH(Session, session);
    QFETCH(QString, ready);
    QFETCH(Extra, extra);
    prepareSession(model, faceplate, session);
    BaseStationFixture station(host);
    DevicePageFixture::answer(station);
    if (extra == ManyMicrophones) {
        station.http().answer(QStringLiteral("/wms/mics"), manyMicrophones());
        // The list comes only with the answer: no short deadline, which a loaded machine passes.
        BaseStationTimings timing = DocumentTestSupport::shortTiming();
        timing.quickDocumentTimeoutMs = TestTimeouts::scaled(5000);
        BaseStationTimings::setForTesting(timing);
    }

    QStringList problems;
    {
        QVariantMap properties;
        if (extra == RoomsAndFailure) {
            signInWithRooms();
            properties.insert(QStringLiteral("fromLogin"), true);
        }
        QmlHarness harness(defaultWindow);
        QVERIFY2(harness.load(page, properties), qPrintable(harness.errors().join('\n')));
        if (!ready.isEmpty())
            TRY_VERIFY_WITHIN(harness.find(ready) && harness.find(ready)->isVisible(), 5000);
        QVERIFY(harness.waitUntilSteady());
        if (extra == RoomsAndFailure) {
            SnackBarMessage::snackbarMessage(QString::fromLatin1(SelectRoomController::noAudioDeviceMessage));
            // The bar's entrance is over.
            QVERIFY(harness.waitUntilSteady());
        }
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        harness.saveShot(tag);
        for (const QSize &size : windows + smallScreen) {
            // The page has settled at the size it opened with.
            if (size != defaultWindow) {
                harness.resize(size);
                QVERIFY(harness.waitUntilSteady());
                harness.saveShot(tag + QLatin1Char('-') + sizeName(size));
            }
            const QStringList found = LayoutCheck::problems(harness.window());
            for (const QString &problem : found)
                problems.append(sizeName(size) + QStringLiteral(": ") + problem);
        }
        // Where a user who scrolled down ends up; after the checks, which see the page as it opens.
        if (!qEnvironmentVariableIsEmpty("VELORAN_TEST_SHOTS")) {
            harness.resize(defaultWindow);
            QVERIFY(harness.waitUntilSteady());
            scrollToTheEnd(harness.window()->contentItem());
            harness.saveShot(tag + QStringLiteral("-scrolled"));
        }
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

// The demo home page in the application's own root, resized while it shows: the bottom strip and
// the feature buttons take the new window's measures at once, without another page being built.
void TestPageLayout::shownPageFollowsAResize()
{
    prepareSession(QStringLiteral("RQ-2K"), 2, Demo);
    QmlHarness harness(defaultWindow);
    QVERIFY2(harness.load(QStringLiteral("main/MyApp.qml")), qPrintable(harness.errors().join('\n')));
    HomeRoute::push();
    QQuickItem *strip = nullptr;
    QQuickItem *button = nullptr;
    TRY_VERIFY((strip = harness.find(QStringLiteral("exitDemoModeStrip"))) && strip->height() > 0);
    TRY_VERIFY((button = harness.find(QStringLiteral("teacherMicButton"))) && button->width() > 0);
    QCOMPARE(strip->width(), 1100.0);
    QCOMPARE(strip->height(), 60.0);
    const qreal buttonWidth = button->width();
    // A page opened over it and closed again leaves the home page shown.
    const int depth = Router::instance()->depth();
    Router::instance()->push(QStringLiteral("views/about_torvane/AboutTorvane.qml"));
    TRY_COMPARE(Router::instance()->depth(), depth + 1);
    TRY_VERIFY(harness.find(QStringLiteral("aboutTorvanePage")));
    Router::instance()->pop();
    TRY_COMPARE(Router::instance()->depth(), depth);
    harness.settle();

    for (const QSize &size : {QSize(1280, 800), QSize(1600, 950), QSize(750, 1100)}) {
        // The window manager's resize: the window first, the root follows it.
        harness.window()->resize(size);
        TRY_COMPARE(strip->width(), qreal(size.width()));
        const bool reference = size == QSize(1280, 800);
        const qreal heightUnits = size.width() > size.height() ? (reference ? 13 : 8) : 7;
        TRY_COMPARE(strip->height(), heightUnits * size.height() / 100);
        QVERIFY2(!qFuzzyCompare(button->width(), buttonWidth), qPrintable(sizeName(size)));
        const QRectF page = harness.find(QStringLiteral("homePage"))->boundingRect();
        QCOMPARE(page.size(), QSizeF(size));
    }
    QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
}

QTEST_MAIN(TestPageLayout)
#include "tst_page_layout.moc"
