/*
 * Puts a CorvelDeviceController into the shared registry, naming only its type.
 */
#include "views/corvel_device/CorvelDeviceBinding.h"

#include "routes/ControllerRegistry.h"
#include "views/corvel_device/CorvelDeviceController.h"

void CorvelDeviceBinding::dependencies()
{
    ControllerRegistry::instance()->put<CorvelDeviceController>();
}
