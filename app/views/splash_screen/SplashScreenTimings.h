#pragma once

#include "utilities/TimingsHolder.h"

// The sign-in's waits: from a QR sign-in to room selection, from the channel's post-login call to
// the stored session, and between an answer of the QR poll and the next question.
struct SplashScreenTimings : TimingsHolder<SplashScreenTimings>
{
    int roomPageDelayMs = 100;
    int postLoginDelayMs = 1000;
    int qrPollMs = 5000;
};
