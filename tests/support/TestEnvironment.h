#pragma once

#include "platform/PluginRegistry.h"

#include <QString>

class FakeConnectivity;

// Puts the process-wide state of the application into a known start for one test: the
// application name, a fresh preferences file and database in the private HOME, a plug-in
// registry with a fake network, and empty holders.
namespace TestEnvironment {
void setUpApplication();
FakeConnectivity *installFakeConnectivity();
PluginRegistry &registry();
// Fresh preferences store, database, session holder, registry and router.
void resetState();
} // namespace TestEnvironment
