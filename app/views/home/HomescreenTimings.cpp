/*
 * Keeps one process-wide set of periods, created at first use, which current() reads and
 * setForTesting() overwrites in place.
 */
#include "views/home/HomescreenTimings.h"

namespace {
HomescreenTimings &held()
{
    static HomescreenTimings timings;
    return timings;
}
} // namespace

const HomescreenTimings &HomescreenTimings::current()
{
    return held();
}

void HomescreenTimings::setForTesting(const HomescreenTimings &timings)
{
    held() = timings;
}
