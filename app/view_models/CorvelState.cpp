/*
 * Holds one lazily created CorvelState behind a function-local pointer; resetForTesting() deletes
 * and nulls it, so the next instance() starts fresh.
 */
#include "view_models/CorvelState.h"

namespace {
CorvelState *&holder()
{
    static CorvelState *state = nullptr;
    return state;
}
} // namespace

CorvelState *CorvelState::instance()
{
    if (!holder())
        holder() = new CorvelState;
    return holder();
}

void CorvelState::resetForTesting()
{
    delete holder();
    holder() = nullptr;
}

void CorvelState::setFacePlateID(int value)
{
    if (_facePlateID.set(value))
        emit facePlateIDChanged();
}
