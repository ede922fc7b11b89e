#pragma once

#include "utilities/TimingsHolder.h"

// The mixer's periods and time-outs. Tests shorten them; the product never changes them.
struct VolumelevelsTimings : TimingsHolder<VolumelevelsTimings>
{
    int pollMs = 5000;
    int queryTimeoutMs = 3000;
    int watchdogMs = 6500;
    // Between an answer and the next query of the chain, and before the page's re-query.
    int linkDelayMs = 10;
};

// The product's values keep to each other: a query ends before the next poll, and the watchdog
// that calls a silent base station lost outlasts a whole poll.
static_assert(VolumelevelsTimings{}.queryTimeoutMs < VolumelevelsTimings{}.pollMs);
static_assert(VolumelevelsTimings{}.watchdogMs > VolumelevelsTimings{}.pollMs);
static_assert(VolumelevelsTimings{}.linkDelayMs < VolumelevelsTimings{}.queryTimeoutMs);
