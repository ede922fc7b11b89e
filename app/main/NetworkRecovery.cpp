#include "NetworkRecovery.h"

void NetworkRecovery::run()
{
    // Steps are added here, in their order, as the checks they run exist.
}
