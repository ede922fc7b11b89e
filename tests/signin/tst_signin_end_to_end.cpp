// The real Veloran on the test's X server, from a fresh profile: the splash screen's choices, the
// web sign-in in its web-view window against the fake account site, the profile and rooms from
// the fake cloud, the chosen room's base station answering the probe, and the home screen; and
// demo mode. The windows are driven from outside with xdotool, as a user would. The fakes listen
// where the build's settings send the program.
//
// With VELORAN_TEST_SHOTS naming a folder, the screen is saved there at each step.

#include "settings/AppSettings.h"
#include "support/CloudTestPki.h"
#include "support/FakeAccountSite.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeCloud.h"
#include "support/ProgramHome.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <memory>

namespace {
const QUrl cloudHost(QString::fromUtf8(AppSettings::cloudApiHost));
const QUrl siteHost(QString::fromUtf8(AppSettings::accountSignInHost));
const QHostAddress stationAddress(QStringLiteral("127.0.0.204"));
constexpr int startTimeoutMs = 60'000;

const QString signInToken = QStringLiteral("e2e-token-7f3a");
const QString signInUserId = QStringLiteral("4417");

QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10'000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QStringList windowsOf(qint64 pid)
{
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)}).split('\n', Qt::SkipEmptyParts);
}

QString mainWindow()
{
    const QStringList ids = xdotool({"search", "--onlyvisible", "--name", "^Veloran$"}).split('\n', Qt::SkipEmptyParts);
    return ids.isEmpty() ? QString() : ids.first();
}

void clickAt(const QString &window, int x, int y)
{
    xdotool({"mousemove", "--window", window, QString::number(x), QString::number(y), "click", "1"});
}

void shoot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QProcess::execute(QStringLiteral("import"), {"-window", "root", QDir(folder).filePath(name + ".png")});
}

// One run of the program with a profile of its own.
class Veloran
{
public:
    Veloran()
    {
        QProcessEnvironment environment = _home.environment();
        // The program gets no engine flags from the environment: run as root, it turns the engine's
        // sandbox off itself, as a teacher's or an admin's start would need.
        environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        environment.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        // The web engine's own code, built without the sanitizer, frees some objects with a size
        // that the sanitizer's check of sized deletes disputes when the sign-in page is discarded.
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
            asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("new_delete_type_mismatch=0"));
        _process.setProcessEnvironment(environment);
        QObject::connect(
            &_process, &QProcess::readyReadStandardOutput, [this] { _stdout += _process.readAllStandardOutput(); });
        QObject::connect(
            &_process, &QProcess::readyReadStandardError, [this] { _stderr += _process.readAllStandardError(); });
        _process.start(QStringLiteral(VELORAN_EXECUTABLE), {});
        _pid = _process.processId();
    }
    ~Veloran()
    {
        _process.terminate();
        if (!_process.waitForFinished(5'000))
            _process.kill();
        _process.waitForFinished(5'000);
        const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
        QFile log(QDir(folder).filePath(QStringLiteral("veloran-%1.log").arg(_pid)));
        if (!folder.isEmpty() && log.open(QIODevice::WriteOnly))
            log.write(output());
    }

    qint64 pid() const { return _pid; }
    bool printed(const QString &line) const { return QString::fromUtf8(_stdout).split('\n').contains(line); }
    bool logged(const QString &text) const { return QString::fromUtf8(_stderr).contains(text); }
    QByteArray output() const { return _stdout + _stderr; }
    QString preferencesFile() const { return _home.preferencesFile(); }

private:
    ProgramHome _home;
    QProcess _process;
    qint64 _pid = 0;
    QByteArray _stdout;
    QByteArray _stderr;
};

// The splash screen's buttons in the 1100 × 750 window: centred, 80 px from the top, 250 × 50,
// 1.5 widthUnit apart.
constexpr int buttonX = 550;
constexpr int welcomeY = 105;
constexpr int demoModeY = 80 + 50 + 16 + 25;
} // namespace

class TestSignInEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void webSignInToTheHomeScreen();
    void demoModeToTheHomeScreen();

private:
    QString waitForMainWindow(const Veloran &veloran);

    std::optional<CloudTestPki> _pki;
};

void TestSignInEndToEnd::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "the test needs an X server");
    _pki = CloudTestPki::load(CloudTestPki::buildDirectory());
    QVERIFY(_pki);
}

