/*
 * Stores the new kinds first, so handlers calling currentConnections see them.
 */
#include "FakeConnectivity.h"

void FakeConnectivity::change(const QList<ConnectionKind> &newKinds)
{
    kinds = newKinds;
    for (const ChangeHandler &handler : std::as_const(handlers))
        handler(kinds);
}
