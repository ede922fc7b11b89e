/*
 * Holds one flag object, made on first use, that signals only when set() returns true.
 */
#include "view_models/session/DemoModeState.h"

DemoModeState *DemoModeState::instance()
{
    static DemoModeState *state = new DemoModeState;
    return state;
}

void DemoModeState::setIsDemoMode(bool value)
{
    if (_isDemoMode.set(value))
        emit isDemoModeChanged();
}
