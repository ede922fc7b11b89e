// The one HTTP client against faulty and hostile servers: heads that never end, interim answers
// without end, a header line of 1 MiB, a chunk-size line that never ends, bodies that never end,
// that announce 10 GiB, that inflate to half a gigabyte, that trickle, peers that say nothing,
// that go mid-way or never take the connection. Every fetch of the program stops at its cap (at
// once) or its deadline, the memory stays where it was, and another peer is served meanwhile.

#include "main/NetworkRecovery.h"
#include "network_call/HttpClient.h"
#include "network_call/NetworkApiService.h"
#include "support/CloudTestPki.h"
#include "support/FakeConnectivity.h"
#include "support/HostileHttpPeer.h"
#include "support/MemoryPeak.h"
#include "support/ScriptedHttpPeer.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/UnacceptingListener.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationStore.h"
#include "view_models/BaseStationViewModel.h"
#include "view_models/MicEventStore.h"
#include "view_models/MicEventViewModel.h"
#include "view_models/VistrelViewModel.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/base_station/BaseStationHttpApi.h"
#include "view_models/base_station/BaseStationLink.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "views/home/HomescreenController.h"
#include "views/home/HomescreenTimings.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <ctime>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(HostileHttpPeer::Body)
Q_DECLARE_METATYPE(std::optional<HostileHttpPeer::Body>)
Q_DECLARE_METATYPE(HttpResponse::Outcome)
Q_DECLARE_METATYPE(std::function<void(QObject *, quint16, HostileHttpPeer::Body, std::function<void()>)>)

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

// The processor time the whole process has used, in milliseconds.
qint64 processorMs()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

// Asks a healthy peer again and again, a quarter of a second apart, for as long as it lives, and
// keeps when each answer came and how long it took.
class HealthyTraffic : public QObject
{
public:
    struct Answer
    {
        qint64 arrivedMs;
        qint64 tookMs;
        bool ok;
    };

    explicit HealthyTraffic(QUrl url) : _url(std::move(url))
    {
        _clock.start();
        _next.setSingleShot(true);
        _next.setInterval(250);
        connect(&_next, &QTimer::timeout, this, &HealthyTraffic::ask);
        ask();
    }

    const QList<Answer> &answers() const { return _answers; }
    qsizetype answeredBefore(qint64 ms) const
    {
        return std::count_if(_answers.begin(), _answers.end(), [ms](const Answer &a) { return a.arrivedMs < ms; });
    }

private:
    void ask()
    {
        const qint64 asked = _clock.elapsed();
        HttpClient::instance()->get(
            _url, {}, {5000, HttpBodyLimit::page}, this, [this, asked](const HttpResponse &response) {
                const qint64 now = _clock.elapsed();
                _answers.append({now, now - asked, response.isOk() && response.body == "healthy"});
                _next.start();
            });
    }

    QUrl _url;
    QElapsedTimer _clock;
    QTimer _next;
    QList<Answer> _answers;
};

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

    void hostilePeers_data();
    void hostilePeers();
    void everyFetchOfTheProgramIsCapped_data();
    void everyFetchOfTheProgramIsCapped();
    void homeStartAgainstATricklingBaseStationEndsEveryRequest();

private:
    std::optional<CloudTestPki> _pki;
    QTemporaryDir _pkiFolder;
    std::unique_ptr<ScriptedHttpPeer> _healthy;
};

void TestHttpClient::initTestCase()
{
    TestEnvironment::setUpApplication();
    // Made before any measurement: the bomb itself is not what is measured.
    QVERIFY(!HostileHttpPeer::gzipBomb().isEmpty());
    _pki = CloudTestPki::create(_pkiFolder.path(), QStringLiteral("127.0.0.75"));
    QVERIFY(_pki);
    HttpClient::instance()->addTrustedCertificates({_pki->authority});
    _healthy = std::make_unique<ScriptedHttpPeer>(QHostAddress(QStringLiteral("127.0.0.106")));
    QVERIFY(_healthy->isListening());
    _healthy->route(QStringLiteral("/healthy"), {200, "healthy", "text/plain", {}, 0, false});
}

void TestHttpClient::init()
{
    QVERIFY(StationSession::startOnline());
}

