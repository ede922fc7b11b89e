#include "SettingsBindings.h"

#include "SettingsController.h"
#include "routes/ControllerRegistry.h"

void SettingsBindings::dependencies()
{
    ControllerRegistry::instance()->put<SettingsController>();
}
