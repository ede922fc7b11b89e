#include "SignOutController.h"

#include "SessionSignOut.h"
#include "routes/ControllerRegistry.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<SignOutController>();
} // namespace

void SignOutController::removesavePreferncesAtSignOut()
{
    SessionSignOut::run(SessionSignOut::fromSignOutPage);
}
