/*
 * Holds the single shared set of waits; a replacement reaches only timers started after it.
 */
#include "views/bluetooth/BluetoothTimings.h"

namespace {
BluetoothTimings &held()
{
    static BluetoothTimings timings;
    return timings;
}
} // namespace

const BluetoothTimings &BluetoothTimings::current()
{
    return held();
}

void BluetoothTimings::setForTesting(const BluetoothTimings &timings)
{
    held() = timings;
}
