/*
 * Reads the audio device code afresh on each call and leaves the comparison to ModelCode, so an
 * answer is never older than the call.
 */
#include "view_models/base_station/BaseStationModel.h"

#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/ModelCode.h"

bool BaseStationModel::isModel(std::initializer_list<const char *> codes)
{
    return ModelCode::isOneOf(GetIpAddressFromTextfeild::audioDevice(), codes);
}

bool BaseStationModel::isCorvel()
{
    return ModelCode::isCorvel(GetIpAddressFromTextfeild::audioDevice());
}

bool BaseStationModel::isRq410()
{
    return isModel({"RQ-410"});
}
