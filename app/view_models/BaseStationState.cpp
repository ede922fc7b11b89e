/*
 * Keeps one availability flag for the process in an object made on first use. resetForTesting()
 * deletes that object, so pointers taken earlier dangle and the next instance() starts again from
 * false.
 */
#include "view_models/BaseStationState.h"

namespace {
BaseStationState *&holder()
{
    static BaseStationState *state = nullptr;
    return state;
}
} // namespace

BaseStationState *BaseStationState::instance()
{
    if (!holder())
        holder() = new BaseStationState;
    return holder();
}

void BaseStationState::resetForTesting()
{
    delete holder();
    holder() = nullptr;
}

void BaseStationState::setIsBaseStationAvailable(bool value)
{
    if (_isBaseStationAvailable.set(value))
        emit isBaseStationAvailableChanged();
}