QString TestSignInEndToEnd::waitForMainWindow(const Veloran &veloran)
{
    QString window;
    if (!QTest::qWaitFor([&] { return !(window = mainWindow()).isEmpty(); }, startTimeoutMs))
        return {};
    // The start decision has been taken once the splash screen says so.
    if (!QTest::qWaitFor(
            [&] { return veloran.printed(QStringLiteral("No token found: Starting login flow")); }, startTimeoutMs))
        return {};
    QTest::qWait(1'000);
    return window;
}

void TestSignInEndToEnd::webSignInToTheHomeScreen()
{
    FakeCloud cloud(*_pki);
    QVERIFY(cloud.listen(QHostAddress(cloudHost.host()), quint16(cloudHost.port(443))));
    cloud.setAnswer(QStringLiteral("/WendroWebApi/api/GetProfileInfo"),
        FakeCloud::json(R"({"UserID":4417,"Email":"ana@school.example","MemberRole":2,"LastName":"Löw"})"));
    cloud.setAnswer(QStringLiteral("/WendroWebApi/api/getUserDeviceDetailsV2"),
        FakeCloud::json(R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana","LastName":"Löw",)"
                        R"("Email":"ana@school.example","Schools":[{"SchoolName":"North","DravikDetails":[],)"
                        R"("Rooms":[{"RoomID":12,"RoomName":"Lab","userDevices":[)"
                        R"({"DeviceIP":"127.0.0.204","DeviceType":"Audio"}]}]}]}})"));
    FakeAccountSite site;
    // Served as a school would: over TLS with a certificate of the school's own authority, which
    // the build names as the one more authority to trust.
    if (siteHost.scheme() == QLatin1String("https"))
        site.serveTls(_pki->serverCertificate, _pki->serverKey);
    QVERIFY(site.listen(QHostAddress(siteHost.host()), quint16(siteHost.port(80))));
    site.setCredentials(signInUserId, signInToken);
    FakeBaseStationUdp station(stationAddress);
    station.script("#AUD1[];", {{"AUD1 M0 0 55"}});
    station.script("#WHO[];", {{"Torvane\tAB:CD\t2.1\tRQ-2K"}});

    Veloran veloran;
    const QString window = waitForMainWindow(veloran);
    QVERIFY(!window.isEmpty());
    QVERIFY(veloran.printed(QStringLiteral("Skipping QR code generation for phone or unsupported device.")));
    shoot(QStringLiteral("e2e-splash"));

    // "WELCOME" opens the account site's sign-in page in a window of its own.
    clickAt(window, buttonX, welcomeY);
    QString webView;
    QVERIFY(QTest::qWaitFor(
        [&] {
            for (const QString &id : windowsOf(veloran.pid())) {
                if (id != window)
                    webView = id;
            }
            return !webView.isEmpty() && site.requests().size() >= 1;
        },
        startTimeoutMs));
    QCOMPARE(site.requests().first().url.path(), QStringLiteral("/veloran"));
    QCOMPARE(site.requests().first().url.query(), QStringLiteral("loginPlatform=Windows"));
    QTest::qWait(1'500);
    shoot(QStringLiteral("e2e-web-sign-in"));

    // The page's button: focus moves through the two fields to it, and it is pressed.
    xdotool({"windowfocus", "--sync", webView});
    clickAt(webView, 640, 360);
    xdotool({"key", "--window", webView, "Tab", "Tab", "Tab", "space"});
    QVERIFY2(QTest::qWaitFor([&] { return !windowsOf(veloran.pid()).contains(webView); }, 20'000),
        "the sign-in window did not close");
    QVERIFY2(QTest::qWaitFor([&] { return veloran.printed(QStringLiteral("on close")); }, 5'000),
        veloran.output().right(2000).constData());
    // The hand-over address was stopped before it loaded.
    for (const FakeAccountSite::Request &request : site.requests())
        QVERIFY2(request.url.path() != QLatin1String("/veloran/signed-in"), "the hand-over address was loaded");

    // The profile and the rooms, with the token the site handed over.
    QVERIFY(QTest::qWaitFor([&] { return station.received().size() >= 2; }, startTimeoutMs));
    const QList<FakeCloud::Request> profile = cloud.requestsTo(QStringLiteral("/WendroWebApi/api/GetProfileInfo"));
    QCOMPARE(profile.size(), 1);
    QCOMPARE(profile.first().field("AccountId"), std::optional<QString>(signInUserId));
    QCOMPARE(profile.first().header("Authorization"), std::optional<QByteArray>("bearer " + signInToken.toUtf8()));
    QCOMPARE(cloud.requestsTo(QStringLiteral("/WendroWebApi/api/getUserDeviceDetailsV2")).size(), 1);

    // The one room is chosen, its base station answers, the model probe follows.
    QCOMPARE(station.payloads(), (QList<QByteArray>{"#AUD1[];", "#WHO[];"}));
    QVERIFY(QTest::qWaitFor([&] { return veloran.logged(QStringLiteral("Opening the home page")); }, 10'000));
    QVERIFY(veloran.printed(QStringLiteral("getIpAddress.value 1--->127.0.0.204")));
    QTest::qWait(1'000);
    shoot(QStringLiteral("e2e-after-room-choice"));

    QFile preferences(veloran.preferencesFile());
    QVERIFY(preferences.open(QIODevice::ReadOnly));
    const QByteArray stored = preferences.readAll();
    QVERIFY(stored.contains("127.0.0.204"));
    QVERIFY2(!stored.contains(signInToken.toUtf8()), "the token is stored in the clear");
    // Nothing the sign-in handed over reaches the output.
    const QByteArray output = veloran.output();
    QVERIFY(!output.contains(signInToken.toUtf8()));
    QVERIFY(!output.contains("userId="));
    QVERIFY(!output.contains(siteHost.authority().toUtf8()));
}

void TestSignInEndToEnd::demoModeToTheHomeScreen()
{
    Veloran veloran;
    const QString window = waitForMainWindow(veloran);
    QVERIFY(!window.isEmpty());

    clickAt(window, buttonX, demoModeY);
    QTest::qWait(1'000);
    shoot(QStringLiteral("e2e-demo-popup"));
    // "OK" stands left of the centre, in the lower part of the popup.
    for (int y = 400; y <= 520 && !veloran.logged(QStringLiteral("Opening the home page")); y += 10) {
        clickAt(window, 473, y);
        QTest::qWait(300);
    }
    QVERIFY(veloran.logged(QStringLiteral("Opening the home page")));
    QTest::qWait(500);
    shoot(QStringLiteral("e2e-demo"));
    // Demo mode sends nothing anywhere and stores no session.
    QFile preferences(veloran.preferencesFile());
    if (preferences.open(QIODevice::ReadOnly)) {
        const QByteArray stored = preferences.readAll();
        QVERIFY(!stored.contains("\"token\""));
        QVERIFY(!stored.contains("\"ipAddress\""));
    }
}

QTEST_GUILESS_MAIN(TestSignInEndToEnd)
#include "tst_signin_end_to_end.moc"
