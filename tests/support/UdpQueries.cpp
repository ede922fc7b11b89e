/*
 * Finds an owner's queries among its QObject descendants.
 */
#include "UdpQueries.h"

#include "TestTimeouts.h"
#include "network_call/UdpQuery.h"

bool UdpQueries::waitForNoQueries(const QObject &owner, int milliseconds)
{
    return TestTimeouts::waitFor([&owner] { return owner.findChildren<UdpQuery *>().isEmpty(); }, milliseconds);
}

void UdpQueries::cancelAll(const QObject &owner)
{
    // Collected into a list first, so cancelling cannot disturb the walk over the children.
    const QList<UdpQuery *> running = owner.findChildren<UdpQuery *>();
    for (UdpQuery *query : running)
        query->cancel();
}
