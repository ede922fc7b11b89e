#pragma once

#include <type_traits>

// Changes one of a feature's timings for a test and keeps the others as they are, e.g.
// TestTimings::set(&BaseStationTimings::bluetoothDisconnectDelayMs, 200). The product's own value
// is the default of the timings struct (BaseStationTimings{}.bluetoothDisconnectDelayMs).
namespace TestTimings {
template <typename Timings, typename Value> void set(Value Timings::*member, std::type_identity_t<Value> value)
{
    Timings timings = Timings::current();
    timings.*member = value;
    Timings::setForTesting(timings);
}
} // namespace TestTimings
