/*
 * Drives the settings screen with clicks and changes of state, and checks which rows it shows,
 * which pages they open and what it hands back when it closes. Some tests load the page alone in a
 * harness; others load the whole application page, so that the Router's pushes and pops produce
 * real pages with their controllers. State travels through singletons: preferences, base station,
 * demo mode, routes and registered controllers. Tests set it before loading when the page should
 * start with it, and afterwards when the page should react.
 */
#include "PeriphTestSupport.h"
#include "main/AppRoutes.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/FakeConnectivity.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "view_models/BaseStationStore.h"
#include "views/background_image/BackgroundImageController.h"
#include "views/settings/SettingsController.h"
#include "views/welcome/WelcomeController.h"

#include <QSignalSpy>
#include <QtTest>

using PeriphTestSupport::currentPage;
using PeriphTestSupport::findIn;

namespace {
// The lookup starts at the row, because the info text has the same object name in more than one
// row. The row must contain such a text: the result is used without a check.
QString infoOf(QQuickItem *row)
{
    return findIn(row, QStringLiteral("settingsRowInfo"))->property("text").toString();
}
} // namespace

class TestSettingsScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    // Runs before each test and each data row, so demo mode or a lost connection set by one row is
    // followed by a new start for the next.
    void init()
    {
        TestEnvironment::installFakeConnectivity();
        PeriphTestSupport::freshState();
        QVERIFY(PeriphTestSupport::seedBackgrounds());
    }

    void routeIsRegisteredWithItsBinding()
    {
        // The entry is checked before its page is read, since a failed QVERIFY leaves the test and
        // so keeps a null pointer from being used.
        const RouteEntry *route = AppRoutes::find(QStringLiteral("/settings"));
        QVERIFY(route);
        QCOMPARE(route->page, QStringLiteral("views/settings/SettingScreen.qml"));

        QmlHarness harness(QSize(1100, 750));
        QVERIFY2(harness.load(QStringLiteral("main/MyApp.qml")), qPrintable(harness.errors().join('\n')));
        // Going by route name, not by page path, is what puts the route's table entry and its
        // binding to the test.
        Router::instance()->toNamed(QStringLiteral("/settings"));
        harness.settle();
        QQuickItem *page = currentPage(harness);
        QCOMPARE(page->objectName(), QStringLiteral("settingScreen"));
        auto *bound = ControllerRegistry::instance()->find<SettingsController>();
        QVERIFY(bound);
        // The page must work on the very controller that is registered. With one of its own, other
        // pages that look it up in the registry would see different state.
        QCOMPARE(qvariant_cast<QObject *>(page->property("controller")), bound);
        QVERIFY(ControllerRegistry::instance()->find<BackgroundImageController>());

        // Both controllers go with the route.
        Router::instance()->pop();
        // The controllers are looked up only after the page had time to go.
        harness.settle();
        QVERIFY(!ControllerRegistry::instance()->find<SettingsController>());
        QVERIFY(!ControllerRegistry::instance()->find<BackgroundImageController>());
    }

    // Both window shapes run the same checks, so the rows must not depend on the orientation.
    void rowsShowTheRoomNameTheEmailAndTheMicrophoneRowWhenAStationIsThere_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("landscape") << QSize(1100, 750);
        QTest::newRow("portrait") << QSize(750, 1100);
    }

    void rowsShowTheRoomNameTheEmailAndTheMicrophoneRowWhenAStationIsThere()
    {
        QFETCH(QSize, window);
        PreferencesStore::instance()->setString(PreferenceKeys::roomName, QStringLiteral("Room 12B"));
        GetIpAddressFromTextfeild::setEmail(QStringLiteral("teacher@school.example"));
        QmlHarness harness(window);
        QVERIFY2(
            harness.load(QStringLiteral("views/settings/SettingScreen.qml")), qPrintable(harness.errors().join('\n')));
        QQuickItem *device = harness.find(QStringLiteral("rowTorvaneDevice"));
        // The room name may arrive a little after loading, so it is waited for. The e-mail is then
        // compared once, with no further wait.
        TRY_COMPARE(infoOf(device), QStringLiteral("Room 12B"));
        QCOMPARE(infoOf(harness.find(QStringLiteral("rowSignOut"))), QStringLiteral("teacher@school.example"));

        // No base station and not in demo mode: the list goes from the device row's divider
        // straight to the Bluetooth row.
        QQuickItem *microphone = harness.find(QStringLiteral("rowAddMicrophone"));
        QVERIFY(!microphone->isVisible());
        QVERIFY(!harness.find(QStringLiteral("dividerAddMicrophone"))->isVisible());
        // The position with the microphone row hidden is kept as the reference. Once that row
        // shows, the Bluetooth row must lie lower, which proves that the hidden row took up no
        // room.
        const qreal bluetoothY = harness.find(QStringLiteral("rowBluetooth"))->y();

        // The page is already loaded here, so the row has to follow the store by itself.
        BaseStationStore::instance()->setIsBaseStationAvailable(true);
        harness.settle();
        QVERIFY(microphone->isVisible());
        QVERIFY(harness.find(QStringLiteral("rowBluetooth"))->y() > bluetoothY);

        // The station is taken away again before demo mode starts. Otherwise the row would be
        // visible because of the station, and the check would say nothing about demo mode.
        BaseStationStore::instance()->setIsBaseStationAvailable(false);
        WelcomeController::setIsDemoMode(true);
        harness.settle();
        QVERIFY(microphone->isVisible());
        QVERIFY(harness.find(QStringLiteral("exitDemoModeStrip")));
        QVERIFY(harness.errors().isEmpty());
    }

    void longExtraTextsAreCutAfterTwoLines()
    {
        GetIpAddressFromTextfeild::setEmail(QStringLiteral("a.very.long.address.of.a.teacher.with.many.parts@"
                                                           "district-forty-two.school-board.example.org"));
        QmlHarness harness(QSize(1100, 750));
        QVERIFY(harness.load(QStringLiteral("views/settings/SettingScreen.qml")));
        QQuickItem *info = findIn(harness.find(QStringLiteral("rowSignOut")), QStringLiteral("settingsRowInfo"));
        // Both checks are needed: a text that just fits also has two lines, and only "truncated"
        // tells that some of it was cut.
        QVERIFY(info->property("truncated").toBool());
        QCOMPARE(info->property("lineCount").toInt(), 2);
        // The property arrives as a number, so the Qt flag is turned into an int for the
        // comparison.
        QCOMPARE(info->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
    }

    // Each row pairs the object name of a settings row with the page its click asks for. The plain
    // literals are stored as QString, which is the type of both columns.
    void rowsOpenTheirPages_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("page");
        QTest::newRow("My Account") << "rowMyAccount"
                                    << "views/myaccount/MyaccountPage.qml";
        QTest::newRow("About") << "rowAbout"
                               << "views/about_torvane/AboutTorvane.qml";
        QTest::newRow("Device") << "rowTorvaneDevice"
                                << "views/torvane_device/TorvaneDeviceScreen.qml";
        QTest::newRow("Microphone") << "rowAddMicrophone"
                                    << "views/register_microphone/RegisterMicrophone.qml";
        QTest::newRow("Bluetooth") << "rowBluetooth"
                                   << "views/bluetooth/BluetoothPairing.qml";
        QTest::newRow("Clock Settings") << "rowClockSettings"
                                        << "views/clock_settings/ClockSetting.qml";
        QTest::newRow("Background") << "rowBackgroundImage"
                                    << "views/background_image/BackgroundImageScreen.qml";
        QTest::newRow("Sign Out") << "rowSignOut"
                                  << "views/sign_out/Signout.qml";
    }

    void rowsOpenTheirPages()
    {
        QFETCH(QString, row);
        QFETCH(QString, page);
        // Without a base station the microphone row shows only in demo mode, and a hidden row
        // could not be clicked. Demo mode also brings the strip that is measured below.
        WelcomeController::setIsDemoMode(true);
        // Offline, every row still opens its page.
        PeriphTestSupport::setOnline(false);
        // The harness loads the page directly and not through the Router, so the route list is
        // built by hand to look as if the user had come from the home page.
        Router::instance()->offAllNamed(QStringLiteral("/"));
        Router::instance()->push(QStringLiteral("views/settings/SettingScreen.qml"));
        // Tall enough for every row to show above the bottom strip.
        QmlHarness harness(QSize(1000, 1600));
        QVERIFY(harness.load(QStringLiteral("views/settings/SettingScreen.qml")));
        QQuickItem *strip = harness.find(QStringLiteral("exitDemoModeStrip"));
        QVERIFY(strip);
        QQuickItem *target = harness.find(row);
        // Both edges are mapped to scene coordinates, as the two items may have different parents.
        // The row's lower edge must lie above the strip, or the click could land on the strip.
        QVERIFY(target->mapToScene(QPointF(0, target->height())).y() < strip->mapToScene(QPointF(0, 0)).y());
        harness.click(target);
        // Pages of features not in this build are not opened.
        const QStringList expected{QStringLiteral("/"), QStringLiteral("views/settings/SettingScreen.qml")};
        // For a page that exists the list grows from two names to three; for one that does not, it
        // must stay at the two that were there before the click.
        QCOMPARE(Router::instance()->routeNames(), Router::hasPage(page) ? expected + QStringList{page} : expected);
        // Guards against an empty success: if hasPage() said no to everything, the comparison
        // above would pass without one page having opened.
        QVERIFY(Router::hasPage(QStringLiteral("views/clock_settings/ClockSetting.qml")));
    }

    void chosenBackgroundShowsOnReturnAndGoesToTheHomeScreen()
    {
        QmlHarness harness(QSize(1100, 750));
        QVERIFY2(harness.load(QStringLiteral("main/MyApp.qml")), qPrintable(harness.errors().join('\n')));
        // The argument given with the push must reach the page as a property, which is checked
        // below.
        Router::instance()->push(QStringLiteral("views/settings/SettingScreen.qml"), {{"isMuted", true}});
        harness.settle();
        QQuickItem *settings = currentPage(harness);
        QCOMPARE(settings->property("isMuted").toBool(), true);
        auto *chooser = ControllerRegistry::instance()->find<BackgroundImageController>();
        // The list is filled some time after the page opens. The thumbnails counted below and the
        // image at index 7 need it complete.
        TRY_COMPARE(chooser->images().size(), 9);

        harness.click(findIn(settings, QStringLiteral("rowBackgroundImage")));
        QQuickItem *page = currentPage(harness);
        QCOMPARE(page->objectName(), QStringLiteral("backgroundImageScreen"));
        QCOMPARE(chooser->precachedThumbnails().size(), 9);
        // The chooser uses the rows the settings screen loaded.
        QCOMPARE(qvariant_cast<QObject *>(page->property("controller")), chooser);

        harness.click(findIn(page, QStringLiteral("backgroundCell_7")));
        const QString chosen = chooser->images().at(7).imageUrl;
        // The spy starts after the pushes and before the first step back, so it counts exactly the
        // two pops: chooser to settings, then settings to home.
        QSignalSpy pops(Router::instance(), &Router::popRequested);
        harness.click(findIn(page, QStringLiteral("titleBackButton")));
        // Going back must show the same settings item as before, not a newly built one, so the new
        // background has to reach a page that already exists.
        QCOMPARE(currentPage(harness), settings);
        QCOMPARE(findIn(settings, QStringLiteral("settingsBackground"))->property("picture").toUrl(),
            QUrl(SelectedBackground::assetUrl(chosen)));

        harness.click(findIn(settings, QStringLiteral("titleBackButton")));
        QCOMPARE(pops.count(), 2);
        // The argument of the second pop is the result handed to the home screen: the path of the
        // image at index 7, in the form the list holds it and not as a URL.
        QCOMPARE(pops.last().first().toString(), chosen);
        QCOMPARE(Router::instance()->routeNames(), QStringList{"/"});
        QVERIFY(harness.errors().isEmpty());
    }
};

QTEST_MAIN(TestSettingsScreen)
#include "tst_settings_screen.moc"
