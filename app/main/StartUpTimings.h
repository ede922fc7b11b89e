#pragma once

#include "utilities/TimingsHolder.h"

// The application entry's wait before it sets up the window and the services.
struct StartUpTimings : TimingsHolder<StartUpTimings>
{
    int firstWaitMs = 16;
};
