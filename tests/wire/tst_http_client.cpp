// The one HTTP client against faulty and hostile servers: bodies that never end, that announce
// 10 GiB, that inflate to half a gigabyte, and that trickle. Every fetch of the program stops at
// its body cap or its deadline, and the memory stays where it was.

#include "main/NetworkRecovery.h"
#include "network_call/HttpClient.h"
#include "network_call/NetworkApiService.h"
#include "support/CloudTestPki.h"
#include "support/FakeConnectivity.h"
#include "support/HostileHttpPeer.h"
#include "support/MemoryPeak.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationState.h"
#include "view_models/BaseStationViewModel.h"
#include "view_models/MicEventState.h"
#include "view_models/MicEventViewModel.h"
#include "view_models/VistrelViewModel.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/base_station/BaseStationHttpApi.h"
#include "view_models/base_station/BaseStationLink.h"
#include "views/home/HomescreenController.h"
#include "views/home/HomescreenTimings.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(HostileHttpPeer::Body)
Q_DECLARE_METATYPE(HttpResponse::Outcome)
Q_DECLARE_METATYPE(std::function<void(QObject *, quint16, std::function<void()>)>)

namespace {
constexpr qint64 mebibyte = 1024 * 1024;
// What a hostile peer may add to the process, at most.
constexpr qint64 memoryAllowance = 50 * mebibyte;
// What the buffers between the peer and the client (the sockets', TLS's) hold besides what the client read.
constexpr qint64 inFlightAllowance = 16 * mebibyte;

// One fetch, run to its end, with the peak of the resident memory meanwhile.
struct Measured
{
    qint64 elapsedMs = -1;
    qint64 memoryGrowth = 0;
};

Measured measure(const std::function<void(std::function<void()> done)> &start, int waitMs)
{
    bool finished = false;
    MemoryPeak memory;
    QElapsedTimer clock;
    clock.start();
    start([&finished] { finished = true; });
    Measured measured;
    if (TestTimeouts::waitFor([&finished] { return finished; }, waitMs))
        measured.elapsedMs = clock.elapsed();
    measured.memoryGrowth = memory.growth();
    return measured;
}

// A GET through the client, measured; the answer lands in `response`.
Measured get(const QString &url, HttpLimits limits, QObject *context, HttpResponse &response)
{
    return measure(
        [&](std::function<void()> done) {
            HttpClient::instance()->get(QUrl(url), {}, limits, context, [&response, done](const HttpResponse &answer) {
                response = answer;
                done();
            });
        },
        limits.timeoutMs + 5000);
}
} // namespace

class TestHttpClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void hostileBodies_data();
    void hostileBodies();
    void tricklingBodyEndsAtTheDeadline();
    void everyFetchOfTheProgramIsCapped_data();
    void everyFetchOfTheProgramIsCapped();
    void homeStartAgainstATricklingBaseStationEndsEveryRequest();

private:
    std::optional<CloudTestPki> _pki;
    QTemporaryDir _pkiFolder;
};

void TestHttpClient::initTestCase()
{
    TestEnvironment::setUpApplication();
    // Made before any measurement: the bomb itself is not what is measured.
    QVERIFY(!HostileHttpPeer::gzipBomb().isEmpty());
    _pki = CloudTestPki::create(_pkiFolder.path(), QStringLiteral("127.0.0.75"));
    QVERIFY(_pki);
    HttpClient::instance()->addTrustedCertificates({_pki->authority});
}

void TestHttpClient::init()
{
    TestEnvironment::resetState();
    TestEnvironment::installFakeConnectivity();
    QVERIFY(ConnectionUtil::instance()->checkStatus());
}

void TestHttpClient::hostileBodies_data()
{
    QTest::addColumn<HostileHttpPeer::Body>("body");
    QTest::addColumn<HttpResponse::Outcome>("outcome");
    QTest::addColumn<qint64>("mostSent");

    const qint64 cap = HttpBodyLimit::deviceDocument;
    QTest::newRow("endless chunked body")
        << HostileHttpPeer::Body::EndlessChunked << HttpResponse::Outcome::TooLarge << cap + inFlightAllowance;
    // Refused at the headers: nothing of the body needs reading.
    QTest::newRow("10 GiB declared, fast stream")
        << HostileHttpPeer::Body::TenGiBDeclared << HttpResponse::Outcome::TooLarge << inFlightAllowance;
    // Under the cap as sent; it would be 512 MiB inflated, but what is held is what was sent.
    QTest::newRow("gzip bomb") << HostileHttpPeer::Body::GzipBomb << HttpResponse::Outcome::Answered
                               << HostileHttpPeer::gzipBomb().size() + qint64(0);
}

