/*
 * Registers the camera settings page's controller with the registry during static initialisation.
 */
#include "views/vistrel_setting/VistrelSettingController.h"

#include "routes/ControllerRegistry.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<VistrelSettingController>();
}
