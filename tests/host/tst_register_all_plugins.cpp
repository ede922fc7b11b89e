/*
 * Registers the plugins into a fresh registry in each test, then checks that registry from two
 * sides: the order of the registered names, and whether each service can be found by its type.
 * Both tests hand over the same window, a member of the test object, so it outlives either
 * registry. QTEST_MAIN creates the application object before the test object, and so before that
 * window.
 */
#include "linux/MainWindow.h"
#include "platform/CrashReporter.h"
#include "platform/MediaKit.h"
#include "platform/NetworkConnectivity.h"
#include "platform/PluginRegistry.h"
#include "platform/RegisteredOnly.h"
#include "platform/ScreenInfo.h"
#include "platform/UrlLauncher.h"
#include "platform/VideoOutput.h"
#include "platform/WebViewWindow.h"
#include "platform/WindowManager.h"
#include "plugins/RegisterAllPlugins.h"

#include <QTest>

#include <string>
#include <vector>

class TestRegisterAllPlugins : public QObject
{
    Q_OBJECT

private slots:
    void registersTheTwelveInTheirOrder();
    void publishesEveryService();

private:
    MainWindow _window;
};

void TestRegisterAllPlugins::registersTheTwelveInTheirOrder()
{
    PluginRegistry registry;
    RegisterAllPlugins(registry, _window);
    // The vectors are compared by length and then element by element, so a missing, extra or
    // swapped plugin fails alike.
    const std::vector<std::string> expected{
        "NetworkConnectivityPlugin",
        "WebViewWindowPlugin",
        "CrashReporterPlugin",
        "InAppWebViewPlugin",
        "MediaKitPlugin",
        "VideoOutputPlugin",
        "ScreenInfoPlugin",
        "DeepLinksPlugin",
        "UrlLauncherPlugin",
        "SystemVolumePlugin",
        "WindowManagerPlugin",
        "BringToFrontPlugin",
    };
    QCOMPARE(registry.registrationOrder(), expected);
}

void TestRegisterAllPlugins::publishesEveryService()
{
    PluginRegistry registry;
    RegisterAllPlugins(registry, _window);
    // Looked up by service type, not by plugin name. The first QVERIFY that fails ends the test,
    // so services further down then go unreported.
    QVERIFY(registry.find<NetworkConnectivity>());
    QVERIFY(registry.find<WebViewWindow>());
    QVERIFY(registry.find<CrashReporter>());
    QVERIFY(registry.find<InAppWebView>());
    QVERIFY(registry.find<MediaKit>());
    QVERIFY(registry.find<VideoOutput>());
    QVERIFY(registry.find<ScreenInfo>());
    QVERIFY(registry.find<DeepLinks>());
    QVERIFY(registry.find<UrlLauncher>());
    QVERIFY(registry.find<SystemVolume>());
    QVERIFY(registry.find<WindowManager>());
    QVERIFY(registry.find<BringToFront>());
}

QTEST_MAIN(TestRegisterAllPlugins)
#include "tst_register_all_plugins.moc"
