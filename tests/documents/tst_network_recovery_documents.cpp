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

FakeBaseStationHttp::Reply slow(FakeBaseStationHttp::Reply reply)
{
    // Long enough for a second recovery to find the first one's requests under way.
    reply.delayMs = TestTimeouts::scaled(400);
    return reply;
}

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
    void recoveriesOfOneReturnAskOnce();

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

// A second recovery while the network has not been away in between (a switch from one network to
// another, a change reported twice) is for the same return: what the first one is still asking
// for is not asked again, and both see the answers. After a real outage the return is a cause of
// its own.
void TestNetworkRecoveryDocuments::recoveriesOfOneReturnAskOnce()
{
    FakeBaseStationHttp &http = _station->http();
    http.answer(QStringLiteral("/scripts/sableth.cgi"), slow(FakeBaseStationHttp::text("var sablethMode = 1;")));
    http.answer(QStringLiteral("/cfg/about.htm"), slow(FakeBaseStationHttp::text("faceplate")));
    http.answer(
        QStringLiteral("/events"), slow(FakeBaseStationHttp::json(R"({"events":[{"id":3,"name":"*Strobe"}]})")));
    http.answer(QStringLiteral("/bluetooth"), slow(FakeBaseStationHttp::json(R"({"pairstate":"paired"})")));
    networkComesBack();
    NetworkRecovery::run();

    MicEventStore *devices = MicEventStore::instance();
    TRY_COMPARE(devices->corvelEventList().size(), 1);
    TRY_COMPARE(devices->bluetoothPairingState(), QStringLiteral("paired"));
    QVERIFY(DocumentTestSupport::waitForDocumentRuns());
    QTest::qWait(TestTimeouts::scaled(400));
    // As for one recovery: the status page once for each of its two checks.
    QCOMPARE(http.count(QStringLiteral("/scripts/sableth.cgi")), 2);
    QCOMPARE(http.count(QStringLiteral("/cfg/about.htm")), 1);
    QCOMPARE(http.count(QStringLiteral("/events")), 1);
    QCOMPARE(http.count(QStringLiteral("/bluetooth")), 1);
    QCOMPARE(http.requests().size(), 5);

    // The link goes and comes back: everything is asked again.
    networkComesBack();
    TRY_COMPARE(http.requests().size(), 10);
    QCOMPARE(http.count(QStringLiteral("/events")), 2);
    QVERIFY(DocumentTestSupport::waitForDocumentRuns());
}

QTEST_GUILESS_MAIN(TestNetworkRecoveryDocuments)
#include "tst_network_recovery_documents.moc"
