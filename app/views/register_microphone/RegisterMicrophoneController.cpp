#include "views/register_microphone/RegisterMicrophoneController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/ConnectionUtil.h"
#include "view_models/BaseStationGate.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<RegisterMicrophoneController>();
}

bool RegisterMicrophoneController::isCorvelModel()
{
    return BaseStationGate::isCorvel();
}

void RegisterMicrophoneController::registerMicrophone() const
{
    if (!ConnectionUtil::hasInternetConnection())
        return;
    _commandSender.registerMicrophone();
}
