/*
 * Checks the level bar at two levels. The first test calls the static geometry functions with
 * plain numbers, and the second loads the real QML item, sets its properties and looks at pixels
 * of the grabbed picture. Together they tie the computed fill to what is drawn.
 */
#include "support/QmlHarness.h"
#include "widgets/MyRoundedRectSliderTrackShape.h"

#include <QTest>

class TestLevelBar : public QObject
{
    Q_OBJECT

private slots:
    void fill_data();
    void fill();
    void drawnBar_data();
    void drawnBar();
};

void TestLevelBar::fill_data()
{
    QTest::addColumn<qreal>("trackHeight");
    QTest::addColumn<qreal>("value");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<QRectF>("track");
    QTest::addColumn<QRectF>("active");

    // The track is centred vertically in the 200 by 60 area that fill() passes: (60 - 44) / 2
    // gives the top edge of 8.
    const QRectF track(0, 8, 200, 44);
    QTest::newRow("empty") << 44.0 << 0.0 << false << track << QRectF(0, 8, 0, 44);
    QTest::newRow("full") << 44.0 << 100.0 << false << track << track;
    // Values run from 0 to 100. Here 17 steps of 100/30 give about 56.67, and that percentage of
    // 200 is a width of 113.33.
    QTest::newRow("level 17") << 44.0 << 17 * 3.3333333333333335 << false << track
                              << QRectF(0, 8, 113.33333333333334, 44);
    // The fill grows from the right edge: 25 percent of 200 is 50 wide, so it starts at 150.
    QTest::newRow("right to left") << 44.0 << 25.0 << true << track << QRectF(150, 8, 50, 44);
    // A value above 100 is clamped, so the fill never exceeds the track.
    QTest::newRow("beyond the scale") << 44.0 << 140.0 << false << track << track;
    QTest::newRow("no track") << 0.0 << 50.0 << false << QRectF() << QRectF();
}

void TestLevelBar::fill()
{
    QFETCH(qreal, trackHeight);
    QFETCH(qreal, value);
    QFETCH(bool, rightToLeft);
    QFETCH(QRectF, track);
    QFETCH(QRectF, active);

    const QRectF shownTrack = MyRoundedRectSliderTrackShape::trackRect(QSizeF(200, 60), trackHeight);
    QCOMPARE(shownTrack, track);
    // A zero track height gives an empty track, for which no active rectangle is computed.
    if (!track.isEmpty())
        QCOMPARE(MyRoundedRectSliderTrackShape::activeRect(shownTrack, value, rightToLeft), active);
}

void TestLevelBar::drawnBar_data()
{
    QTest::addColumn<qreal>("value");
    QTest::addColumn<qreal>("trackHeight");
    QTest::addColumn<bool>("leftFilled");
    QTest::addColumn<bool>("rightFilled");

    QTest::newRow("empty") << 0.0 << 40.0 << false << false;
    QTest::newRow("half") << 50.0 << 40.0 << true << false;
    QTest::newRow("full") << 100.0 << 40.0 << true << true;
    QTest::newRow("no track") << 100.0 << 0.0 << false << false;
}

void TestLevelBar::drawnBar()
{
    QFETCH(qreal, value);
    QFETCH(qreal, trackHeight);
    QFETCH(bool, leftFilled);
    QFETCH(bool, rightFilled);

    QmlHarness harness(QSize(400, 100));
    QObject *bar = harness.loadInline(R"(
        import QtQuick
        import Veloran
        Item {
            InnerShadowSlider { objectName: "bar"; x: 50; y: 20; width: 300; height: 42 }
        }
    )");
    QVERIFY2(bar, qPrintable(harness.errors().join('\n')));
    QQuickItem *slider = harness.find(QStringLiteral("bar"));
    slider->setProperty("value", value);
    // Both properties are set after loading, so the bar has to follow changes and not just its
    // initial values.
    slider->setProperty("trackHeight", trackHeight);
    // Dragging across it changes nothing.
    harness.drag(slider, QPointF(10, 5), QPointF(290, 5));
    QCOMPARE(slider->property("value").toReal(), value);

    harness.settle();
    const QImage picture = harness.grab();
    // The 20 is the item's y in the QML above; with a height of 42 the sampled row is 41.
    const int middle = 20 + int(slider->height() / 2);
    // Each sample is compared with the background at y 5 in the same column, above the bar, and
    // must be more than 40 grey levels lighter. Columns 80 and 320 lie 30 pixels inside the ends
    // of the bar, so a half fill, ending near 200, covers only the first.
    auto lighter = [&](int x) { return qGray(picture.pixel(x, middle)) > qGray(picture.pixel(x, 5)) + 40; };
    QCOMPARE(lighter(80), leftFilled);
    QCOMPARE(lighter(320), rightFilled);
}

QTEST_MAIN(TestLevelBar)
#include "tst_level_bar.moc"
