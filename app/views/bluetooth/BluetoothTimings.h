#pragma once

#include "utilities/TimingsHolder.h"

// The waits of Bluetooth pairing. Tests shorten them; the product never changes them.
struct BluetoothTimings : TimingsHolder<BluetoothTimings>
{
    int pairDelayMs = 1000; // Pair to the start of the poll
    int resetDelayMs = 3000; // Reset to the start of the poll
    int pollIntervalMs = 3000; // before each pairing-state fetch
    int giveUpMs = 10000; // the poll's give-up check
    int dialogOkDelayMs = 300; // the success dialog's "OK" to the end of the pairing
};

// The product's values keep to each other: the give-up check comes after more than one poll.
static_assert(BluetoothTimings{}.giveUpMs > BluetoothTimings{}.pollIntervalMs);
