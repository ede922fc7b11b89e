/*
 * Registers the controller's factory during static initialisation and forwards the page's two
 * requests, the model check and the Register command, to the base-station classes.
 */
#include "views/register_microphone/RegisterMicrophoneController.h"

#include "routes/ControllerRegistry.h"
#include "view_models/base_station/BaseStationModel.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<RegisterMicrophoneController>();
}

bool RegisterMicrophoneController::isCorvelModel()
{
    return BaseStationModel::isCorvel();
}

void RegisterMicrophoneController::registerMicrophone() const
{
    // The command channel drops it while offline.
    _commandSender.registerMicrophone();
}
