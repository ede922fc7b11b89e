#pragma once

#include "utilities/TimingsHolder.h"

// The clock page's refresh of its time and date lines.
struct ClockTimings : TimingsHolder<ClockTimings>
{
    int tickIntervalMs = 1000;
};
