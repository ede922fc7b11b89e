#include "ConnectedDeviceBindings.h"

#include "ConnectedDeviceController.h"
#include "routes/ControllerRegistry.h"

void ConnectedDeviceBindings::dependencies()
{
    ControllerRegistry::instance()->put<ConnectedDeviceController>();
}
