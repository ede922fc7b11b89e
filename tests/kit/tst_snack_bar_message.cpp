/*
 * Checks the message bar from the C++ calls and from QML. One shared SnackBarMessage instance
 * holds the current message, its window and whether it is shown; the tests read either that state
 * or the bar's items in the harness window. Since the instance outlives a test, it is cleared
 * before each one.
 */
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/UtilitiesTimings.h"

#include <QElapsedTimer>
#include <QtTest>

class TestSnackBarMessage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    // aBarLeavesAfterItsDisplayTime ends with its second message still up; without this the next
    // test would begin with that bar.
    void init() { SnackBarMessage::clearSnackbarMessage(); }

    void aNewMessageReplacesTheShownOne()
    {
        QmlHarness harness;
        QVERIFY(harness.loadInline("import QtQuick\nItem {}"));
        QQuickItem *bar = harness.find(QStringLiteral("snackBar"));
        // No text is made while no bar shows.
        QVERIFY(!harness.find(QStringLiteral("snackBarText")));

        SnackBarMessage::snackbarMessage(QStringLiteral("Room is not reachable."));
        SnackBarMessage::snackbarMessage(QStringLiteral("Please check your network."));
        harness.settle();
        QQuickItem *text = harness.find(QStringLiteral("snackBarText"));
        QVERIFY(text);
        // The first is gone at once, not queued behind the second.
        QCOMPARE(text->property("text").toString(), QStringLiteral("Please check your network."));
        QVERIFY(bar->isVisible());
        // The bar's bottom edge must come to rest on the window's. The factor 1.0 turns the
        // integer height into a double, the type of the other side.
        TRY_COMPARE(bar->y() + bar->height(), harness.window()->height() * 1.0);

        SnackBarMessage::clearSnackbarMessage();
        TRY_VERIFY(!bar->isVisible());
        QVERIFY(!SnackBarMessage::instance()->shown());
    }

    void aBarLeavesAfterItsDisplayTime()
    {
        // Started before the message, so the measured time cannot come out shorter than the bar's
        // own. The 50 ms taken off below allow for timers that fire slightly early.
        QElapsedTimer clock;
        clock.start();
        SnackBarMessage::snackbarMessage(QStringLiteral("Could not connect"));
        QVERIFY(SnackBarMessage::instance()->shown());
        TRY_VERIFY_WITHIN(!SnackBarMessage::instance()->shown(), 6000);
        QVERIFY(clock.elapsed() >= UtilitiesTimings{}.snackBarDisplayMs - 50);

        // A replacement starts its own display time: it still shows after the first bar's has passed.
        const int displayMs = UtilitiesTimings{}.snackBarDisplayMs;
        // The second message comes at 3/4 of the display time and is watched for another half.
        // That ends 1.25 display times after the first message, when its timer would have run out,
        // but only halfway through the second's.
        SnackBarMessage::snackbarMessage(QStringLiteral("first"));
        QUIET_VERIFY(SnackBarMessage::instance()->shown(), displayMs * 3 / 4);
        SnackBarMessage::snackbarMessage(QStringLiteral("second"));
        QUIET_VERIFY(SnackBarMessage::instance()->shown(), displayMs / 2);
        QCOMPARE(SnackBarMessage::instance()->message(), QStringLiteral("second"));
    }

    void pagesShowBarsFromQml()
    {
        QmlHarness harness;
        QVERIFY(harness.loadInline(R"(
            import QtQuick
            import Veloran
            Item { id: page; Component.onCompleted: SnackBarMessage.snackbarMessage("No Internet <b>Connection</b>", page) }
        )"));
        // The page passed from QML tells the instance which window the bar belongs to.
        QCOMPARE(SnackBarMessage::instance()->window(), harness.window());
        QVERIFY(harness.find(QStringLiteral("snackBar"))->isVisible());
        QQuickItem *text = harness.find(QStringLiteral("snackBarText"));
        // Messages are plain text, never markup.
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(text->property("text").toString(), QStringLiteral("No Internet <b>Connection</b>"));
        QVERIFY(harness.errors().isEmpty());
    }
};

QTEST_MAIN(TestSnackBarMessage)
#include "tst_snack_bar_message.moc"
