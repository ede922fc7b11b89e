// Tab through a page as a keyboard user does: every control the focus stops at looks different
// once it has the focus, and it is in sight (a scrolling view brings it there).

#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "views/welcome/WelcomeController.h"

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
        // The fewest stops the page has: its buttons, fields, sliders and drop-downs.
        QTest::addColumn<int>("stops");
        QTest::newRow("mixer") << "views/volumeLevels/SliderScreen.qml" << 10;
        QTest::newRow("clock settings") << "views/clock_settings/ClockSetting.qml" << 1;
        QTest::newRow("pairing") << "views/bluetooth/BluetoothPairing.qml" << 2;
        QTest::newRow("registration") << "views/register_microphone/RegisterMicrophone.qml" << 1;
    }

    void everyStopShowsTheFocus()
    {
        QFETCH(QString, page);
        QFETCH(int, stops);
        QmlHarness harness(QSize(1100, 750));
        QVERIFY2(harness.load(page), qPrintable(harness.errors().join('\n')));
        QVERIFY(harness.waitUntilSteady());
        QQuickWindow *window = harness.window();
        const QRect windowArea(QPoint(0, 0), window->size());

        QSet<QQuickItem *> seen;
        // Until the focus comes round to the first stop again.
        for (int stop = 0; stop < 100; ++stop) {
            const QImage before = harness.grab();
            QTest::keyClick(window, Qt::Key_Tab);
            harness.settle();
            QQuickItem *focused = window->activeFocusItem();
            if (!focused || focused == window->contentItem() || seen.contains(focused))
                break;
            seen.insert(focused);
            const QImage after = harness.grab();
            // The control and its ring; a scrolling view may have moved it there.
            const QRect area = QmlHarness::sceneRect(focused).adjusted(-5, -5, 5, 5);
            QVERIFY2(
                windowArea.contains(QmlHarness::sceneRect(focused)), qPrintable(describe(focused) + " out of sight"));
            QVERIFY2(before.copy(area) != after.copy(area), qPrintable(describe(focused) + " shows no focus"));
            harness.saveShot(QStringLiteral("focus-%1-%2").arg(QString::fromLatin1(QTest::currentDataTag())).arg(stop));
        }
        QVERIFY2(seen.size() >= stops, qPrintable(QString::number(seen.size())));
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
    }
};

QTEST_MAIN(TestFocusMarks)
#include "tst_focus_marks.moc"
