// The document steps of the recovery that runs when the network comes back (fake base station
// on 127.0.0.62).

#include "DocumentTestSupport.h"
#include "main/NetworkRecovery.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/MicEventStore.h"

#include <QTest>

#include <memory>

namespace {
const QString host = QStringLiteral("127.0.0.62");

void networkComesBack()
{
    ConnectionUtil::instance()->setRecovery(&NetworkRecovery::run);
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{ConnectionKind::Wifi});
}
} // namespace

class TestNetworkRecoveryDocuments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void refreshesEventsThenBluetooth();
    void eachStepKeepsItsGates();

private:
    std::unique_ptr<BaseStationFixture> _station;
};

void TestNetworkRecoveryDocuments::initTestCase()
{
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
    _station = std::make_unique<BaseStationFixture>(host);
    QVERIFY(_station->isListening());
}

void TestNetworkRecoveryDocuments::init()
{
    DocumentTestSupport::resetSession(host, QStringLiteral("Q-2K"));
    _station->clear();
}

void TestNetworkRecoveryDocuments::refreshesEventsThenBluetooth()
{
    _station->http().answer(
        QStringLiteral("/events"), FakeBaseStationHttp::json(R"({"events":[{"id":3,"name":"*Strobe"}]})"));
    _station->http().answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"paired"})"));
    networkComesBack();

    MicEventStore *devices = MicEventStore::instance();
    TRY_COMPARE(devices->corvelEventList().size(), 1);
    TRY_COMPARE(devices->bluetoothPairingState(), QStringLiteral("paired"));
    QVERIFY(devices->isCorvelDeviceAvailable());
    // The home controller's presence checks come first: the status page for the base station
    // and for the status light, the about page for the faceplate.
    TRY_COMPARE(_station->http().requests().size(), 5);
    QCOMPARE(_station->http().count(QStringLiteral("/scripts/sableth.cgi")), 2);
    QCOMPARE(_station->http().count(QStringLiteral("/cfg/about.htm")), 1);
    QStringList documents;
    for (const FakeBaseStationHttp::Request &request : _station->http().requests()) {
        if (!request.key.endsWith(QLatin1String(".cgi")) && !request.key.endsWith(QLatin1String(".htm")))
            documents.append(request.key);
    }
    QCOMPARE(documents, (QStringList{QStringLiteral("/events"), QStringLiteral("/bluetooth")}));
}

void TestNetworkRecoveryDocuments::eachStepKeepsItsGates()
{
    // The Bluetooth state is only asked of the audio systems that have it.
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    _station->http().answer(QStringLiteral("/events"), FakeBaseStationHttp::json(R"({"events":[]})"));
    networkComesBack();
    TRY_COMPARE(_station->http().count(QStringLiteral("/events")), 1);
    QUIET_COMPARE(_station->http().count(QStringLiteral("/bluetooth")), 0, 200);
    QCOMPARE(MicEventStore::instance()->bluetoothPairingState(), QStringLiteral("notpaired"));
}

QTEST_GUILESS_MAIN(TestNetworkRecoveryDocuments)
#include "tst_network_recovery_documents.moc"