void TestHttpClient::hostilePeers_data()
{
    QTest::addColumn<std::optional<HostileHttpPeer::Body>>("peer");
    QTest::addColumn<HttpResponse::Outcome>("outcome");
    QTest::addColumn<bool>("atTheDeadline");
    QTest::addColumn<qint64>("mostSent");

    using Body = HostileHttpPeer::Body;
    using Outcome = HttpResponse::Outcome;
    const qint64 cap = HttpBodyLimit::deviceDocument;
    const qint64 unchecked = -1;
    // Over a cap of the head: a failed connection, at once.
    QTest::newRow("endless header lines")
        << std::optional(Body::EndlessHeaders) << Outcome::ConnectionFailed << false << inFlightAllowance;
    QTest::newRow("endless 100 Continue")
        << std::optional(Body::EndlessContinues) << Outcome::ConnectionFailed << false << inFlightAllowance;
    QTest::newRow("a header line of 1 MiB")
        << std::optional(Body::HugeHeaderLine) << Outcome::ConnectionFailed << false << unchecked;
    QTest::newRow("endless chunk-size line")
        << std::optional(Body::EndlessChunkSizeLine) << Outcome::ConnectionFailed << false << inFlightAllowance;
    // Over the body cap.
    QTest::newRow("endless chunked body")
        << std::optional(Body::EndlessChunked) << Outcome::TooLarge << false << cap + inFlightAllowance;
    // Refused at the headers: nothing of the body needs reading.
    QTest::newRow("10 GiB declared, fast stream")
        << std::optional(Body::TenGiBDeclared) << Outcome::TooLarge << false << inFlightAllowance;
    // Under the cap as sent; it would be 512 MiB inflated, but what is held is what was sent.
    QTest::newRow("gzip bomb") << std::optional(Body::GzipBomb) << Outcome::Answered << false
                               << HostileHttpPeer::gzipBomb().size() + qint64(0);
    // A peer that goes mid-way ends the request at once, with what came of the body.
    QTest::newRow("gone mid-way") << std::optional(Body::GoneMidway) << Outcome::Answered << false << unchecked;
    // Under every cap: only the deadline ends these, whatever phase they hold it in.
    QTest::newRow("connect never completes") << std::optional<Body>() << Outcome::TimedOut << true << unchecked;
    QTest::newRow("silent after the request") << std::optional(Body::Silent) << Outcome::TimedOut << true << unchecked;
    QTest::newRow("trickling body") << std::optional(Body::Trickle) << Outcome::TimedOut << true << unchecked;
}

