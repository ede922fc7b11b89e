#pragma once

#include "utilities/TimingsHolder.h"

// The periods of the shared services: the look for a network until one is first seen, the wait
// before a change notification is handled, and how long a message bar stays.
struct UtilitiesTimings : TimingsHolder<UtilitiesTimings>
{
    int networkSearchMs = 1000;
    int networkChangeDelayMs = 500;
    int snackBarDisplayMs = 4000; // the toolkit's default display time
};
