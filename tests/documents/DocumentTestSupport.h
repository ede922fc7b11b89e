#pragma once

#include "support/TestTimeouts.h"
#include "view_models/base_station/BaseStationHttpApi.h"

#include <QFuture>
#include <QTest>

// Shared by the document tests: a known session for one fake base station, and short waits in
// place of the product's.
namespace DocumentTestSupport {
// Pauses and deadlines short enough for tests, in the same proportions as the product's.
BaseStationHttpApi::Timing shortTiming();

// Fresh preferences (held through appPreferences), device state, network up, not in demo mode,
// and the given base station.
void resetSession(const QString &address, const QString &model = QStringLiteral("RQ-2K"));

template <typename T> bool waitFor(const QFuture<T> &future, int timeoutMs = 15000)
{
    return TestTimeouts::waitFor([&future] { return future.isFinished(); }, timeoutMs);
}
} // namespace DocumentTestSupport
