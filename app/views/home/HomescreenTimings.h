#pragma once

#include "utilities/TimingsHolder.h"
#include "view_models/base_station/BaseStationTimings.h"

#include <QtGlobal>

// The home screen's periods and time-outs. Tests shorten them; the product never changes them.
struct HomescreenTimings : TimingsHolder<HomescreenTimings>
{
    int levelPollMs = 5000;
    int levelQueryTimeoutMs = 3000;
    int staleMs = 6500;
    int unreachableDebounceMs = 300;
    int campusPollMs = 15000;
    int volumeOverlayMs = 2000;
    int labelResetMs = 5000;
    int startDelayMs = 100;
    int muteQueryDelayMs = 10;
    int statusLightTimeoutMs = 3000;
    int pageStartDelayMs = 1000;
    // One minute of "selectedTimeInterval".
    qint64 screenSaverMinuteMs = 60'000;
};

// The product's values keep to each other: a level query ends before the next poll, and the
// level is called stale only after a whole poll went unanswered.
static_assert(HomescreenTimings{}.levelQueryTimeoutMs < HomescreenTimings{}.levelPollMs);
static_assert(HomescreenTimings{}.staleMs > HomescreenTimings{}.levelPollMs);

// Neither poll waits for the answers of the one before: a campus status check and the
// speech-feature queries end before the poll that sent them asks again.
static_assert(BaseStationTimings{}.campusStatusTimeoutMs < HomescreenTimings{}.campusPollMs);
static_assert(BaseStationTimings{}.speechQueryTimeoutMs < HomescreenTimings{}.levelPollMs);
