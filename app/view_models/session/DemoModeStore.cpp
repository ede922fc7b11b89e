/*
 * Supplies the shared demo-mode flag from one object made on first use, signalling only when set()
 * returns true.
 */
#include "view_models/session/DemoModeStore.h"

DemoModeStore *DemoModeStore::instance()
{
    static DemoModeStore *state = new DemoModeStore;
    return state;
}

void DemoModeStore::setIsDemoMode(bool value)
{
    if (_isDemoMode.set(value))
        emit isDemoModeChanged();
}
