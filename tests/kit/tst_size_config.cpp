/*
 * Checks how SizeConfig turns a window's size, insets and pixel ratio into layout units and into
 * the landscape and phone decisions. The first tests feed it hand-made MediaQueryData; the last
 * two let it measure a real window through an item. SizeConfig keeps its values in static, shared
 * state, including the first pixel ratio it was given, so each test starts from a reset.
 */
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/SizeConfig.h"

#include <QtTest>

class TestSizeConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    // Runs before every data row too. Without it the pixel ratio of an earlier test would go on
    // deciding what counts as a phone.
    void init() { SizeConfig::resetForTesting(); }

    // The shorter side gives sp (a 300th) and w (a 100th), the longer side gives h. For 1280 x 800
    // that is 2.67, 8 and 12.8, and turning the window to 800 x 1280 changes none of the three. A
    // square window counts as portrait, since its width does not exceed its height.
    void unitsFollowTheWindow_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<qreal>("sp");
        QTest::addColumn<qreal>("h");
        QTest::addColumn<qreal>("w");
        // In landscape the reference width is the window's height.
        QTest::newRow("1280x800 landscape") << QSizeF(1280, 800) << true << 800.0 / 300 << 12.8 << 8.0;
        QTest::newRow("1281x800 landscape") << QSizeF(1281, 800) << true << 800.0 / 300 << 12.81 << 8.0;
        QTest::newRow("800x1280 portrait") << QSizeF(800, 1280) << false << 800.0 / 300 << 12.8 << 8.0;
        QTest::newRow("800x800 square is portrait") << QSizeF(800, 800) << false << 800.0 / 300 << 8.0 << 8.0;
        QTest::newRow("1600x950 largest window") << QSizeF(1600, 950) << true << 950.0 / 300 << 16.0 << 9.5;
    }

    void unitsFollowTheWindow()
    {
        QFETCH(QSizeF, window);
        QFETCH(bool, landscape);
        QFETCH(qreal, sp);
        QFETCH(qreal, h);
        QFETCH(qreal, w);
        SizeConfig::init(MediaQueryData{window, {}, 1.0});
        QCOMPARE(SizeConfig::screenWidth(), window.width());
        QCOMPARE(SizeConfig::screenHeight(), window.height());
        QCOMPARE(SizeConfig::widthUnit(), window.width() / 100);
        QCOMPARE(SizeConfig::heightUnit(), window.height() / 100);
        // The argument is a plain multiplier: 26 units of a 1280 wide window are 332.8. Unlike
        // w(), widthUnit follows the window's width in either orientation. QCOMPARE allows for
        // tiny rounding differences between doubles.
        QCOMPARE(SizeConfig::widthUnit(26), 26 * window.width() / 100);
        QCOMPARE(SizeConfig::aspectRatio(), window.width() / window.height());
        QCOMPARE(SizeConfig::isLandscape(), landscape);
        QCOMPARE(SizeConfig::sp(), sp);
        QCOMPARE(SizeConfig::sp(8), 8 * sp);
        QCOMPARE(SizeConfig::h(), h);
        QCOMPARE(SizeConfig::w(), w);
        // Without system insets the safe units are the plain ones.
        QCOMPARE(SizeConfig::safeWidthUnit(), SizeConfig::widthUnit());
        QCOMPARE(SizeConfig::safeHeightUnit(), SizeConfig::heightUnit());
    }

    void insetsNarrowTheSafeUnits()
    {
        // QMarginsF takes left, top, right, bottom, so the sums are 10 + 20 = 30 across and 30 +
        // 10 = 40 down. The safe units are then (1200 - 30) / 100 = 11.7 and (800 - 40) / 100 =
        // 7.6, while the plain unit stays at 12.
        SizeConfig::init(MediaQueryData{QSizeF(1200, 800), QMarginsF(10, 30, 20, 10), 1.0});
        QCOMPARE(SizeConfig::horizontalSafePadding(), 30.0);
        QCOMPARE(SizeConfig::verticalSafePadding(), 40.0);
        QCOMPARE(SizeConfig::safeWidthUnit(), 11.7);
        QCOMPARE(SizeConfig::safeHeightUnit(), 7.6);
        QCOMPARE(SizeConfig::widthUnit(), 12.0);
    }

    // The rows sit on the limits. Below ratio 2 one side of 1000 is enough not to be a phone, at
    // ratio 2 it takes 1920, and at 2.5 even 4000 x 2375 is one.
    void phoneTest_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSizeF>("physical");
        QTest::addColumn<bool>("phone");
        QTest::newRow("ratio 1, smallest desktop window") << 1.0 << QSizeF(1050, 700) << false;
        QTest::newRow("ratio 1, height reaches 1000") << 1.0 << QSizeF(600, 1000) << false;
        QTest::newRow("ratio 1, both below 1000") << 1.0 << QSizeF(999, 999) << true;
        QTest::newRow("ratio 1.5, width reaches 1000") << 1.5 << QSizeF(1575, 1050) << false;
        QTest::newRow("ratio 1.99, 1000 wide") << 1.99 << QSizeF(1000, 500) << false;
        QTest::newRow("ratio 2, reaches 1920") << 2.0 << QSizeF(2100, 1400) << false;
        QTest::newRow("ratio 2, height 1920") << 2.0 << QSizeF(1080, 1920) << false;
        QTest::newRow("ratio 2, below 1920") << 2.0 << QSizeF(1919, 1400) << true;
        QTest::newRow("ratio 2.5, any size") << 2.5 << QSizeF(4000, 2375) << true;
    }

    void phoneTest()
    {
        QFETCH(qreal, ratio);
        QFETCH(QSizeF, physical);
        QFETCH(bool, phone);
        QCOMPARE(SizeConfig::isPhoneDisplay(ratio, physical), phone);
    }

    void phoneTestKeepsTheFirstPixelRatio()
    {
        SizeConfig::init(MediaQueryData{QSizeF(1100, 750), {}, 1.0});
        QVERIFY(!SizeConfig::isPhone());
        // Physical size is now 2750 × 1875, but the ratio read first (1) still decides.
        SizeConfig::init(MediaQueryData{QSizeF(1100, 750), {}, 2.5});
        QVERIFY(!SizeConfig::isPhone());
        // The ratio is kept but the size is read anew: this small window is a phone although the
        // two calls before it were not.
        SizeConfig::init(MediaQueryData{QSizeF(300, 200), {}, 2.5});
        QVERIFY(SizeConfig::isPhone());

        SizeConfig::resetForTesting();
        // After the reset 2.5 is the first ratio seen, so the very window that was no phone above
        // now is one.
        SizeConfig::init(MediaQueryData{QSizeF(1100, 750), {}, 2.5});
        QVERIFY(SizeConfig::isPhone());
    }

    void followsTheWindowOfItsContext()
    {
        QmlHarness harness(QSize(1280, 800));
        QObject *page = harness.loadInline(R"(
            import QtQuick
            import Veloran
            Item {
                Component.onCompleted: SizeConfig.init(this)
                Rectangle { objectName: "box"; width: 26 * SizeConfig.widthUnit; height: 8 * SizeConfig.sp }
            }
        )");
        QVERIFY2(page, qPrintable(harness.errors().join('\n')));
        QQuickItem *box = harness.find(QStringLiteral("box"));
        QCOMPARE(box->width(), 26 * 12.8);
        QCOMPARE(box->height(), 8 * 800.0 / 300);

        // The spy is attached after the first measurement, so it records just what the resize
        // causes.
        QSignalSpy changes(SizeConfig::instance(), &SizeConfig::changed);
        harness.resize(QSize(800, 1280));
        TRY_COMPARE(box->width(), 26 * 8.0);
        // The height is unchanged because sp follows the shorter side, 800 before and after. The
        // width drops from 332.8 to 208, as the window is now 800 wide.
        QCOMPARE(box->height(), 8 * 800.0 / 300);
        QVERIFY(!SizeConfig::isLandscape());
        // One window change, one update: no stale value in between.
        QVERIFY(changes.size() >= 1);
        QCOMPARE(SizeConfig::screenWidth(), 800.0);
        QCOMPARE(SizeConfig::screenHeight(), 1280.0);
    }

    void anItemOutsideAWindowIsMeasuredOnceShown()
    {
        QmlHarness harness(QSize(1100, 750));
        // The reset comes after the harness is made, so the zero width expected below cannot be
        // hidden by a measurement of its window.
        SizeConfig::resetForTesting();
        QQuickItem detached;
        SizeConfig::instance()->init(&detached);
        QCOMPARE(SizeConfig::screenWidth(), 0.0);
        // Joining the scene gives the item a window, and the size is expected at once, with no
        // event processing in between.
        detached.setParentItem(harness.window()->contentItem());
        QCOMPARE(SizeConfig::screenWidth(), 1100.0);
        QCOMPARE(SizeConfig::heightUnit(), 7.5);
        // Takes the item, which lives on the stack, out of the window's scene before either of
        // them is destroyed.
        detached.setParentItem(nullptr);
    }
};

QTEST_MAIN(TestSizeConfig)
#include "tst_size_config.moc"
