#include "ControlPageBindings.h"

#include "ControlPageController.h"
#include "routes/ControllerRegistry.h"

void ControlPageBindings::dependencies()
{
    ControllerRegistry::instance()->put<ControlPageController>();
}
