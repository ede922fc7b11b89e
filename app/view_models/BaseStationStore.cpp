/*
 * Holds the process-wide availability flag in an object that instance() makes when there is none.
 * After resetForTesting() the next call makes a new one, so a pointer must not be kept across a
 * reset.
 */
#include "view_models/BaseStationStore.h"

namespace {
// A reference to the pointer itself, so that instance() and resetForTesting() can both reassign
// it.
BaseStationStore *&holder()
{
    static BaseStationStore *state = nullptr;
    return state;
}
} // namespace

BaseStationStore *BaseStationStore::instance()
{
    if (!holder())
        holder() = new BaseStationStore;
    return holder();
}

void BaseStationStore::resetForTesting()
{
    delete holder();
    holder() = nullptr;
}

void BaseStationStore::setIsBaseStationAvailable(bool value)
{
    if (_isBaseStationAvailable.set(value))
        emit isBaseStationAvailableChanged();
}
