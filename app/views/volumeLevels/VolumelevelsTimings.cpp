/*
 * Holds one shared set of mixer timings, read through current() and replaced as a whole by
 * setForTesting().
 */
#include "views/volumeLevels/VolumelevelsTimings.h"

namespace {
VolumelevelsTimings &held()
{
    static VolumelevelsTimings timings;
    return timings;
}
} // namespace

const VolumelevelsTimings &VolumelevelsTimings::current()
{
    return held();
}

void VolumelevelsTimings::setForTesting(const VolumelevelsTimings &timings)
{
    held() = timings;
}
