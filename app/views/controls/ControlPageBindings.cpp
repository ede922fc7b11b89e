/*
 * Puts a ControlPageController into the shared registry, naming only its type.
 */
#include "views/controls/ControlPageBindings.h"

#include "routes/ControllerRegistry.h"
#include "views/controls/ControlPageController.h"

void ControlPageBindings::dependencies()
{
    ControllerRegistry::instance()->put<ControlPageController>();
}
