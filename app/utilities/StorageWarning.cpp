/*
 * Turns storage problems into log lines and queued message bars. report() hands over to the
 * application's thread, where reportHere() logs the line and queues a bar for a kind not yet
 * reported. showNext() takes the bars from the queue one at a time, once windowShown() has opened
 * the way. The queue and flags have no lock and rely on that move to one thread.
 */
#include "utilities/StorageWarning.h"

#include "utilities/AppLog.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/UtilitiesTimings.h"

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QThread>
#include <QTimer>

namespace {
bool windowIsShown = false;
// Bars waiting for the window, or for the bar before them to have been read.
QList<StorageWarning::Problem> waiting;
QSet<StorageWarning::Problem> reported;
bool barInView = false;
// Bumped by a reset, so that a bar's end left from before it does nothing.
int generation = 0;

// Runs again after each bar's display time. With two bars waiting, the first call shows one, the
// second the other, and the third finds the queue empty and clears barInView, so that a later
// report can start the chain anew.
void showNext()
{
    if (waiting.isEmpty() || !windowIsShown) {
        barInView = false;
        return;
    }
    barInView = true;
    SnackBarMessage::snackbarMessage(StorageWarning::barText(waiting.takeFirst()));
    // The lambda keeps the generation of its start; after a reset the numbers differ and the old
    // chain ends there.
    QTimer::singleShot(UtilitiesTimings::current().snackBarDisplayMs, QCoreApplication::instance(), [run = generation] {
        if (run == generation)
            showNext();
    });
}

void reportHere(const QString &line, StorageWarning::Problem problem)
{
    AppLog::print(line);
    // The line is logged on every report, but a kind already in the set gets no second bar, even
    // if its first is still waiting.
    if (reported.contains(problem))
        return;
    reported.insert(problem);
    waiting.append(problem);
    // While a bar is in view its timer will fetch this one; calling showNext() now would replace
    // that bar early.
    if (!barInView)
        showNext();
}
} // namespace

QString StorageWarning::barText(Problem problem)
{
    switch (problem) {
    case Problem::NotSaved:
        return QString::fromLatin1(message);
    case Problem::SeedingPostponed:
        return QString::fromLatin1(seedingMessage);
    case Problem::KeyringLocked:
        return QString::fromLatin1(keyringLockedMessage);
    case Problem::KeyringUnavailable:
        return QString::fromLatin1(keyringUnavailableMessage);
    case Problem::SignInUnreadable:
        return QString::fromLatin1(signInUnreadableMessage);
    case Problem::NewSignInKeyringLocked:
        return QString::fromLatin1(newSignInKeyringLockedMessage);
    case Problem::NewSignInNotSealed:
        return QString::fromLatin1(newSignInNotSealedMessage);
    case Problem::DatabaseNewer:
        return QString::fromLatin1(databaseNewerMessage);
    case Problem::DatabaseBusy:
        return QString::fromLatin1(databaseBusyMessage);
    case Problem::DataSetAside:
        return QString::fromLatin1(dataSetAsideMessage);
    }
    // Reached just for a value outside the enumeration.
    return {};
}

void StorageWarning::report(const QString &line, Problem problem)
{
    // The bar and the log belong to the main thread; the database reports from its worker.
    QCoreApplication *application = QCoreApplication::instance();
    // Without an application object there is no thread to hand over to, so the report is handled
    // where it was made.
    if (application && QThread::currentThread() != application->thread()) {
        // The lambda holds its own copies of the line and the problem, as it runs after this call
        // has returned.
        QMetaObject::invokeMethod(
            application, [line, problem] { reportHere(line, problem); }, Qt::QueuedConnection);
        return;
    }
    reportHere(line, problem);
}

void StorageWarning::windowShown()
{
    windowIsShown = true;
    // A repeated call while a bar is in view leaves that bar its time.
    if (!barInView)
        showNext();
}

void StorageWarning::resetForTesting()
{
    windowIsShown = barInView = false;
    waiting.clear();
    reported.clear();
    ++generation;
}
