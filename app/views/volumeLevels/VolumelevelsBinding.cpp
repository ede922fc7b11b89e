#include "VolumelevelsBinding.h"

#include "VolumelevelsController.h"
#include "routes/ControllerRegistry.h"

void VolumelevelsBinding::dependencies()
{
    ControllerRegistry::instance()->put<VolumelevelsController>();
}
