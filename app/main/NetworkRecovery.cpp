#include "NetworkRecovery.h"

#include "view_models/MicEventViewModel.h"

void NetworkRecovery::run()
{
    // Steps 1 to 3, the home controller's base-station presence, status-light and faceplate
    // checks, come first, in that order.

    // 4. The event list, then 5. the Bluetooth pairing state, each on an object of its own; their
    // runs finish on their own, and their results land in the shared device state.
    MicEventViewModel events;
    events.fetchCorvelDeviceEvent();
    MicEventViewModel bluetooth;
    bluetooth.getBluetoothPairState();
}
