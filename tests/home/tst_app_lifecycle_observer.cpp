/*
 * Feeds an AppLifecycleObserver scripted platform reports and compares the exact sequence of
 * states it emits. Each table row pairs a script with the expected list; the data-driven test
 * replays the script on a fresh observer and collects every state signal. A separate test covers
 * focus reports, which depend on a switch, and then the quit signal, after which both kinds of
 * report must stop.
 */
#include "view_models/AppLifecycleObserver.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using State = AppLifecycleObserver::State;

namespace {
// One platform report per word: active, inactive, hidden, suspended (application states),
// minimised, shown, unmapped (window visibility).
void play(AppLifecycleObserver &observer, const QString &script)
{
    // Extra spaces are skipped, so an empty script sends nothing; an unknown word fails the test.
    for (const QString &word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("active"))
            observer.applicationStateChanged(Qt::ApplicationActive);
        else if (word == QLatin1String("inactive"))
            observer.applicationStateChanged(Qt::ApplicationInactive);
        else if (word == QLatin1String("hidden"))
            observer.applicationStateChanged(Qt::ApplicationHidden);
        else if (word == QLatin1String("suspended"))
            observer.applicationStateChanged(Qt::ApplicationSuspended);
        else if (word == QLatin1String("minimised"))
            observer.windowVisibilityChanged(QWindow::Minimized);
        else if (word == QLatin1String("shown"))
            observer.windowVisibilityChanged(QWindow::Windowed);
        else if (word == QLatin1String("unmapped"))
            observer.windowVisibilityChanged(QWindow::Hidden);
        else
            QFAIL(qPrintable(QStringLiteral("unknown report ") + word));
    }
}
} // namespace

class TestAppLifecycleObserver : public QObject
{
    Q_OBJECT

private slots:
    void states_data();
    void states();
    void focusIsReportedOnlyWhileWatched();
};

void TestAppLifecycleObserver::states_data()
{
    // Column names and types must match the QFETCH calls in states().
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<State>>("states");

    QTest::newRow("another window activated") << "inactive" << QList<State>{State::Inactive};
    QTest::newRow("activated again") << "inactive active" << QList<State>{State::Inactive, State::Resumed};
    QTest::newRow("minimised") << "inactive minimised" << QList<State>{State::Inactive, State::Hidden};
    // Same result as the row above with the reports swapped: Inactive still comes before Hidden,
    // and the late deactivation adds nothing.
    QTest::newRow("minimised before the deactivation")
        << "minimised inactive" << QList<State>{State::Inactive, State::Hidden};
    // The last two reports together add a single Resumed.
    QTest::newRow("restored and activated")
        << "inactive minimised shown active" << QList<State>{State::Inactive, State::Hidden, State::Resumed};
    // No application state is reported here, yet Inactive must still precede Hidden.
    QTest::newRow("window unmapped") << "unmapped" << QList<State>{State::Inactive, State::Hidden};
    // Paused follows Inactive with no Hidden between them.
    QTest::newRow("suspended") << "suspended active" << QList<State>{State::Inactive, State::Paused, State::Resumed};
    QTest::newRow("repeats count once") << "inactive inactive active active"
                                        << QList<State>{State::Inactive, State::Resumed};
    QTest::newRow("application hidden") << "hidden" << QList<State>{State::Inactive, State::Hidden};
}

void TestAppLifecycleObserver::states()
{
    QFETCH(QString, script);
    QFETCH(QList<State>, states);

    AppLifecycleObserver observer;
    QList<State> seen;
    // Observer and test share a thread, so the lambda runs during each emission and the list is
    // complete when play() returns.
    connect(&observer, &AppLifecycleObserver::stateChanged, this, [&seen](State state) { seen.append(state); });
    play(observer, script);
    QCOMPARE(seen, states);
}

void TestAppLifecycleObserver::focusIsReportedOnlyWhileWatched()
{
    AppLifecycleObserver observer;
    QSignalSpy focus(&observer, &AppLifecycleObserver::primaryFocusChanged);
    QObject item;
    observer.focusObjectChanged(&item);
    QCOMPARE(focus.size(), 0);
    observer.setWatchesFocus(true);
    // Even while watched, losing the focus object is not reported.
    observer.focusObjectChanged(nullptr);
    QCOMPARE(focus.size(), 0);
    observer.focusObjectChanged(&item);
    QCOMPARE(focus.size(), 1);

    // Once the application quits nothing more is reported.
    QSignalSpy states(&observer, &AppLifecycleObserver::stateChanged);
    // The signal is private to Qt and cannot be emitted directly, so it is invoked by name; the
    // direct call runs its handlers before the next check.
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.first().first().value<State>(), State::Detached);
    // Focus watching is still on, so unchanged counts show that quitting alone silences both
    // signals.
    play(observer, QStringLiteral("active inactive"));
    observer.focusObjectChanged(&item);
    QCOMPARE(states.size(), 1);
    QCOMPARE(focus.size(), 1);
}

QTEST_MAIN(TestAppLifecycleObserver)
#include "tst_app_lifecycle_observer.moc"
