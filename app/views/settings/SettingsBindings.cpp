/*
 * Puts the settings screen's controller into the process-wide registry through one static call.
 */
#include "views/settings/SettingsBindings.h"

#include "routes/ControllerRegistry.h"
#include "views/settings/SettingsController.h"

void SettingsBindings::dependencies()
{
    ControllerRegistry::instance()->put<SettingsController>();
}
