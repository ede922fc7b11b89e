#include "CorvelDeviceBinding.h"

#include "CorvelDeviceController.h"
#include "routes/ControllerRegistry.h"

void CorvelDeviceBinding::dependencies()
{
    ControllerRegistry::instance()->put<CorvelDeviceController>();
}
