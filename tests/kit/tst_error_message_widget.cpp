/*
 * Checks which message strip appears for demo mode and for a lost connection, how tall the strips
 * are, and what a tap on the demo strip undoes. The choice and the heights are first asked of the
 * static functions of ErrorMessageStrips, then of real QML loaded into a harness window. Demo
 * mode, connection state, router and user profile are reached through static calls and singletons,
 * so a test sets them before loading the QML, and init() resets state before each data row.
 */
#include "routes/Router.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/SizeConfig.h"
#include "utilities/UserProfileSingleton.h"
#include "views/welcome/WelcomeController.h"
#include "widgets/ErrorMessageStrips.h"

#include <QtTest>

namespace {
// Offline is a list holding ConnectionKind::None, not an empty list.
void setOnline(bool online)
{
    ConnectionUtil::instance()->checkStatus(
        online ? QList<ConnectionKind>{ConnectionKind::Ethernet} : QList<ConnectionKind>{ConnectionKind::None});
}
} // namespace

class TestErrorMessageWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    void init()
    {
        TestEnvironment::resetState();
        // Qt Test calls init() before each data row, so a row that stops at a failed check with
        // demo mode on does not hand it to the next one.
        WelcomeController::setIsDemoMode(false);
    }

    void demoStripWinsOverTheOfflineStrip_data()
    {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("offlineStripShown");
        // The enum travels as int: the column type and the QFETCH type must be the same, hence the
        // casts in the rows and in the comparison.
        QTest::addColumn<int>("strip");
        using S = ErrorMessageStrips;
        QTest::newRow("demo, offline") << true << false << true << int(S::ExitDemoModeStrip);
        QTest::newRow("demo, online") << true << true << true << int(S::ExitDemoModeStrip);
        QTest::newRow("offline") << false << false << true << int(S::NoInternetConnectionStrip);
        QTest::newRow("online") << false << true << true << int(S::NoStrip);
        // A false third flag holds back the offline strip alone. With demo mode on as well, the
        // next row still gets its strip.
        QTest::newRow("demo-only page, offline") << false << false << false << int(S::NoStrip);
        QTest::newRow("demo-only page, demo") << true << false << false << int(S::ExitDemoModeStrip);
    }

    void demoStripWinsOverTheOfflineStrip()
    {
        QFETCH(bool, demo);
        QFETCH(bool, online);
        QFETCH(bool, offlineStripShown);
        QFETCH(int, strip);
        QCOMPARE(int(ErrorMessageStrips::stripFor(demo, online, offlineStripShown)), strip);

        // The page's strip follows the two flags as they change.
        WelcomeController::setIsDemoMode(demo);
        setOnline(online);
        QmlHarness harness;
        QVERIFY2(harness.loadInline(R"(
            import QtQuick
            import Veloran
            Item { ErrorMessageWidget { objectName: "strips"; anchors.bottom: parent.bottom; showsOfflineStrip: shown } property bool shown }
        )",
                     {{"shown", offlineStripShown}}),
            qPrintable(harness.errors().join('\n')));
        // The item is looked up at each call and a missing one counts as hidden, so the check
        // holds whether a strip is absent or just invisible.
        const auto shown = [&](const char *name) {
            QQuickItem *item = harness.find(QString::fromLatin1(name));
            return item && item->isVisible();
        };
        // Both strips are checked in each row, so showing the two together fails even when the
        // right one is among them.
        QCOMPARE(shown("exitDemoModeStrip"), strip == ErrorMessageStrips::ExitDemoModeStrip);
        QCOMPARE(shown("noInternetConnectionStrip"), strip == ErrorMessageStrips::NoInternetConnectionStrip);

        // The same loaded widget must drop its strip when the flags change, without being loaded
        // again.
        WelcomeController::setIsDemoMode(false);
        setOnline(true);
        TRY_VERIFY(!shown("exitDemoModeStrip") && !shown("noInternetConnectionStrip"));
    }

    void demoStripHeight_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<qreal>("units");
        // The size must match exactly: 1280x800 takes 13 units, while one pixel more in width
        // falls to the general landscape value of 8.
        QTest::newRow("1280x800 exactly") << true << QSizeF(1280, 800) << false << 13.0;
        QTest::newRow("1281x800") << true << QSizeF(1281, 800) << false << 8.0;
        QTest::newRow("landscape phone") << true << QSizeF(900, 500) << true << 12.0;
        QTest::newRow("1900 wide") << true << QSizeF(1900, 1000) << false << 10.0;
        QTest::newRow("landscape other") << true << QSizeF(1100, 750) << false << 8.0;
        QTest::newRow("800x1280 exactly") << false << QSizeF(800, 1280) << false << 9.0;
        QTest::newRow("portrait other") << false << QSizeF(700, 1000) << false << 7.0;
    }

    void demoStripHeight()
    {
        QFETCH(bool, landscape);
        QFETCH(QSizeF, window);
        QFETCH(bool, phone);
        QFETCH(qreal, units);
        QCOMPARE(ErrorMessageStrips::exitDemoModeHeightUnits(landscape, window, phone), units);
    }

    void demoStripOnTheReferenceWindow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("bottomPadding");
        QTest::addColumn<qreal>("leftPadding");
        // A unit here is a hundredth of the window height, 8 pixels at 800. So 13 units make 104
        // pixels and 8 units make 64, and the text paddings switch at the same one-pixel step.
        QTest::newRow("1280x800") << QSize(1280, 800) << 13 * 8.0 << 35.0 << 20.0;
        QTest::newRow("1281x800") << QSize(1281, 800) << 8 * 8.0 << 8.0 << 0.0;
    }

    void demoStripOnTheReferenceWindow()
    {
        QFETCH(QSize, window);
        QFETCH(qreal, height);
        QFETCH(qreal, bottomPadding);
        QFETCH(qreal, leftPadding);
        QmlHarness harness(window);
        QVERIFY(harness.load(QStringLiteral("widgets/ExitDemoModeMessageButton.qml")));
        QQuickItem *strip = harness.rootItem();
        QCOMPARE(strip->height(), height);
        QCOMPARE(strip->width(), qreal(window.width()));
        QQuickItem *text = harness.find(QStringLiteral("exitDemoModeText"));
        QCOMPARE(text->property("bottomPadding").toReal(), bottomPadding);
        QCOMPARE(text->property("leftPadding").toReal(), leftPadding);
        QCOMPARE(text->property("text").toString(), QStringLiteral("Click here to Exit Demo Mode"));
    }

    void offlineStripHeight()
    {
        // The step lies at a width of 1900 inclusive: 1899 still gives 6 units. Below, a window
        // 750 high has units of 7.5 pixels, so the strip is 45 pixels tall.
        QCOMPARE(ErrorMessageStrips::noInternetConnectionHeightUnits(QSizeF(1899, 950)), 6.0);
        QCOMPARE(ErrorMessageStrips::noInternetConnectionHeightUnits(QSizeF(1900, 950)), 12.0);
        QmlHarness harness(QSize(1100, 750));
        QVERIFY(harness.load(QStringLiteral("widgets/NoInternetConnectionMessageButton.qml")));
        QCOMPARE(harness.rootItem()->height(), 6 * 7.5);
        QCOMPARE(harness.find(QStringLiteral("errorStripText"))->property("text").toString(),
            QStringLiteral("No Internet Connection. Please try again later!"));
    }

    void tappingTheDemoStripLeavesDemoMode()
    {
        Router *router = Router::instance();
        // Builds a stack of three routes, so that finding "/" alone at the end shows that the tap
        // cleared the two pages above it.
        router->offAllNamed(QStringLiteral("/"));
        router->push(QStringLiteral("views/home/HomeScreen.qml"));
        router->push(QStringLiteral("views/settings/SettingScreen.qml"));
        WelcomeController::setIsDemoMode(true);
        // The demo account is set up before the tap, so the empty email and role checked
        // afterwards come from leaving demo mode.
        UserProfileSingleton::instance()->setAccountDetailsForDemo();

        QmlHarness harness;
        QVERIFY(harness.loadInline(R"(
            import QtQuick
            import Veloran
            Item { ErrorMessageWidget { anchors.bottom: parent.bottom } }
        )"));
        QQuickItem *strip = harness.find(QStringLiteral("exitDemoModeStrip"));
        QVERIFY(strip);
        // On the text or beside it, the tap is the same.
        harness.click(harness.find(QStringLiteral("exitDemoModeText")), QPointF(10, 10));

        QVERIFY(!WelcomeController::isDemoMode());
        QCOMPARE(UserProfileSingleton::instance()->email(), QString());
        QCOMPARE(UserProfileSingleton::instance()->accountRole(), QString());
        QCOMPARE(router->routeNames(), QStringList{"/"});
    }
};

// The moc include below is needed because the class with Q_OBJECT is defined in this .cpp file and
// has no header for moc to read.
QTEST_MAIN(TestErrorMessageWidget)
#include "tst_error_message_widget.moc"
