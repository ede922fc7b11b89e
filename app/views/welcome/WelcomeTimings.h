#pragma once

#include "utilities/TimingsHolder.h"

// The connect-by-address check's waits: from the tap to the check, each TCP connection attempt,
// the attempts per step, and the wait for the level answer.
struct WelcomeTimings : TimingsHolder<WelcomeTimings>
{
    int connectDelayMs = 100;
    int connectTimeoutMs = 6000;
    int attempts = 3;
    int answerTimeoutMs = 5000;
};
