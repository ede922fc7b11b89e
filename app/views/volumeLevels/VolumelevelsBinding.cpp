/*
 * Puts the mixer's controller into the shared registry as the route's dependencies are set up.
 */
#include "views/volumeLevels/VolumelevelsBinding.h"

#include "routes/ControllerRegistry.h"
#include "views/volumeLevels/VolumelevelsController.h"

void VolumelevelsBinding::dependencies()
{
    ControllerRegistry::instance()->put<VolumelevelsController>();
}
