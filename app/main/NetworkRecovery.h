#pragma once

// What runs when the network comes back: the presence checks and refreshes whose results every
// page observes. Each step applies its own gates (demo mode, model code, base-station address).
namespace NetworkRecovery {
void run();
} // namespace NetworkRecovery
