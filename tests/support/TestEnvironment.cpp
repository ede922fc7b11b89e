/*
 * Owns the plug-in registry in one process-wide holder and keeps Platform pointed at it.
 * resetState() clears the other shared state but leaves that holder alone;
 * installFakeConnectivity() replaces its content.
 */
#include "TestEnvironment.h"

#include "FakeConnectivity.h"
#include "database/DatabaseHelper.h"
#include "platform/Platform.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <memory>

namespace {
std::unique_ptr<PluginRegistry> &registryHolder()
{
    static std::unique_ptr<PluginRegistry> holder = std::make_unique<PluginRegistry>();
    return holder;
}
} // namespace

void TestEnvironment::setUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Veloran"));
    Platform::setRegistry(registryHolder().get());
    // Tests follow the application through its development log.
    QLoggingCategory::setFilterRules(QStringLiteral("veloran.dev.info=true"));
}

PluginRegistry &TestEnvironment::registry()
{
    return *registryHolder();
}

FakeConnectivity *TestEnvironment::installFakeConnectivity()
{
    auto fake = std::make_unique<FakeConnectivity>();
    // Taken before the move below, which leaves `fake` null.
    FakeConnectivity *raw = fake.get();
    // This destroys the previous registry, so a reference obtained earlier from registry()
    // dangles, and Platform needs the new pointer before its next use.
    registryHolder() = std::make_unique<PluginRegistry>();
    registryHolder()->publish<NetworkConnectivity>(std::move(fake));
    Platform::setRegistry(registryHolder().get());
    return raw;
}

void TestEnvironment::resetState()
{
    Router::instance()->resetForTesting();
    ControllerRegistry::instance()->clearForTesting();
    PreferencesStore::resetForTesting();
    DatabaseHelper::resetForTesting();
    GetIpAddressFromTextfeild::clearSession();
    ConnectionUtil::resetForTesting();
}
