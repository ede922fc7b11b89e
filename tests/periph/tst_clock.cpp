/*
 * Tests the clock's texts, its timer and the taps on its page. A controller starts with no text,
 * takes the stored date pattern and fills in time and date at its first tick; until then the page
 * shows a spinner. Some tests drive the controller alone, others load the screen in a harness and
 * check the router, which has to be given its routes first. Each test begins from a reset state,
 * and connection or demo mode is set before the page is loaded.
 */
#include "PeriphTestSupport.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/QmlHarness.h"
#include "support/SystemTimeZone.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/DateUtilities.h"
#include "utilities/PreferencesStore.h"
#include "views/clock/ClockController.h"
#include "views/clock/ClockTimings.h"
#include "views/welcome/WelcomeController.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

namespace {
// The 12-hour form: "9:41 AM" (ICU may put a narrow no-break space before the indicator).
const QRegularExpression twelveHour(QStringLiteral("^(1[0-2]|[1-9]):[0-5][0-9][ \\x{00A0}\\x{202F}](AM|PM)$"));

// A page beneath the clock, so that a tap on the clock can close it.
void openBeneath()
{
    // Replacing all routes first makes the depth exactly two, whatever was open before.
    Router::instance()->offAllNamed(QStringLiteral("/"));
    Router::instance()->push(QStringLiteral("views/clock/ClockScreen.qml"));
}
} // namespace

class TestClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    void init() { PeriphTestSupport::freshState(); }

    void linesFollowTheStoredPattern_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("pattern");
        // An invalid QVariant stands for a key that is never written, which differs from storing
        // an empty pattern.
        QTest::newRow("nothing stored") << QVariant() << "MMMMEEEEd";
        QTest::newRow("ISO") << QVariant("yyyy-MM-dd") << "yyyy-MM-dd";
        QTest::newRow("without the blank") << QVariant("EEEE,d MMMM") << "EEEE,d MMMM";
    }

    void linesFollowTheStoredPattern()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, pattern);
        if (stored.isValid())
            PreferencesStore::instance()->setString(PreferenceKeys::selectedDateFormat, stored.toString());
        // No setting switches the clock to the 24-hour form.
        PreferencesStore::instance()->setBool(PreferenceKeys::selectedTimeFormat, true);

        auto *controller = ControllerRegistry::instance()->put<ClockController>();
        // The states come in a fixed order: right after put() there is no text, then the pattern
        // arrives while the first tick is still pending, and only the tick fills in the texts. The
        // second check of the pending tick would fail if pattern and tick came together.
        QVERIFY(controller->isFirstTickPending());
        QVERIFY(controller->timeText().isEmpty());
        TRY_COMPARE(controller->datePattern(), pattern);
        QVERIFY(controller->isFirstTickPending());
        TRY_VERIFY_WITHIN(!controller->isFirstTickPending(), 2000);
        QCOMPARE(controller->dateText(), DateUtilities::getDate(pattern));
        // The stored time format was set to true above, and the text must still have the 12-hour
        // form.
        QVERIFY2(twelveHour.match(controller->timeText()).hasMatch(), qPrintable(controller->timeText()));
        // This case is also compared with Qt's own ISO date, so it does not rest on DateUtilities
        // alone, as the comparison above does.
        if (pattern == QLatin1String("yyyy-MM-dd"))
            QCOMPARE(controller->dateText(), QDate::currentDate().toString(Qt::ISODate));
    }

    void noTickAfterThePageClosed()
    {
        auto *controller = ControllerRegistry::instance()->put<ClockController>();
        // A QPointer turns null if the timer is deleted, where a plain pointer would dangle.
        QPointer<const QTimer> ticker = controller->ticker();
        QVERIFY(ticker && ticker->isActive());
        QCOMPARE(ticker->interval(), ClockTimings{}.tickIntervalMs);
        QSignalSpy ticks(controller, &ClockController::timeTextChanged);
        // One tick must be seen first; without it, silence after the close would prove nothing.
        TRY_COMPARE_WITHIN(ticks.count(), 1, 2000);

        controller->onClose();
        QVERIFY(!ticker->isActive());
        // The quiet time is one interval and 300 ms more, so a timer that was still running would
        // tick within it.
        QUIET_COMPARE(ticks.count(), 1, ClockTimings{}.tickIntervalMs + 300);
    }

    void spinnerFirstThenTimeAndDate_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("isScreenSaver");
        QTest::newRow("clock, landscape") << QSize(1100, 750) << false;
        QTest::newRow("screen saver, portrait") << QSize(750, 1100) << true;
    }

    void spinnerFirstThenTimeAndDate()
    {
        QFETCH(QSize, window);
        QFETCH(bool, isScreenSaver);
        QmlHarness harness(window);
        // Seen before any event runs: on a loaded machine the page's first second may be over by
        // the time it is made.
        QVERIFY2(harness.load(QStringLiteral("views/clock/ClockScreen.qml"), {{"isScreenSaver", isScreenSaver}},
                     QmlHarness::Settling::Unsettled),
            qPrintable(harness.errors().join('\n')));
        QVERIFY(harness.find(QStringLiteral("clockSpinner"))->isVisible());
        QVERIFY(!harness.find(QStringLiteral("clockContent"))->isVisible());

        // The limit is well above the first second, to leave room for a slow machine.
        TRY_VERIFY_WITHIN(harness.find(QStringLiteral("clockContent"))->isVisible(), 4000);
        QVERIFY(!harness.find(QStringLiteral("clockSpinner"))->isVisible());
        // The screen saver has no back arrow; the rest of the page is the same in both cases.
        QCOMPARE(harness.find(QStringLiteral("clockBackArrow"))->isVisible(), !isScreenSaver);
        QQuickItem *time = harness.find(QStringLiteral("clockTime"));
        QQuickItem *date = harness.find(QStringLiteral("clockDate"));
        QVERIFY(twelveHour.match(time->property("text").toString()).hasMatch());
        QCOMPARE(date->property("text").toString(), DateUtilities::getDate(QStringLiteral("MMMMEEEEd")));
        // Left-aligned with 10 units either side: width units in landscape, height units in portrait.
        const qreal margin = 10 * (window.width() > window.height() ? window.width() : window.height()) / 100.0;
        // Both windows give 110: 10 * 1100 / 100, from the width in landscape and from the height
        // in portrait.
        QCOMPARE(time->mapToScene(QPointF(0, 0)).x(), margin);
        QVERIFY(date->mapToScene(QPointF(0, 0)).y() > time->mapToScene(QPointF(0, 0)).y());
        QVERIFY(harness.errors().isEmpty());
    }

    // The system's zone changes while the screen saver shows the clock (an administrator's change,
    // a move): its next texts are the new zone's, without a restart, and Qt's local time follows
    // as well.
    void followsAChangeOfTheSystemZone()
    {
        // Static, so the zone setup is entered once in the process and its answer kept. An empty
        // string means that it worked; other text is the reason given for skipping.
        static const QString unavailable = SystemTimeZone::enter();
        if (!unavailable.isEmpty())
            QSKIP(qPrintable(unavailable));
        // The zone is set before the page loads, so the first texts have a known zone to be
        // compared with.
        QVERIFY(SystemTimeZone::point(QStringLiteral("Etc/UTC")));
        QmlHarness harness(QSize(1100, 750));
        QVERIFY2(harness.load(QStringLiteral("views/clock/ClockScreen.qml"), {{"isScreenSaver", true}}),
            qPrintable(harness.errors().join('\n')));
        QQuickItem *time = harness.find(QStringLiteral("clockTime"));
        QQuickItem *date = harness.find(QStringLiteral("clockDate"));
        QVERIFY(time && date);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // The expected texts are made anew at each call, so a minute that ends between two polls
        // only delays the match. The narrow no-break space is replaced in the shown time, because
        // the comparison is exact.
        auto shows = [&](const char *zone) {
            const QDateTime there = QDateTime::currentDateTime().toTimeZone(QTimeZone(zone));
            QString timeText = time->property("text").toString();
            timeText.replace(QChar(0x202F), QLatin1Char(' '));
            return timeText == english.toString(there.time(), QStringLiteral("h:mm AP"))
                && date->property("text").toString() == english.toString(there.date(), QStringLiteral("dddd, MMMM d"));
        };
        TRY_VERIFY_WITHIN(shows("Etc/UTC"), 4000);

        // 5 h 45 min ahead: the minutes differ too.
        QVERIFY(SystemTimeZone::point(QStringLiteral("Asia/Kathmandu")));
        // The date can change as well: 6:30 PM in UTC is 12:15 AM of the next day in Kathmandu.
        TRY_VERIFY2_WITHIN(shows("Asia/Kathmandu"), qPrintable(time->property("text").toString()), 4000);
        // The offset is 18000 + 2700 = 20700 seconds. This and the next check ask Qt directly, so
        // they fail if only the clock's own texts had followed.
        QCOMPARE(QDateTime::currentDateTime().offsetFromUtc(), 5 * 3600 + 45 * 60);
        QCOMPARE(QTimeZone::systemTimeZoneId(), QByteArray("Asia/Kathmandu"));

        // Going back shows that a second change is followed too, and leaves UTC set for the tests
        // after this one.
        QVERIFY(SystemTimeZone::point(QStringLiteral("Etc/UTC")));
        TRY_VERIFY_WITHIN(shows("Etc/UTC"), 4000);
    }

    void aTapAnywhereClosesThePage()
    {
        openBeneath();
        QmlHarness harness(QSize(1100, 750));
        QVERIFY(harness.load(QStringLiteral("views/clock/ClockScreen.qml"), {{"isScreenSaver", true}}));
        // Moving the pointer closes nothing.
        harness.hover(harness.rootItem(), QPointF(300, 300));
        // Both routes, "/" and the clock, are still there.
        QCOMPARE(Router::instance()->depth(), 2);
        // During the first second only the spinner shows; a tap still closes the page.
        harness.click(harness.rootItem(), QPointF(900, 600));
        QCOMPARE(Router::instance()->routeNames(), QStringList{"/"});

        // With nothing beneath, a tap does nothing.
        harness.click(harness.rootItem(), QPointF(900, 600));
        QCOMPARE(Router::instance()->routeNames(), QStringList{"/"});
    }

    void demoStripTakesItsOwnTap()
    {
        // Three routes make the two outcomes differ: closing only the clock would leave "/" and
        // the settings, while leaving demo mode must leave "/" alone.
        Router::instance()->offAllNamed(QStringLiteral("/"));
        Router::instance()->push(QStringLiteral("views/settings/SettingScreen.qml"));
        Router::instance()->push(QStringLiteral("views/clock/ClockScreen.qml"));
        WelcomeController::setIsDemoMode(true);
        QmlHarness harness(QSize(1100, 750));
        QVERIFY(harness.load(QStringLiteral("views/clock/ClockScreen.qml")));
        QQuickItem *strip = harness.find(QStringLiteral("exitDemoModeStrip"));
        QVERIFY(strip);
        harness.click(strip);
        QVERIFY(!WelcomeController::isDemoMode());
        // Leaving demo mode replaced all routes by "/", not just closed the clock.
        QCOMPARE(Router::instance()->routeNames(), QStringList{"/"});
    }

    void offlineStrip()
    {
        // The reset before each test sets the state to online, so the strip needs this call before
        // the page is loaded.
        PeriphTestSupport::setOnline(false);
        QmlHarness harness(QSize(1100, 750));
        QVERIFY(harness.load(QStringLiteral("views/clock/ClockScreen.qml")));
        QVERIFY(harness.find(QStringLiteral("noInternetConnectionStrip")));
    }
};

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
