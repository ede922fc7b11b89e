/*
 * Puts the shared session into a known state for one fake base station and gives the document
 * tests short waits. resetSession() installs the short timing, the other timing functions derive
 * from it, and waitForDocumentRuns() lets a test wait until the device state has no fetch left.
 */
#include "DocumentTestSupport.h"

#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BaseStationStore.h"
#include "view_models/CorvelStore.h"
#include "view_models/MicEventStore.h"
#include "view_models/base_station/documents/DocumentRun.h"
#include "views/welcome/WelcomeController.h"

#include <QFile>

BaseStationTimings DocumentTestSupport::shortTiming()
{
    BaseStationTimings timing;
    timing.retryPauseMs = 200;
    // Deadlines stretch with the time-out scale: a busy machine must not turn a slow answer into a
    // second attempt. The pause stays as it is, since tests measure it.
    timing.documentTimeoutMs = TestTimeouts::scaled(900);
    timing.quickDocumentTimeoutMs = TestTimeouts::scaled(600);
    timing.statusPageTimeoutMs = TestTimeouts::scaled(750);
    return timing;
}

BaseStationTimings DocumentTestSupport::longPauseTiming()
{
    BaseStationTimings timing = shortTiming();
    // A default-constructed BaseStationTimings carries the product's pause.
    timing.retryPauseMs = BaseStationTimings().retryPauseMs;
    return timing;
}

bool DocumentTestSupport::withoutPause(qint64 gapMs, const BaseStationTimings &timing)
{
    // Half the pause is the limit: with a pause of 200 ms, a gap of 99 passes and one of 100 does
    // not.
    return gapMs < timing.retryPauseMs / 2;
}

bool DocumentTestSupport::waitForDocumentRuns()
{
    // Runs are found as children of the store, so this is also true at once when none has started;
    // false means the wait timed out.
    return TestTimeouts::waitFor([] { return MicEventStore::instance()->findChildren<DocumentRun *>().isEmpty(); });
}

void DocumentTestSupport::resetSession(const QString &address, const QString &model)
{
    // The file goes before the preferences are held again, so no value of an earlier test is read
    // back.
    QFile::remove(PreferencesStore::defaultFilePath());
    TestEnvironment::resetState();
    PreferencesStore::holdAppPreferences();
    MicEventStore::resetForTesting();
    BaseStationStore::resetForTesting();
    CorvelStore::resetForTesting();
    WelcomeController::setIsDemoMode(false);
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{ConnectionKind::Ethernet});
    GetIpAddressFromTextfeild::setHostAddess(address);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    BaseStationTimings::setForTesting(shortTiming());
}
