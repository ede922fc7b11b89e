// The real Veloran on the test's X server, from a fresh profile: the splash screen's choices, the
// web sign-in in its web-view window against the fake account site, the profile and rooms from
// the fake cloud, the chosen room's base station answering the probe, and the home screen; and
// demo mode. The windows are driven from outside with xdotool, as a user would; where to tap on the
// splash screen is read from the same page laid out in this process. The fakes listen where the
// build's settings send the program.
//
// With VELORAN_TEST_SHOTS naming a folder, the windows are saved there at each step.

#include "settings/AppSettings.h"
#include "support/CloudTestPki.h"
#include "support/FakeAccountSite.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeCloud.h"
#include "support/ProgramRunner.h"
#include "support/ScriptedHttpPeer.h"
#include "support/SplashChoices.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/resource.h>

namespace {
const QUrl cloudHost(QString::fromUtf8(AppSettings::cloudApiHost));
const QUrl siteHost(QString::fromUtf8(AppSettings::accountSignInHost));
const QHostAddress stationAddress(QStringLiteral("127.0.0.204"));
constexpr int startTimeoutMs = ProgramRunner::startTimeoutMs;

const QString signInToken = QStringLiteral("e2e-token-7f3a");
// A user id no other file would hold by chance.
const QString signInUserId = QStringLiteral("73190441");
// A page elsewhere that a link on the account site leads to.
const QHostAddress foreignSiteAddress(QStringLiteral("127.0.0.12"));

// The program with a profile of its own.
ProgramRunner::Options signInRun()
{
    ProgramRunner::Options options;
    // The program gets no engine flags from the environment: run as root, it turns the engine's
    // sandbox off itself, as a teacher's or an admin's start would need.
    options.unsetEnvironment
        = {QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")};
    // The web engine's own code, built without the sanitizer, frees some objects with a size
    // that the sanitizer's check of sized deletes disputes when the sign-in page is discarded.
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    options.environment.insert(QStringLiteral("ASAN_OPTIONS"),
        asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("new_delete_type_mismatch=0"));
    return options;
}

// Whether the web view shows a page: dark text on its light ground near the top left.
bool showsAPage(const QImage &window)
{
    int dark = 0;
    for (int y = 0; y < std::min(window.height(), 120); y += 2)
        for (int x = 0; x < std::min(window.width(), 400); x += 2)
            dark += qGray(window.pixel(x, y)) < 100 ? 1 : 0;
    return dark > 20 && qGray(window.pixel(window.width() - 1, window.height() - 1)) > 200;
}

// The files under the folder that hold the text.
QStringList filesHolding(const QString &folder, const QByteArray &text)
{
    QStringList found;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
            found.append(file.fileName());
    }
    return found;
}

} // namespace

class TestSignInEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void webSignInToTheHomeScreen();
    void handOverFromAnotherSiteIsRefused();
    void pageThatCannotBeReachedEndsTheSignIn_data();
    void pageThatCannotBeReachedEndsTheSignIn();
    void demoModeToTheHomeScreen();
    void fileSizeLimitEndsTheSignInAsAFailedWrite();

private:
    // Waits for the main window with the splash screen, once the program has decided to show it.
    bool waitForSplash(const ProgramRunner &program, WindowDriver &window);
    // Taps "WELCOME" and waits for the sign-in window; its id, empty on time-out.
    QString openSignInWindow(const WindowDriver &window);

    std::optional<CloudTestPki> _pki;
    SplashChoices _splash;
};

void TestSignInEndToEnd::initTestCase()
{
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
    _pki = CloudTestPki::ofBuild();
    QVERIFY(_pki);
    // Laid out before any fake listens: the page here reaches none of them.
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
    _splash = SplashChoices::layOut();
    QVERIFY(_splash.isComplete());
}

bool TestSignInEndToEnd::waitForSplash(const ProgramRunner &program, WindowDriver &window)
{
    // The start decision has been taken once the splash screen says so.
    return window.waitForWindow() && program.waitForPrinted(QStringLiteral("No token found: Starting login flow"))
        && window.waitUntilShows(_splash.page, _splash.popup, QStringLiteral("splash"))
        && window.waitUntilSteady(QStringLiteral("splash"));
}

