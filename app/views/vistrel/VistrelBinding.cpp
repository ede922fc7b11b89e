#include "VistrelBinding.h"

#include "VistrelController.h"
#include "routes/ControllerRegistry.h"

void VistrelBinding::dependencies()
{
    ControllerRegistry::instance()->put<VistrelController>();
}
