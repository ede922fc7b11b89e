#pragma once

#include "utilities/TimingsHolder.h"

// The cloud account API's deadline on each whole exchange.
struct NetworkCallTimings : TimingsHolder<NetworkCallTimings>
{
    int cloudRequestTimeoutMs = 20'000;
};