QString TestSignInEndToEnd::openSignInWindow(const WindowDriver &window)
{
    window.tap(_splash.welcome);
    QString webViewId;
    (void)TestTimeouts::waitFor(
        [&] {
            for (const QString &id : window.programWindows()) {
                if (id != window.id())
                    webViewId = id;
            }
            return !webViewId.isEmpty();
        },
        startTimeoutMs);
    return webViewId;
}

void TestSignInEndToEnd::webSignInToTheHomeScreen()
{
    FakeCloud cloud(*_pki);
    QVERIFY(cloud.listen(QHostAddress(cloudHost.host()), quint16(cloudHost.port(443))));
    cloud.setAnswer(QStringLiteral("/WendroWebApi/api/GetProfileInfo"),
        FakeCloud::json(R"({"UserID":73190441,"Email":"ana@school.example","MemberRole":2,"LastName":"Löw"})"));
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

    ProgramRunner program(signInRun());
    WindowDriver window(program, QStringLiteral("signin-e2e"));
    QVERIFY2(waitForSplash(program, window), program.tail().constData());
    QVERIFY(program.printed(QStringLiteral("Skipping QR code generation for phone or unsupported device.")));

    // "WELCOME" opens the account site's sign-in page in a window of its own.
    const QString webViewId = openSignInWindow(window);
    QVERIFY(!webViewId.isEmpty());
    QVERIFY(TestTimeouts::waitFor([&] { return !site.requests().isEmpty(); }, startTimeoutMs));
    QCOMPARE(site.requests().first().url.path(), QStringLiteral("/veloran"));
    QCOMPARE(site.requests().first().url.query(), QStringLiteral("loginPlatform=Windows"));
    const WindowDriver webView = window.otherWindow(webViewId);
    QVERIFY(webView.waitUntil(showsAPage, QStringLiteral("web-sign-in")));
    // Untitled: the program's name is not put in its place.
    QCOMPARE(webView.title(), QString());

    // The page's button: focus moves through the two fields to it, and it is pressed.
    webView.tap(QPointF(640, 360));
    webView.pressKeys({"Tab", "Tab", "Tab", "space"});
    QVERIFY2(TestTimeouts::waitFor([&] { return !window.programWindows().contains(webViewId); }, 20'000),
        "the sign-in window did not close");
    QVERIFY2(program.waitForPrinted(QStringLiteral("on close"), 5'000), program.output().right(2000).constData());
    // The hand-over address was stopped before it loaded.
    for (const FakeAccountSite::Request &request : site.requests())
        QVERIFY2(request.url.path() != QLatin1String("/veloran/signed-in"), "the hand-over address was loaded");

    // The profile and the rooms, with the token the site handed over.
    QVERIFY(TestTimeouts::waitFor([&] { return station.received().size() >= 2; }, startTimeoutMs));
    const QList<FakeCloud::Request> profile = cloud.requestsTo(QStringLiteral("/WendroWebApi/api/GetProfileInfo"));
    QCOMPARE(profile.size(), 1);
    QCOMPARE(profile.first().field("AccountId"), std::optional<QString>(signInUserId));
    QCOMPARE(profile.first().header("Authorization"), std::optional<QByteArray>("bearer " + signInToken.toUtf8()));
    QCOMPARE(cloud.requestsTo(QStringLiteral("/WendroWebApi/api/getUserDeviceDetailsV2")).size(), 1);

    // The one room is chosen, its base station answers, the model probe follows. The home page's
    // own level queries may follow at once.
    QCOMPARE(station.payloads().mid(0, 2), (QList<QByteArray>{"#AUD1[];", "#WHO[];"}));
    QCOMPARE(station.payloads().count("#WHO[];"), 1);
    QVERIFY(program.waitForLogged(QStringLiteral("Opening the home page"), 10'000));
    QVERIFY(program.printed(QStringLiteral("getIpAddress.value 1--->127.0.0.204")));
    window.picture(QStringLiteral("after-room-choice"));

    QFile preferences(program.preferencesFile());
    QVERIFY(preferences.open(QIODevice::ReadOnly));
    const QByteArray stored = preferences.readAll();
    QVERIFY(stored.contains("127.0.0.204"));
    QVERIFY2(!stored.contains(signInToken.toUtf8()), "the token is stored in the clear");
    // Nothing the sign-in handed over reaches the output.
    const QByteArray output = program.output();
    QVERIFY(!output.contains(signInToken.toUtf8()));
    QVERIFY(!output.contains("userId="));
    QVERIFY(!output.contains(siteHost.authority().toUtf8()));

    // Once the program has ended, no file it keeps (its preferences, its database, the sign-in
    // window's profile) holds the token or the user id in the clear.
    program.stop();
    QVERIFY(!program.homeFolder().isEmpty());
    QCOMPARE(filesHolding(program.homeFolder(), signInToken.toUtf8()), QStringList());
    QCOMPARE(filesHolding(program.homeFolder(), signInUserId.toUtf8()), QStringList());
}

void TestSignInEndToEnd::handOverFromAnotherSiteIsRefused()
{
    FakeCloud cloud(*_pki);
    QVERIFY(cloud.listen(QHostAddress(cloudHost.host()), quint16(cloudHost.port(443))));
    FakeAccountSite site;
    if (siteHost.scheme() == QLatin1String("https"))
        site.serveTls(_pki->serverCertificate, _pki->serverKey);
    QVERIFY(site.listen(QHostAddress(siteHost.host()), quint16(siteHost.port(80))));
    site.setCredentials(QStringLiteral("666"), QStringLiteral("forged-token"));
    // The teacher follows a link to a page elsewhere, which sends the window on to the account
    // site's own hand-over address with a session of its choosing.
    ScriptedHttpPeer elsewhere(foreignSiteAddress);
    QVERIFY(elsewhere.isListening());
    ScriptedHttpPeer::Response lure;
    lure.contentType = "text/html";
    lure.body = "<html><body><p>Elsewhere</p><script>location.href = \"" + site.completionUrl().toEncoded()
        + "\";</script></body></html>";
    elsewhere.route(QStringLiteral("/lure"), lure);
    site.setSignInPageLeadsTo(QUrl(QStringLiteral("http://%1/lure").arg(foreignSiteAddress.toString())));

    ProgramRunner program(signInRun());
    WindowDriver window(program, QStringLiteral("signin-e2e"));
    QVERIFY2(waitForSplash(program, window), program.tail().constData());
    const QString webViewId = openSignInWindow(window);
    QVERIFY(!webViewId.isEmpty());

    // The hand-over address is loaded as any page of the site, and nobody is signed in.
    const auto handOverLoaded = [&] {
        return std::any_of(
            site.requests().cbegin(), site.requests().cend(), [](const FakeAccountSite::Request &request) {
                return request.url.path() == QLatin1String("/veloran/signed-in");
            });
    };
    QVERIFY2(TestTimeouts::waitFor(handOverLoaded, startTimeoutMs),
        qPrintable(QStringLiteral("site %1, elsewhere %2 requests")
                       .arg(site.requests().size())
                       .arg(elsewhere.requests().size())));
    QVERIFY(!elsewhere.requests().isEmpty());
    QVERIFY(window.otherWindow(webViewId).waitUntil(showsAPage, QStringLiteral("foreign-hand-over")));
    QVERIFY(!TestTimeouts::waitFor(
        [&] { return !cloud.requestsTo(QStringLiteral("/WendroWebApi/api/GetProfileInfo")).isEmpty(); }, 2'000));
    QVERIFY(window.programWindows().contains(webViewId));
    QVERIFY(!program.printed(QStringLiteral("on close")));
}

void TestSignInEndToEnd::pageThatCannotBeReachedEndsTheSignIn_data()
{
    QTest::addColumn<bool>("siteListens");
    QTest::newRow("nothing listens") << false;
    QTest::newRow("certificate of another authority") << true;
}

void TestSignInEndToEnd::pageThatCannotBeReachedEndsTheSignIn()
{
    QFETCH(bool, siteListens);
    if (siteListens && siteHost.scheme() != QLatin1String("https"))
        QSKIP("the build's account site is not served over TLS");
    QTemporaryDir otherAuthority;
    FakeAccountSite site;
    if (siteListens) {
        const std::optional<CloudTestPki> other = CloudTestPki::create(otherAuthority.path(), siteHost.host());
        QVERIFY(other);
        site.serveTls(other->serverCertificate, other->serverKey);
        QVERIFY(site.listen(QHostAddress(siteHost.host()), quint16(siteHost.port(80))));
    }

    ProgramRunner program(signInRun());
    WindowDriver window(program, QStringLiteral("signin-e2e"));
    QVERIFY2(waitForSplash(program, window), program.tail().constData());
    const QString webViewId = openSignInWindow(window);
    QVERIFY(!webViewId.isEmpty());

    // The window closes by itself, the splash stays, and the engine's error page never shows.
    QVERIFY2(TestTimeouts::waitFor([&] { return !window.programWindows().contains(webViewId); }, 30'000),
        program.tail().constData());
    QVERIFY(program.waitForPrinted(QStringLiteral("on close"), 5'000));
    QVERIFY(program.isRunning());
    QVERIFY(window.waitUntilShows(_splash.page, _splash.popup, QStringLiteral("sign-in-failed"),
        QRect(QPoint(0, 0), QSize(window.size().width(), window.size().height() / 2))));
    QVERIFY(site.requests().isEmpty());
    // The reason is kept in the crash record.
    QVERIFY(!filesHolding(program.homeFolder(), "The sign-in page did not load").isEmpty());
}

void TestSignInEndToEnd::demoModeToTheHomeScreen()
{
    ProgramRunner program(signInRun());
    WindowDriver window(program, QStringLiteral("signin-e2e"));
    QVERIFY2(waitForSplash(program, window), program.tail().constData());

    QVERIFY(window.tapUntilShows(_splash.demoMode, _splash.page, _splash.popup, QStringLiteral("demo-popup")));
    const auto homeOpened = [&] { return program.logged(QStringLiteral("Opening the home page")); };
    QVERIFY(window.tapUntil(_splash.ok, homeOpened,
        [&] { return window.shows(_splash.popup, _splash.page, QStringLiteral("demo-popup")); }));
    QVERIFY(homeOpened());
    window.picture(QStringLiteral("demo"));
    // Demo mode sends nothing anywhere and stores no session.
    QFile preferences(program.preferencesFile());
    if (preferences.open(QIODevice::ReadOnly)) {
        const QByteArray stored = preferences.readAll();
        QVERIFY(!stored.contains("\"token\""));
        QVERIFY(!stored.contains("\"ipAddress\""));
    }
}

// A limit on the size of the files the program writes, put on it while it runs (as `prlimit
// --fsize` does): the web view cannot even hold the page it fetched. The program says that
// settings cannot be saved, not that the network failed, records no crash, and lives on.
void TestSignInEndToEnd::fileSizeLimitEndsTheSignInAsAFailedWrite()
{
    FakeAccountSite site;
    if (siteHost.scheme() == QLatin1String("https"))
        site.serveTls(_pki->serverCertificate, _pki->serverKey);
    QVERIFY(site.listen(QHostAddress(siteHost.host()), quint16(siteHost.port(80))));

    ProgramRunner program(signInRun());
    WindowDriver window(program, QStringLiteral("signin-e2e"));
    QVERIFY2(waitForSplash(program, window), program.tail().constData());
    const rlimit limit{300, 300};
    QVERIFY2(::prlimit(pid_t(program.pid()), RLIMIT_FSIZE, &limit, nullptr) == 0, std::strerror(errno));

    const QString webViewId = openSignInWindow(window);
    QVERIFY(!webViewId.isEmpty());
    QVERIFY2(TestTimeouts::waitFor([&] { return !window.programWindows().contains(webViewId); }, 30'000),
        program.tail().constData());
    QVERIFY(program.waitForLogged(
        QStringLiteral("The sign-in page cannot be shown: this computer cannot write what the web view needs")));
    // The page was asked for: it is not the network that failed.
    QVERIFY(!site.requests().isEmpty());
    QVERIFY(program.isRunning());
    QFile crashRecords(QDir(program.homeFolder()).filePath(QStringLiteral(".local/share/Veloran/crash-records.log")));
    QVERIFY2(!crashRecords.exists(), crashRecords.open(QIODevice::ReadOnly) ? crashRecords.readAll().constData() : "");
}

QTEST_MAIN(TestSignInEndToEnd)
#include "tst_signin_end_to_end.moc"
