#pragma once

#include "utilities/TimingsHolder.h"

// The application entry's wait before it sets up the window and the services, and the first
// showing's wait for its page.
struct StartUpTimings : TimingsHolder<StartUpTimings>
{
    int firstWaitMs = 16;
    // How long the first showing of the window waits for the pictures of its first page.
    int firstPageWaitMs = 1500;
};
