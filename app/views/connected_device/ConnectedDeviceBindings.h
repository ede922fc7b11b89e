#pragma once

// Binding of the route "/ConnectedDevicePage": puts the connected-devices page's controller.
class ConnectedDeviceBindings
{
public:
    static void dependencies();
};
