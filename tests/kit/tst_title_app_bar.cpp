/*
 * Loads the title bar's QML into a harness window and checks what its slots do when clicked and
 * how large they are laid out. The navigation tests first put the shared router into a known
 * stack, then click back and watch popRequested together with the remaining routes. Router and
 * room list handover outlive a single test, so both are set afresh: the handover before every
 * test, the route stack inside the tests that navigate. Help and refresh are checked through the
 * bar's own signals.
 */
#include "routes/Router.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "utilities/RoomListHandover.h"
#include "utilities/SizeConfig.h"

#include <QSignalSpy>
#include <QtTest>

class TestTitleAppBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    // Runs before every test function and every data row. Installing an empty handover drops the
    // handler of the mixer test, which captures that test's local variables.
    void init()
    {
        TestEnvironment::resetState();
        RoomListHandover::install({});
    }

    // Qt Test calls the test of the same name once per row, and each column name must match a
    // QFETCH there.
    void backHandsThePageResultToThePageBelow_data()
    {
        QTest::addColumn<QVariantMap>("properties");
        QTest::addColumn<QVariant>("result");
        const QString path = QStringLiteral("assets/images/background/appbackground_Purple.png");
        QTest::newRow("background path") << QVariantMap{{"backgroundChangeImage", path}} << QVariant(path);
        // With no result property set, the pop must carry an invalid QVariant, not an empty
        // string.
        QTest::newRow("no result") << QVariantMap{} << QVariant();
    }

    void backHandsThePageResultToThePageBelow()
    {
        QFETCH(QVariantMap, properties);
        QFETCH(QVariant, result);
        Router *router = Router::instance();
        // Leaves one route, so the push makes the depth 2 and a single back ends at 1.
        router->offAllNamed(QStringLiteral("/"));
        router->push(QStringLiteral("views/settings/SettingScreen.qml"));
        QSignalSpy pops(router, &Router::popRequested);

        QmlHarness harness;
        properties.insert(QStringLiteral("title"), QStringLiteral("Background"));
        QVERIFY2(harness.load(QStringLiteral("utilities/TitleAppBar.qml"), properties),
            qPrintable(harness.errors().join('\n')));
        harness.click(harness.find(QStringLiteral("titleBackButton")));

        QCOMPARE(pops.size(), 1);
        QCOMPARE(pops.first().first(), result);
        QCOMPARE(router->depth(), 1);
    }

    // With "/" alone on the stack, a click must neither ask for a pop nor empty the stack.
    void backOnTheOnlyRouteDoesNothing()
    {
        Router *router = Router::instance();
        router->offAllNamed(QStringLiteral("/"));
        QSignalSpy pops(router, &Router::popRequested);
        QmlHarness harness;
        QVERIFY(harness.load(QStringLiteral("utilities/TitleAppBar.qml"), {{"title", "Select Room"}}));
        harness.click(harness.find(QStringLiteral("titleBackButton")));
        QCOMPARE(pops.size(), 0);
        QCOMPARE(router->routeNames(), QStringList{"/"});
    }

    void mixerBackHandsTheRoomListOverBeforeLeaving()
    {
        Router *router = Router::instance();
        router->offAllNamed(QStringLiteral("/"));
        router->push(QStringLiteral("views/volumeLevels/VolumeLevelScreen.qml"));
        QStringList steps;
        // Recording the depth inside the handler proves the order: "handover@2" means both routes
        // were still stacked when the list was handed over.
        RoomListHandover::install([&] { steps << QStringLiteral("handover@%1").arg(router->depth()); });
        connect(router, &Router::popRequested, this, [&] { steps << QStringLiteral("pop"); });

        QmlHarness harness;
        QVERIFY(harness.load(
            QStringLiteral("utilities/TitleAppBar.qml"), {{"title", "Volume Levels"}, {"isVolumeLevelBack", true}}));
        harness.click(harness.find(QStringLiteral("titleBackButton")));
        QCOMPARE(steps, (QStringList{"handover@2", "pop"}));

        // Other pages leave the room list alone.
        steps.clear();
        // The first back left only "/", so another route is needed for back to pop. The handler
        // stays installed; without isVolumeLevelBack it must not run.
        router->push(QStringLiteral("views/settings/SettingScreen.qml"));
        QVERIFY(harness.load(QStringLiteral("utilities/TitleAppBar.qml"), {{"title", "Settings"}}));
        harness.click(harness.find(QStringLiteral("titleBackButton")));
        QCOMPARE(steps, QStringList{"pop"});
    }

    void hiddenHelpIconStillRunsTheHandler()
    {
        QmlHarness harness;
        QObject *bar
            = harness.load(QStringLiteral("utilities/TitleAppBar.qml"), {{"title", "Events"}, {"isHelpIcon", false}});
        QVERIFY(bar);
        // The signal is looked up by name at run time, as bar is known here only as a QObject.
        QSignalSpy help(bar, SIGNAL(helpTap()));
        QQuickItem *slot = harness.find(QStringLiteral("titleHelpButton"));
        QVERIFY(!harness.find(QStringLiteral("titleHelpIcon"))->isVisible());
        // The empty slot keeps the size of a shown one.
        QCOMPARE(slot->width(), 4 * SizeConfig::widthUnit());
        QCOMPARE(slot->height(), 7 * SizeConfig::heightUnit());
        harness.click(slot);
        QCOMPARE(help.size(), 1);
    }

    void refreshSlotOnlyWhenAsked()
    {
        QmlHarness harness;
        QVERIFY(harness.load(QStringLiteral("utilities/TitleAppBar.qml"), {{"title", "Devices"}}));
        // Unlike the hidden help icon, a refresh slot nobody asked for takes no width.
        QCOMPARE(harness.find(QStringLiteral("titleRefreshButton"))->width(), 0.0);

        QObject *bar = harness.load(
            QStringLiteral("utilities/TitleAppBar.qml"), {{"title", "Devices"}, {"shouldShowRefresh", true}});
        QSignalSpy refresh(bar, SIGNAL(tappedForRefresh()));
        QQuickItem *slot = harness.find(QStringLiteral("titleRefreshButton"));
        QCOMPARE(slot->width(), 4 * SizeConfig::widthUnit());
        harness.click(slot);
        QCOMPARE(refresh.size(), 1);
    }

    void layoutFollowsTheOrientation_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("backBoxWidth");
        QTest::addColumn<qreal>("helpBoxWidth");
        QTest::addColumn<qreal>("topMargin");
        // 12.8 and 8.0 are a hundredth of the window's long and short side. The back box stays
        // 102.4 wide and the top margin 12 in both orientations; only the help box changes, from
        // 51.2 (4 × 12.8) to 80 (10 × 8).
        QTest::newRow("landscape") << QSize(1280, 800) << 8 * 12.8 << 4 * 12.8 << 1.5 * 8.0;
        QTest::newRow("portrait") << QSize(800, 1280) << 8 * 12.8 << 10 * 8.0 << 1.5 * 8.0;
    }

    void layoutFollowsTheOrientation()
    {
        QFETCH(QSize, window);
        QFETCH(qreal, backBoxWidth);
        QFETCH(qreal, helpBoxWidth);
        QFETCH(qreal, topMargin);
        QmlHarness harness(window);
        QVERIFY(harness.load(QStringLiteral("utilities/TitleAppBar.qml"), {{"title", "Settings"}}));
        QQuickItem *back = harness.find(QStringLiteral("titleBackTapBox"));
        // The tappable box is indented 2 widthUnit.
        QCOMPARE(back->x(), 2 * SizeConfig::widthUnit());
        QCOMPARE(back->width(), backBoxWidth);
        QCOMPARE(back->height(), 8 * SizeConfig::heightUnit());
        QCOMPARE(harness.find(QStringLiteral("titleHelpButton"))->width(), helpBoxWidth);
        // Scene coordinates include the offsets of all parents, so this is the distance from the
        // window's top, whereas x() above is relative to the parent.
        QCOMPARE(back->mapToScene(QPointF()).y(), topMargin);
    }
};

QTEST_MAIN(TestTitleAppBar)
#include "tst_title_app_bar.moc"
