/*
 * Puts a ConnectedDeviceController into the shared registry, naming only its type.
 */
#include "views/connected_device/ConnectedDeviceBindings.h"

#include "routes/ControllerRegistry.h"
#include "views/connected_device/ConnectedDeviceController.h"

void ConnectedDeviceBindings::dependencies()
{
    ControllerRegistry::instance()->put<ConnectedDeviceController>();
}
