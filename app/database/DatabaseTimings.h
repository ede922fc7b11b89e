#pragma once

#include "utilities/TimingsHolder.h"

// How long a statement waits for a lock another process holds on the database file.
struct DatabaseTimings : TimingsHolder<DatabaseTimings>
{
    int busyTimeoutMs = 5000;
};