void TestHttpClient::hostileBodies()
{
    QFETCH(HostileHttpPeer::Body, body);
    QFETCH(HttpResponse::Outcome, outcome);
    QFETCH(qint64, mostSent);
    HostileHttpPeer peer(QHostAddress(QStringLiteral("127.0.0.70")), 0, body);
    QVERIFY(peer.isListening());

    HttpResponse response;
    const Measured measured = get(QStringLiteral("http://127.0.0.70:%1/doc").arg(peer.port()),
        {5000, HttpBodyLimit::deviceDocument}, this, response);

    QVERIFY2(measured.elapsedMs >= 0, "the request ended");
    QVERIFY2(measured.elapsedMs < 4000, qPrintable(QStringLiteral("ended after %1 ms").arg(measured.elapsedMs)));
    QCOMPARE(response.outcome, outcome);
    QVERIFY2(peer.bytesSent() <= mostSent, qPrintable(QStringLiteral("the peer sent %1 bytes").arg(peer.bytesSent())));
    QVERIFY2(measured.memoryGrowth < memoryAllowance,
        qPrintable(QStringLiteral("memory grew by %1 MiB").arg(measured.memoryGrowth / mebibyte)));
    qInfo("peak memory growth: %.1f MiB", double(measured.memoryGrowth) / mebibyte);
    if (body == HostileHttpPeer::Body::GzipBomb) {
        QCOMPARE(response.body.size(), HostileHttpPeer::gzipBomb().size());
        QVERIFY(response.body.startsWith("\x1f\x8b"));
    } else {
        QVERIFY(response.body.isEmpty());
        // Cut off: the connection is closed, not kept for another request.
        TRY_COMPARE(peer.openConnections(), 0);
    }
}

void TestHttpClient::tricklingBodyEndsAtTheDeadline()
{
    HostileHttpPeer peer(QHostAddress(QStringLiteral("127.0.0.71")), 0, HostileHttpPeer::Body::Trickle);
    QVERIFY(peer.isListening());
    HttpResponse response;
    const Measured measured = get(
        QStringLiteral("http://127.0.0.71:%1/page").arg(peer.port()), {1000, HttpBodyLimit::page}, this, response);
    QCOMPARE(response.outcome, HttpResponse::Outcome::TimedOut);
    QVERIFY2(measured.elapsedMs >= 1000 && measured.elapsedMs < 1500,
        qPrintable(QStringLiteral("ended after %1 ms").arg(measured.elapsedMs)));
    QVERIFY(peer.bytesSent() > 3);
    // The connection is closed, not left to the peer.
    TRY_COMPARE(peer.openConnections(), 0);
}

void TestHttpClient::everyFetchOfTheProgramIsCapped_data()
{
    using Start = std::function<void(QObject *, quint16, std::function<void()>)>;
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<Start>("start");

    // Each fetch with its own gate open and its own address on port 80, as the program makes it.
    QTest::newRow("campus status") << QStringLiteral("127.0.0.72") << false
                                   << Start([](QObject *context, quint16, auto done) {
                                          GetIpAddressFromTextfeild::setdravikServerValue(QStringLiteral("127.0.0.72"));
                                          VolumeLevelsViewModel().checkDravikServerActive(context, [done](bool up) {
                                              QVERIFY(!up);
                                              done();
                                          });
                                      });
    QTest::newRow("base-station status page")
        << QStringLiteral("127.0.0.73") << false << Start([](QObject *context, quint16, auto done) {
               GetIpAddressFromTextfeild::setHostAddess(QStringLiteral("127.0.0.73"));
               auto *station = new BaseStationViewModel(context);
               auto *watcher = new QFutureWatcher<bool>(context);
               QObject::connect(watcher, &QFutureWatcher<bool>::finished, context, [watcher, done] {
                   QVERIFY(!watcher->result());
                   done();
               });
               watcher->setFuture(station->fetchBaseStationStatus());
           });
    QTest::newRow("base-station document")
        << QStringLiteral("127.0.0.73") << false << Start([](QObject *context, quint16, auto done) {
               GetIpAddressFromTextfeild::setHostAddess(QStringLiteral("127.0.0.73"));
               BaseStationLink::get(BaseStationLink::admit(BaseStationLink::Peer::BaseStation, {}),
                   QString::fromLatin1(BaseStationHttpApi::micButtonsPath), 5000, context,
                   [done](const HttpResponse &response) {
                       QCOMPARE(response.outcome, HttpResponse::Outcome::TooLarge);
                       done();
                   });
           });
    QTest::newRow("camera login page") << QStringLiteral("127.0.0.74") << false
                                       << Start([](QObject *context, quint16, auto done) {
                                              GetIpAddressFromTextfeild::setvistrelValue(QStringLiteral("127.0.0.74"));
                                              VistrelViewModel::fetchVistrelStatus(context, [done](bool available) {
                                                  QVERIFY(!available);
                                                  done();
                                              });
                                          });
    QTest::newRow("cloud API") << QStringLiteral(
        "127.0.0.75") << true << Start([](QObject *context, quint16 port, auto done) {
        const NetworkApiService cloud(QStringLiteral("https://127.0.0.75:%1").arg(port));
        auto *watcher = new QFutureWatcher<QString>(context);
        QObject::connect(watcher, &QFutureWatcher<QString>::finished, context, [watcher, done] {
            QVERIFY(watcher->future().isValid());
            QVERIFY_THROWS_EXCEPTION(std::exception, watcher->result());
            done();
        });
        watcher->setFuture(cloud.postData({}, cloud.endpoint(QStringLiteral("token")), {}));
    });
}

