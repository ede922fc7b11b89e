#pragma once

#include "support/TestTimeouts.h"
#include "view_models/base_station/BaseStationTimings.h"

#include <QFuture>
#include <QTest>

// Shared by the document tests: a known session for one fake base station, and short waits in
// place of the product's.
namespace DocumentTestSupport {
// Pauses and deadlines short enough for tests, in the same proportions as the product's.
BaseStationTimings shortTiming();
// The short timing with the product's own retry pause, for a check that no pause was taken: a
// retry at once stays far below it however loaded the machine is.
BaseStationTimings longPauseTiming();
// Whether the gap between two attempts shows that no pause was taken between them.
bool withoutPause(qint64 gapMs, const BaseStationTimings &timing = longPauseTiming());

// Fresh preferences (held through appPreferences), device state, network up, not in demo mode,
// and the given base station.
void resetSession(const QString &address, const QString &model = QStringLiteral("RQ-2K"));

// Every document run of the shared device state has ended: a run outlives the view model that
// started it, and one still going would reach the next test's fake base station.
bool waitForDocumentRuns();

template <typename T> bool waitFor(const QFuture<T> &future, int timeoutMs = 15000)
{
    return TestTimeouts::waitFor([&future] { return future.isFinished(); }, timeoutMs);
}
} // namespace DocumentTestSupport
