#include "HomescreenBindings.h"

#include "HomescreenController.h"
#include "routes/ControllerRegistry.h"

void HomescreenBindings::dependencies()
{
    ControllerRegistry::instance()->put<HomescreenController>();
}
