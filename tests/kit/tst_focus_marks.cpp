// Tab through a page as a keyboard user does: every control the focus stops at looks different
// once it has the focus, and it is in sight (a scrolling view brings it there).

#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "views/welcome/WelcomeController.h"
#include "widgets/KeepFocusInView.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTest>

namespace {
QString describe(const QQuickItem *item)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (!up->objectName().isEmpty())
            return QStringLiteral("%1 (%2)").arg(
                up->objectName(), QString::fromLatin1(item->metaObject()->className()));
    }
    return QString::fromLatin1(item->metaObject()->className());
}
// What of the window shows the item: its clipping ancestors, a scrolling view among them, cut it.
QRectF visibleArea(const QQuickItem *item)
{
    QRectF area(QPointF(0, 0), item->window()->size());
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip())
            area &= up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
    }
    return area;
}
} // namespace

class TestFocusMarks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
        // Nothing reaches a device; the pages show their built-in values.
        WelcomeController::setIsDemoMode(true);
    }

    void everyStopShowsTheFocus_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("window");
        // The fewest stops the page has: its buttons, fields, sliders and drop-downs.
        QTest::addColumn<int>("stops");
        const QSize normal(1100, 750);
        // A 640x480 screen, where the steps and the mixer's rows scroll.
        const QSize small(638, 455);
        QTest::newRow("mixer") << "views/volumeLevels/SliderScreen.qml" << normal << 10;
        QTest::newRow("mixer small") << "views/volumeLevels/SliderScreen.qml" << QSize(455, 638) << 10;
        QTest::newRow("clock settings") << "views/clock_settings/ClockSetting.qml" << normal << 1;
        QTest::newRow("pairing") << "views/bluetooth/BluetoothPairing.qml" << normal << 2;
        QTest::newRow("pairing small") << "views/bluetooth/BluetoothPairing.qml" << small << 2;
        QTest::newRow("registration") << "views/register_microphone/RegisterMicrophone.qml" << normal << 1;
        QTest::newRow("registration small") << "views/register_microphone/RegisterMicrophone.qml" << small << 1;
    }

    void everyStopShowsTheFocus()
    {
        QFETCH(QString, page);
        QFETCH(QSize, window);
        QFETCH(int, stops);
        QmlHarness harness(window);
        QVERIFY2(harness.load(page), qPrintable(harness.errors().join('\n')));
        QVERIFY(harness.waitUntilSteady());
        QQuickWindow *shown = harness.window();

        QSet<QQuickItem *> seen;
        // Until the focus comes round to the first stop again.
        for (int stop = 0; stop < 100; ++stop) {
            QTest::keyClick(shown, Qt::Key_Tab);
            harness.settle();
            QQuickItem *focused = shown->activeFocusItem();
            if (!focused || focused == shown->contentItem() || seen.contains(focused))
                break;
            seen.insert(focused);
            const QRectF place = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            QVERIFY2(visibleArea(focused).adjusted(-1, -1, 1, 1).contains(place),
                qPrintable(describe(focused) + " out of sight"));
            // The control and its ring, with the focus and without it.
            const QRect area = QmlHarness::sceneRect(focused).adjusted(-5, -5, 5, 5);
            const QImage withFocus = harness.grab();
            harness.saveShot(QStringLiteral("focus-%1-%2").arg(QString::fromLatin1(QTest::currentDataTag())).arg(stop));
            focused->setFocus(false);
            harness.settle();
            QVERIFY(!focused->hasActiveFocus());
            QVERIFY2(
                harness.grab().copy(area) != withFocus.copy(area), qPrintable(describe(focused) + " shows no focus"));
            focused->forceActiveFocus(Qt::TabFocusReason);
            harness.settle();
        }
        QVERIFY2(seen.size() >= stops, qPrintable(QString::number(seen.size())));
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
    }

    // How far a view of 100 over content of 300 scrolls to show a span.
    void viewScrollsTheLeastThatShows_data()
    {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<qreal>("start");
        QTest::addColumn<qreal>("end");
        QTest::addColumn<qreal>("shown");
        QTest::newRow("in sight: stays") << 50.0 << 60.0 << 140.0 << 50.0;
        QTest::newRow("just in sight at both edges") << 50.0 << 50.0 << 150.0 << 50.0;
        QTest::newRow("below: its end at the bottom") << 0.0 << 120.0 << 160.0 << 60.0;
        QTest::newRow("above: its start at the top") << 150.0 << 100.0 << 140.0 << 100.0;
        QTest::newRow("partly above") << 100.0 << 90.0 << 120.0 << 90.0;
        QTest::newRow("longer than the view: its start") << 0.0 << 120.0 << 260.0 << 120.0;
        QTest::newRow("past the end: no further than the end") << 0.0 << 250.0 << 320.0 << 200.0;
        QTest::newRow("before the start: no further than the start") << 100.0 << -6.0 << 30.0 << 0.0;
    }

    void viewScrollsTheLeastThatShows()
    {
        QFETCH(qreal, offset);
        QFETCH(qreal, start);
        QFETCH(qreal, end);
        QFETCH(qreal, shown);
        QCOMPARE(KeepFocusInView::offsetShowing(offset, 100, 300, start, end), shown);
    }
};

QTEST_MAIN(TestFocusMarks)
#include "tst_focus_marks.moc"
