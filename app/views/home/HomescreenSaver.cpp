/*
 * Runs a single-shot timer that opens the clock page over the page it was started for. start()
 * reads the interval and arms the timer, tick() checks that the page may be covered and pushes the
 * clock, and the clock's return calls start() again, which closes the cycle.
 */
#include "views/home/HomescreenSaver.h"

#include "routes/PagePaths.h"
#include "routes/Router.h"
#include "utilities/AppLog.h"
#include "utilities/PreferencesStore.h"
#include "views/home/HomescreenTimings.h"

#include <QVariantMap>

#include <algorithm>
#include <limits>

HomescreenSaver::HomescreenSaver(QObject *parent) : QObject(parent)
{
    _screenSaverTimer.setSingleShot(true);
    // Minutes on a coarse timer may come seconds late.
    _screenSaverTimer.setTimerType(Qt::PreciseTimer);
    connect(&_screenSaverTimer, &QTimer::timeout, this, &HomescreenSaver::tick);
}

void HomescreenSaver::start(QObject *context)
{
    _preferences = PreferencesStore::holdAppPreferences();
    const int minutes = _preferences->getInt(PreferenceKeys::selectedTimeInterval).value_or(0);
    // Stopped before the checks, so an interval changed to 0 also ends a period already running.
    _screenSaverTimer.stop();
    // No interval, or a nonsensical one, means no screen saver.
    if (minutes <= 0 || _closed)
        return;
    // Multiplied in 64 bits and then capped: 5 minutes give 300000 ms, while 40000 minutes give
    // 2400000000 ms, more than the timer's int can hold.
    const qint64 period = qint64(minutes) * HomescreenTimings::current().screenSaverMinuteMs;
    _context = context;
    _screenSaverTimer.start(int(std::min<qint64>(period, std::numeric_limits<int>::max())));
}

void HomescreenSaver::stop()
{
    _screenSaverTimer.stop();
}

void HomescreenSaver::close()
{
    _closed = true;
    stop();
}

void HomescreenSaver::tick()
{
    _screenSaverTimer.stop();
    QObject *context = _context;
    // Returning here leaves the timer stopped; the saver runs again only after another start().
    if (!context || !Router::instance()->isCurrentPage(context) || context->property("covered").toBool())
        return;
    const QString clock = QString::fromLatin1(PagePaths::clock);
    if (!Router::hasPage(clock)) {
        AppLog::diagnostic(QStringLiteral("Screen saver not shown: the clock page is missing"));
        return;
    }
    emit showing();
    // Guarded because the page may be destroyed while the clock is open; start() then gets null
    // and the next tick does nothing.
    QPointer<QObject> sameContext(context);
    Router::instance()->push(
        clock, {{QStringLiteral("isScreenSaver"), true}}, this, [this, sameContext](const QVariant &) {
            start(sameContext);
            emit returned();
        });
}
