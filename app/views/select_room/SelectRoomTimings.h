#pragma once

#include "utilities/TimingsHolder.h"

// The room page's waits: from the choice of a room to its probe, the probe's time-out, the
// follow-up after an unanswered probe, and from the stored session to the home page.
struct SelectRoomTimings : TimingsHolder<SelectRoomTimings>
{
    int probeDelayMs = 100;
    int probeTimeoutMs = 5000;
    int followUpMs = 3000;
    int homeDelayMs = 20;
};
