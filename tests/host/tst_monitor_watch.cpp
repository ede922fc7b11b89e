#include "common/HostTimings.h"
#include "linux/MonitorWatch.h"
#include "support/TestTimeouts.h"

#include <QTest>
#include <QWindow>

// A request for the window's geometry that the manager leaves unanswered (xfwm4 drops one made
// while it moves the window itself) is told again as a change once the window has come to rest
// elsewhere, or once the wait for the answer is over; a few times at most for one change. One
// the manager answers is not.
class TestMonitorWatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The window's moves below come 30 ms apart; the time to come to rest is many times that
        // on the suite's scale, so that a busy machine's late move never reads as a rest.
        HostTimings timings;
        timings.windowSettledMs = settledMs;
        timings.windowPlacedWaitMs = placedWaitMs;
        timings.windowRequestRetries = 2;
        HostTimings::setForTesting(timings);
    }
    void anUnansweredRequestIsToldAgainAFewTimes();

private:
    const int settledMs = TestTimeouts::scaled(150);
    // Longer than the moves and the rest after them together.
    const int placedWaitMs = 3 * settledMs;
};

void TestMonitorWatch::anUnansweredRequestIsToldAgainAFewTimes()
{
    QWindow window;
    window.setGeometry(100, 100, 400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *watch = new MonitorWatch(&window);
    int told = 0;
    watch->setHandler([&told] { ++told; });

    // Answered: the window is where it asked to be; nothing more.
    const QRect answered(120, 110, 380, 290);
    watch->ownGeometryRequested(answered);
    window.setGeometry(answered);
    TRY_COMPARE(window.geometry(), answered);
    QTest::qWait(placedWaitMs + settledMs);
    QCOMPARE(told, 0);

    // Asked for while the manager moves the window: the request is dropped, the window goes on
    // moving, and once it rests the change is told again.
    watch->ownGeometryRequested(QRect(0, 0, 300, 200));
    for (int step = 1; step <= 5; ++step) {
        window.setPosition(120 + 20 * step, 110);
        QTest::qWait(30);
        QCOMPARE(told, 0);
    }
    TRY_COMPARE(told, 1);

    // Not answered and nothing moves: told again when the wait is over.
    watch->ownGeometryRequested(QRect(0, 0, 300, 200));
    QTest::qWait(placedWaitMs / 2);
    QCOMPARE(told, 1);
    TRY_COMPARE(told, 2);

    // A manager that never answers is not asked for ever.
    watch->ownGeometryRequested(QRect(0, 0, 300, 200));
    QTest::qWait(placedWaitMs + settledMs);
    QCOMPARE(told, 2);
}

QTEST_MAIN(TestMonitorWatch)
#include "tst_monitor_watch.moc"
