#include "MixerBenchPage.h"

#include "routes/Router.h"
#include "support/TestEnvironment.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"

#include <QTest>

#include <cstdio>

bool MixerBenchPage::open(const char *program, const std::function<void()> &beforePage)
{
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
    ConnectionUtil::instance()->checkStatus();
    GetIpAddressFromTextfeild::setHostAddess(_address.toString());
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
    if (beforePage)
        beforePage();

    _station = std::make_unique<FakeBaseStationUdp>(_address);
    if (!_station->isListening()) {
        std::fprintf(stderr, "%s: cannot listen on %s\n", program, qPrintable(_address.toString()));
        return false;
    }
    _station->scriptDefault({{"X 0 50"}});

    Router::instance()->push(QStringLiteral("views/home/HomePage.qml"));
    Router::instance()->toNamed(QStringLiteral("/VolumeLevelScreen"), {{QStringLiteral("isMuted"), false}});
    _harness = std::make_unique<QmlHarness>(QSize(1100, 750));
    if (!_harness->load(QStringLiteral("views/volumeLevels/SliderScreen.qml"))) {
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(_harness->errors().join('\n')));
        return false;
    }
    // The opening chain passes first.
    QTest::qWait(500);
    return true;
}
