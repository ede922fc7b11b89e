#pragma once

#include "utilities/TimingsHolder.h"

// How long a statement waits for a lock another process holds on the database file, and how
// long an operation that must not give up waits before it asks again.
struct DatabaseTimings : TimingsHolder<DatabaseTimings>
{
    int busyTimeoutMs = 5000;
    int lockRetryMs = 1000;
};
static_assert(DatabaseTimings{}.lockRetryMs < DatabaseTimings{}.busyTimeoutMs);
