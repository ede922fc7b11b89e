/*
 * Puts the HomescreenController into the registry from which HomePageState takes its own.
 */
#include "views/home/HomescreenBindings.h"

#include "routes/ControllerRegistry.h"
#include "views/home/HomescreenController.h"

void HomescreenBindings::dependencies()
{
    ControllerRegistry::instance()->put<HomescreenController>();
}
