/*
 * Ends the session by handing over to SessionSignOut::run with the sign-out page's own value; no
 * state is kept here.
 */
#include "views/sign_out/SignOutController.h"

#include "routes/ControllerRegistry.h"
#include "view_models/session/SessionSignOut.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<SignOutController>();
} // namespace

void SignOutController::removesavePreferncesAtSignOut()
{
    SessionSignOut::run(SessionSignOut::fromSignOutPage);
}
