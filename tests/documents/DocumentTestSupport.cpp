#include "DocumentTestSupport.h"

#include "support/TestEnvironment.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BaseStationStore.h"
#include "view_models/CorvelStore.h"
#include "view_models/MicEventStore.h"
#include "view_models/base_station/documents/DocumentRun.h"
#include "views/welcome/WelcomeController.h"

#include <QFile>

BaseStationHttpApi::Timing DocumentTestSupport::shortTiming()
{
    BaseStationHttpApi::Timing timing;
    timing.retryPauseMs = 200;
    timing.documentTimeoutMs = 900;
    timing.quickDocumentTimeoutMs = 600;
    timing.statusPageTimeoutMs = 750;
    return timing;
}

BaseStationHttpApi::Timing DocumentTestSupport::longPauseTiming()
{
    BaseStationHttpApi::Timing timing = shortTiming();
    timing.retryPauseMs = BaseStationHttpApi::Timing().retryPauseMs;
    return timing;
}

bool DocumentTestSupport::withoutPause(qint64 gapMs, const BaseStationHttpApi::Timing &timing)
{
    return gapMs < timing.retryPauseMs / 2;
}

bool DocumentTestSupport::waitForDocumentRuns()
{
    return TestTimeouts::waitFor([] { return MicEventStore::instance()->findChildren<DocumentRun *>().isEmpty(); });
}

void DocumentTestSupport::resetSession(const QString &address, const QString &model)
{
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
    BaseStationHttpApi::setTimingForTesting(shortTiming());
}