void TestHttpClient::everyFetchOfTheProgramIsCapped()
{
    using Start = std::function<void(QObject *, quint16, std::function<void()>)>;
    QFETCH(QString, address);
    QFETCH(bool, tls);
    QFETCH(Start, start);
    std::optional<HostileHttpPeer::Tls> identity;
    if (tls)
        identity = HostileHttpPeer::Tls{_pki->serverCertificate, _pki->serverKey};
    HostileHttpPeer peer{QHostAddress(address), quint16(tls ? 0 : 80), HostileHttpPeer::Body::EndlessChunked, identity};
    QVERIFY(peer.isListening());
    const Measured measured = measure([&](std::function<void()> done) { start(this, peer.port(), done); }, 25000);
    QVERIFY2(measured.elapsedMs >= 0, "the fetch ended");
    // The cloud's answers have the largest cap.
    QVERIFY2(peer.bytesSent() <= HttpBodyLimit::cloudAnswer + inFlightAllowance,
        qPrintable(QStringLiteral("the peer sent %1 bytes").arg(peer.bytesSent())));
    QVERIFY2(measured.memoryGrowth < memoryAllowance,
        qPrintable(QStringLiteral("memory grew by %1 MiB").arg(measured.memoryGrowth / mebibyte)));
    qInfo("peak memory growth: %.1f MiB", double(measured.memoryGrowth) / mebibyte);
}

void TestHttpClient::homeStartAgainstATricklingBaseStationEndsEveryRequest()
{
    const QString station = QStringLiteral("127.0.0.76");
    HostileHttpPeer peer{QHostAddress(station), 80, HostileHttpPeer::Body::Trickle};
    QVERIFY(peer.isListening());
    GetIpAddressFromTextfeild::setHostAddess(station);
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
    // The product's deadlines, shortened; each request must end at its own.
    const BaseStationHttpApi::Timing productTiming = BaseStationHttpApi::timing();
    const HomescreenTimings productHomeTimings = HomescreenTimings::current();
    BaseStationHttpApi::setTimingForTesting({100, 1500, 1000, 1200});
    HomescreenTimings homeTimings = productHomeTimings;
    homeTimings.statusLightTimeoutMs = 1000;
    HomescreenTimings::setForTesting(homeTimings);

    // What the home screen's start asks of the base station over HTTP, and the recovery that
    // the network's first sighting runs beside it.
    {
        HomescreenController home;
        home.onReady();
        NetworkRecovery::run();
        TRY_VERIFY_WITHIN(peer.targets().count(QStringLiteral("/scripts/sableth.cgi")) >= 3, 5000);
        // The longest is a document's three attempts without a pause between them.
        TRY_VERIFY_WITHIN(peer.openConnections() == 0, 3 * 1500 + 3000);
        QTest::qWait(300);
        QCOMPARE(peer.openConnections(), 0);
        home.cancelAllTimersOnNavigation();
    }
    BaseStationHttpApi::setTimingForTesting(productTiming);
    HomescreenTimings::setForTesting(productHomeTimings);
}

QTEST_MAIN(TestHttpClient)
#include "tst_http_client.moc"
