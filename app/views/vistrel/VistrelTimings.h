#pragma once

#include "utilities/TimingsHolder.h"
#include "view_models/base_station/BaseStationTimings.h"

// The camera page's periods.
struct VistrelTimings : TimingsHolder<VistrelTimings>
{
    // While the camera is not found (its test failed, or its stream ended or stood still) the
    // page tests it again at this pace.
    int retestIntervalMs = 5000;
    // A stream whose decoder gave no new picture for this long, since it was asked to play or
    // since its latest picture, has stood still (paused time left out). Shorter than the player's
    // network time-out (10 s), at which the last picture held back comes.
    int stallTimeoutMs = 5000;
    // A view whose player was busy with another view synchronises again after this pause.
    int viewRetryMs = 250;
    // While something of the page lies over the picture (the help, a dialog, their shade), the
    // scene draws it, a frame of the whole window for each picture: at most one this often (three
    // a second). Without a GPU such a frame costs about 55 ms of a core, so that the covered page
    // stays near mpv's cost at the picture's size (25 to 35 % of a core); at 25 a second it was 5×.
    int coveredPictureIntervalMs = 333;
};

// A retest is skipped while the previous test is out: each test ends before the next retest is
// due, so the camera is asked once a period.
static_assert(BaseStationTimings{}.cameraLoginTimeoutMs < VistrelTimings{}.retestIntervalMs);