void TestHttpClient::hostilePeers()
{
    QFETCH(std::optional<HostileHttpPeer::Body>, peer);
    QFETCH(HttpResponse::Outcome, outcome);
    QFETCH(bool, atTheDeadline);
    QFETCH(qint64, mostSent);
    const QHostAddress address(QStringLiteral("127.0.0.105"));
    std::optional<HostileHttpPeer> hostile;
    std::optional<UnacceptingListener> unaccepting;
    quint16 port = 0;
    if (peer) {
        hostile.emplace(address, 0, *peer);
        QVERIFY(hostile->isListening());
        port = hostile->port();
    } else {
        unaccepting.emplace(address);
        QVERIFY(unaccepting->isFull());
        port = unaccepting->port();
    }

    constexpr int deadlineMs = 3000;
    // "At once": long before the deadline, however busy the machine.
    constexpr int atOnceMs = 1000;
    const qint64 processorAtStart = processorMs();
    QElapsedTimer window;
    window.start();
    HealthyTraffic healthy(QUrl(QStringLiteral("http://127.0.0.106/healthy")));
    HttpResponse response;
    const Measured measured = get(QStringLiteral("http://127.0.0.105:%1/doc").arg(port),
        {deadlineMs, HttpBodyLimit::deviceDocument}, this, response);
    // Another peer is served all along, a bad one or not.
    const bool othersServed = TestTimeouts::waitFor([&] { return healthy.answers().size() >= 4; }, 5000);
    const qint64 windowMs = window.elapsed();
    const qint64 processorUsed = processorMs() - processorAtStart;
    qInfo("ended after %lld ms; %lld healthy answers meanwhile, %lld in all; processor: %lld ms in %lld ms; "
          "peak memory growth: %.1f MiB",
        measured.elapsedMs, qint64(healthy.answeredBefore(measured.elapsedMs)), qint64(healthy.answers().size()),
        processorUsed, windowMs, double(measured.memoryGrowth) / mebibyte);
    QVERIFY2(measured.elapsedMs >= 0, "the request ended");
    QVERIFY(othersServed);
    QCOMPARE(response.outcome, outcome);
    if (atTheDeadline) {
        QVERIFY2(measured.elapsedMs >= deadlineMs && measured.elapsedMs < deadlineMs + 500,
            qPrintable(QStringLiteral("ended after %1 ms").arg(measured.elapsedMs)));
        QVERIFY2(healthy.answeredBefore(measured.elapsedMs) >= 3,
            qPrintable(QStringLiteral("%1 healthy answers meanwhile").arg(healthy.answeredBefore(measured.elapsedMs))));
    } else {
        QVERIFY2(
            measured.elapsedMs < atOnceMs, qPrintable(QStringLiteral("ended after %1 ms").arg(measured.elapsedMs)));
    }
    for (const HealthyTraffic::Answer &answer : healthy.answers()) {
        QVERIFY(answer.ok);
        QVERIFY2(answer.tookMs < 1000, qPrintable(QStringLiteral("a healthy answer took %1 ms").arg(answer.tookMs)));
    }
    QVERIFY2(processorUsed * 2 < windowMs,
        qPrintable(QStringLiteral("%1 ms of processor time in %2 ms").arg(processorUsed).arg(windowMs)));
    QVERIFY2(measured.memoryGrowth < memoryAllowance,
        qPrintable(QStringLiteral("memory grew by %1 MiB").arg(measured.memoryGrowth / mebibyte)));
    if (!hostile)
        return;
    if (mostSent >= 0) {
        QVERIFY2(hostile->bytesSent() <= mostSent,
            qPrintable(QStringLiteral("the peer sent %1 bytes").arg(hostile->bytesSent())));
    }
    if (*peer == HostileHttpPeer::Body::GzipBomb) {
        QCOMPARE(response.body.size(), HostileHttpPeer::gzipBomb().size());
        QVERIFY(response.body.startsWith("\x1f\x8b"));
        return;
    }
    if (*peer == HostileHttpPeer::Body::GoneMidway)
        QCOMPARE(response.body.size(), 1000);
    else if (outcome != HttpResponse::Outcome::Answered)
        QVERIFY(response.body.isEmpty());
    if (*peer == HostileHttpPeer::Body::Trickle)
        QVERIFY(hostile->bytesSent() > 3);
    // Cut off: the connection is closed, not kept for another request.
    TRY_COMPARE(hostile->openConnections(), 0);
}

