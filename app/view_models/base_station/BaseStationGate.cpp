/*
 * Answers questions about the device model by asking for the audio device code on each call,
 * keeping no copy here.
 */
#include "view_models/base_station/BaseStationGate.h"

#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/ModelCode.h"

bool BaseStationGate::isModel(std::initializer_list<const char *> codes)
{
    return ModelCode::isOneOf(GetIpAddressFromTextfeild::audioDevice(), codes);
}

bool BaseStationGate::isCorvel()
{
    return ModelCode::isCorvel(GetIpAddressFromTextfeild::audioDevice());
}

bool BaseStationGate::isRq410()
{
    return isModel({"RQ-410"});
}
