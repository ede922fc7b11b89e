/*
 * Creates the store on first use, keeps it until resetForTesting(), and signals a new faceplate id
 * only when set() returns true.
 */
#include "view_models/CorvelStore.h"

namespace {
CorvelStore *&holder()
{
    static CorvelStore *state = nullptr;
    return state;
}
} // namespace

CorvelStore *CorvelStore::instance()
{
    if (!holder())
        holder() = new CorvelStore;
    return holder();
}

void CorvelStore::resetForTesting()
{
    delete holder();
    holder() = nullptr;
}

void CorvelStore::setFacePlateID(int value)
{
    if (_facePlateID.set(value))
        emit facePlateIDChanged();
}