void TestHttpClient::everyFetchOfTheProgramIsCapped_data()
{
    using Start = std::function<void(QObject *, quint16, HostileHttpPeer::Body, std::function<void()>)>;
    QTest::addColumn<HostileHttpPeer::Body>("body");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<Start>("start");

    struct Fetch
    {
        const char *name;
        QString address;
        bool tls;
        Start start;
    };
    QList<Fetch> fetches;
    // Each fetch with its own gate open and its own address on port 80, as the program makes it.
    fetches.append({"campus status", QStringLiteral("127.0.0.72"), false,
        Start([](QObject *context, quint16, HostileHttpPeer::Body, auto done) {
            GetIpAddressFromTextfeild::setdravikServerValue(QStringLiteral("127.0.0.72"));
            VolumeLevelsViewModel().checkDravikServerActive(context, [done](bool up) {
                QVERIFY(!up);
                done();
            });
        })});
    fetches.append({"base-station status page", QStringLiteral("127.0.0.73"), false,
        Start([](QObject *context, quint16, HostileHttpPeer::Body, auto done) {
            GetIpAddressFromTextfeild::setHostAddess(QStringLiteral("127.0.0.73"));
            auto *station = new BaseStationViewModel(context);
            auto *watcher = new QFutureWatcher<bool>(context);
            QObject::connect(watcher, &QFutureWatcher<bool>::finished, context, [watcher, done] {
                QVERIFY(!watcher->result());
                done();
            });
            watcher->setFuture(station->fetchBaseStationStatus());
        })});
    fetches.append({"base-station document", QStringLiteral("127.0.0.73"), false,
        Start([](QObject *context, quint16, HostileHttpPeer::Body body, auto done) {
            GetIpAddressFromTextfeild::setHostAddess(QStringLiteral("127.0.0.73"));
            BaseStationLink::get(BaseStationLink::admit(BaseStationLink::Peer::BaseStation, {}),
                QString::fromLatin1(BaseStationHttpApi::micButtonsPath), 5000, context,
                [body, done](const HttpResponse &response) {
                    // Over the body cap; over the head's, a failed connection.
                    QCOMPARE(response.outcome,
                        body == HostileHttpPeer::Body::EndlessChunked ? HttpResponse::Outcome::TooLarge
                                                                      : HttpResponse::Outcome::ConnectionFailed);
                    QVERIFY(response.body.isEmpty());
                    done();
                });
        })});
    fetches.append({"camera login page", QStringLiteral("127.0.0.74"), false,
        Start([](QObject *context, quint16, HostileHttpPeer::Body, auto done) {
            GetIpAddressFromTextfeild::setvistrelValue(QStringLiteral("127.0.0.74"));
            VistrelViewModel::fetchVistrelStatus(context, [done](bool available) {
                QVERIFY(!available);
                done();
            });
        })});
    fetches.append({"cloud API", QStringLiteral("127.0.0.75"), true,
        Start([](QObject *context, quint16 port, HostileHttpPeer::Body, auto done) {
            const NetworkApiService cloud(QStringLiteral("https://127.0.0.75:%1").arg(port));
            auto *watcher = new QFutureWatcher<QString>(context);
            QObject::connect(watcher, &QFutureWatcher<QString>::finished, context, [watcher, done] {
                QVERIFY(watcher->future().isValid());
                QVERIFY_THROWS_EXCEPTION(std::exception, watcher->result());
                done();
            });
            watcher->setFuture(cloud.postData({}, cloud.endpoint(QStringLiteral("token")), {}));
        })});

    // Each behind a body that never ends, and behind a head that never ends.
    for (const auto body : {HostileHttpPeer::Body::EndlessChunked, HostileHttpPeer::Body::EndlessHeaders}) {
        for (const Fetch &fetch : std::as_const(fetches)) {
            QTest::addRow(
                "%s, %s", fetch.name, body == HostileHttpPeer::Body::EndlessChunked ? "endless body" : "endless head")
                << body << fetch.address << fetch.tls << fetch.start;
        }
    }
}

void TestHttpClient::everyFetchOfTheProgramIsCapped()
{
    using Start = std::function<void(QObject *, quint16, HostileHttpPeer::Body, std::function<void()>)>;
    QFETCH(HostileHttpPeer::Body, body);
    QFETCH(QString, address);
    QFETCH(bool, tls);
    QFETCH(Start, start);
    std::optional<HostileHttpPeer::Tls> identity;
    if (tls)
        identity = HostileHttpPeer::Tls{_pki->serverCertificate, _pki->serverKey};
    HostileHttpPeer peer{QHostAddress(address), quint16(tls ? 0 : 80), body, identity};
    QVERIFY(peer.isListening());
    const Measured measured = measure([&](std::function<void()> done) { start(this, peer.port(), body, done); }, 25000);
    QVERIFY2(measured.elapsedMs >= 0, "the fetch ended");
    // Over the head's cap at once, long before any of these deadlines (3 s and more; the cloud's,
    // 20 s, after a TLS handshake whose first one reads the system's authorities).
    if (body == HostileHttpPeer::Body::EndlessHeaders) {
        QVERIFY2(measured.elapsedMs < (tls ? 6000 : 2000),
            qPrintable(QStringLiteral("ended after %1 ms").arg(measured.elapsedMs)));
    }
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
    const BaseStationTimings productTiming = BaseStationTimings::current();
    const HomescreenTimings productHomeTimings = HomescreenTimings::current();
    BaseStationTimings timing = productTiming;
    timing.retryPauseMs = 100;
    timing.documentTimeoutMs = 1500;
    timing.quickDocumentTimeoutMs = 1000;
    timing.statusPageTimeoutMs = 1200;
    BaseStationTimings::setForTesting(timing);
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
        TRY_VERIFY_WITHIN(peer.openConnections() == 0, 3 * timing.documentTimeoutMs + 3000);
        QUIET_COMPARE(peer.openConnections(), 0, 300);
        home.cancelAllTimersOnNavigation();
    }
    BaseStationTimings::setForTesting(productTiming);
    HomescreenTimings::setForTesting(productHomeTimings);
}

QTEST_MAIN(TestHttpClient)
#include "tst_http_client.moc"
