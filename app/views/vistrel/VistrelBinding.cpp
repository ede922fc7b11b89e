/*
 * Hands VistrelController to the registry, through which VistrelState also obtains it.
 */
#include "views/vistrel/VistrelBinding.h"

#include "routes/ControllerRegistry.h"
#include "views/vistrel/VistrelController.h"

void VistrelBinding::dependencies()
{
    ControllerRegistry::instance()->put<VistrelController>();
}
