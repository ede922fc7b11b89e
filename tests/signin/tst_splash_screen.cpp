// The start route's controller: the start decision, "WELCOME", the web sign-in's hand-over, demo
// mode, the login channel, the QR sign-in against a fake cloud, and the stored-profile restore.

#include "database/DatabaseHelper.h"
#include "main/NetworkRecovery.h"
#include "network_call/HttpClient.h"
#include "platform/Platform.h"
#include "platform/WebViewWindow.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "settings/AppSettings.h"
#include "support/CloudTestPki.h"
#include "support/FakeCloud.h"
#include "support/FakeConnectivity.h"
#include "support/LogCapture.h"
#include "support/MemoryProtectedData.h"
#include "support/RecordingCrashReporter.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/CrashReporting.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/UserProfileSingleton.h"
#include "views/splash_screen/LoginMessageChannel.h"
#include "views/splash_screen/QrSignIn.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/splash_screen/SplashScreenTimings.h"
#include "views/splash_screen/WebSignIn.h"
#include "views/welcome/WelcomeController.h"

#include <QDateTime>
#include <QDir>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {
using Session = GetIpAddressFromTextfeild;
const char *cloudAddress = "127.0.0.198";
const QString tokenPath = QStringLiteral("/WendroWebApi/token");
const QString qrPath = QStringLiteral("/WendroWebApi/api/generateQR");
const QString qrCheckPath = QStringLiteral("/WendroWebApi/api/checkIfLoggedInWithQR");

// An address on the configured account site; pathAndQuery starts with "/".
QUrl siteAddress(const char *pathAndQuery)
{
    return QUrl(WebSignIn::accountSite().toString() + QLatin1String(pathAndQuery));
}

// The web-view window as the sign-in drives it: it remembers what it was asked to open and lets
// the test play the site's navigations.
class FakeWebViewWindow : public WebViewWindow
{
public:
    void open(const QUrl &url, const Options &options, Handlers given) override
    {
        opened.append(url);
        lastOptions = options;
        handlers = std::move(given);
        windowOpen = true;
    }
    void close() override
    {
        if (!windowOpen)
            return;
        windowOpen = false;
        if (handlers.closed)
            handlers.closed();
    }
    bool isOpen() const override { return windowOpen; }

    // A navigation that the page `from` started (by default the site's sign-in page).
    bool navigation(const QUrl &url, const QUrl &from = siteAddress("/veloran?loginPlatform=Windows"))
    {
        return handlers.navigation({url, from});
    }
    // The page did not load: the window closes and reports it.
    void fail(const WebViewWindow::Failure &failure)
    {
        windowOpen = false;
        if (handlers.failed)
            handlers.failed(failure);
    }

    QList<QUrl> opened;
    Options lastOptions;
    Handlers handlers;
    bool windowOpen = false;
};

QString preference(const PreferenceKeys::TextKey &key)
{
    return PreferencesStore::instance()->getString(key).value_or(QStringLiteral("-"));
}

const QString homeOpened = QStringLiteral("Opening the home page");
const QString roomPage = QStringLiteral("qrc:/Veloran/views/select_room/SelectRoom.qml");
const QString homePage = QStringLiteral("qrc:/Veloran/views/home/HomePage.qml");
} // namespace

class TestSplashScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startDecision_data();
    void startDecision();
    void recoveryAtStartUsesTheStoredSession();
    void welcome_data();
    void welcome();
    void signInAddressesFromTheAccountSiteOnly_data();
    void signInAddressesFromTheAccountSiteOnly();
    void webSignInStoresTheSessionAndOpensTheRoomPage();
    void windowClosedWithoutSignInChangesNothing();
    void handOverOnlyFromTheSitesOwnPages_data();
    void handOverOnlyFromTheSitesOwnPages();
    void pageThatDoesNotLoadEndsTheSignIn_data();
    void pageThatDoesNotLoadEndsTheSignIn();
    void demoMode_data();
    void demoMode();
    void loginChannelCalls();
    void qrCredentialsFromTheSignInAddress_data();
    void qrCredentialsFromTheSignInAddress();
    void qrSignInCompletesOnlyWithANewToken_data();
    void qrSignInCompletesOnlyWithANewToken();
    void qrPollRetriesWhilePending();
    void storedProfileIsRestored();

private:
    SplashScreenController *splash();

    MemoryProtectedData _protection;
    std::optional<CloudTestPki> _pki;
    FakeConnectivity *_network = nullptr;
    FakeWebViewWindow *_window = nullptr;
    std::unique_ptr<QSignalSpy> _pushes;
    std::unique_ptr<LogCapture> _log;
};

void TestSplashScreen::initTestCase()
{
    TestEnvironment::setUpApplication();
    Platform::setProtectedData(&_protection);
    _pki = CloudTestPki::createTrusted(QString::fromLatin1(cloudAddress));
    QVERIFY(_pki);
    _log = std::make_unique<LogCapture>(LogCapture::Messages::All);
}

void TestSplashScreen::init()
{
    QFile::remove(PreferencesStore::defaultFilePath());
    QFile::remove(DatabaseHelper::defaultFilePath());
    TestEnvironment::resetState();
    _network = TestEnvironment::installFakeConnectivity();
    ConnectionUtil::instance()->checkStatus();
    auto window = std::make_unique<FakeWebViewWindow>();
    _window = window.get();
    TestEnvironment::registry().publish<WebViewWindow>(std::move(window));
    UserProfileSingleton::instance()->resetAccountDetails();
    WelcomeController::setIsDemoMode(false);
    SplashScreenController::setIsLogin(false);
    SnackBarMessage::clearSnackbarMessage();
    LoginMessageChannel::instance()->setMethodCallHandler({});
    _log->clear();
    Router::instance()->offAllNamed(QStringLiteral("/"));
    _pushes = std::make_unique<QSignalSpy>(Router::instance(), &Router::pushRequested);
}

void TestSplashScreen::cleanup()
{
    // Nothing secret reaches standard output on any path.
    for (const QString &line : std::as_const(_log->printed)) {
        for (const char *secret : {"1001", "tok-1", "tok2", "Pw-", "sess-old", "qrtoken", "qr:token", "://"})
            QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }
    _pushes.reset();
}

SplashScreenController *TestSplashScreen::splash()
{
    return ControllerRegistry::instance()->find<SplashScreenController>();
}

void TestSplashScreen::startDecision_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("ipAddress");
    QTest::addColumn<bool>("isLogin");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QString>("pushed"); // "" none, "room" the room page, "home" the home page

    QTest::newRow("first start") << QString() << QString() << false
                                 << QStringList{"No token found: Starting login flow",
                                        "Skipping QR code generation for phone or unsupported device."}
                                 << QString();
    QTest::newRow("token, no address") << "tok-1" << QString() << true
                                       << QStringList{"Token but no IP: Going to SelectRoom"} << "room";
    QTest::newRow("token and address") << "tok-1"
                                       << "127.0.0.191" << true
                                       << QStringList{"ipAddress---->127.0.0.191",
                                              "Token + IP found: Going to HomePage"}
                                       << "home";
}

void TestSplashScreen::startDecision()
{
    QFETCH(QString, token);
    QFETCH(QString, ipAddress);
    QFETCH(bool, isLogin);
    QFETCH(QStringList, printed);
    QFETCH(QString, pushed);
    PreferencesStore *prefs = PreferencesStore::instance();
    if (!token.isEmpty())
        prefs->setString(PreferenceKeys::token, token);
    if (!ipAddress.isEmpty())
        prefs->setString(PreferenceKeys::ipAddress, ipAddress);
    // Offline does not change the decision.
    _network->kinds = {ConnectionKind::None};
    SplashScreenController::setIsLogin(!isLogin);

    splash()->initializeApp();
    QCOMPARE(SplashScreenController::isLogin(), isLogin);
    QCOMPARE(_log->printed, printed);
    QCOMPARE(Session::token(), token);
    QCOMPARE(Session::getHostAddess(), ipAddress);
    QCOMPARE(splash()->qrArea(), token.isEmpty() ? SplashScreenController::NoQr : SplashScreenController::QrPending);
    if (pushed == QLatin1String("room")) {
        QCOMPARE(_pushes->size(), 1);
        QCOMPARE(_pushes->first().at(1).toUrl(), QUrl(roomPage));
        QCOMPARE(_pushes->first().at(2).toMap(), (QVariantMap{{"fromLogin", true}, {"hideBackButton", true}}));
    } else if (pushed == QLatin1String("home")) {
        QCOMPARE(_pushes->size(), 1);
        QCOMPARE(_pushes->first().at(1).toUrl(), QUrl(homePage));
    } else {
        QVERIFY(_pushes->isEmpty());
    }
    QCOMPARE(_log->diagnostics.contains(homeOpened), pushed == QLatin1String("home"));
}

void TestSplashScreen::recoveryAtStartUsesTheStoredSession()
{
    PreferencesStore *prefs = PreferencesStore::instance();
    prefs->setString(PreferenceKeys::token, QStringLiteral("tok-1"));
    prefs->setString(PreferenceKeys::ipAddress, QStringLiteral("127.0.0.191"));
    ConnectionUtil::instance()->setRecovery(&NetworkRecovery::run);
    // The start itself finds the network up.
    _network->kinds = {ConnectionKind::None};
    ConnectionUtil::instance()->checkStatus();
    _network->kinds = {ConnectionKind::Ethernet};

    splash()->initializeApp();
    QVERIFY(ConnectionUtil::hasInternetConnection());
    // The recovery's event fetch found the stored base station's address.
    QVERIFY(!_log->diagnostics.contains(QStringLiteral("Host address is invalid. Skipping API call.")));
    QCOMPARE(Session::getHostAddess(), QStringLiteral("127.0.0.191"));
}

void TestSplashScreen::welcome_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("hostAddress");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("offline") << false << "127.0.0.191"
                             << "1001"
                             << "snackbar";
    QTest::newRow("stored base station") << true << "127.0.0.191"
                                         << "1001"
                                         << "home";
    QTest::newRow("stored user id") << true << ""
                                    << "1001"
                                    << "room";
    QTest::newRow("nothing stored") << true << ""
                                    << ""
                                    << "web";
}

void TestSplashScreen::welcome()
{
    QFETCH(bool, online);
    QFETCH(QString, hostAddress);
    QFETCH(QString, userId);
    QFETCH(QString, outcome);
    if (!online) {
        _network->kinds = {ConnectionKind::None};
        ConnectionUtil::instance()->checkStatus();
    }
    Session::setHostAddess(hostAddress);
    Session::setUserId(userId);
    WelcomeController::setIsDemoMode(true);

    splash()->welcome();
    QVERIFY(!WelcomeController::isDemoMode());
    QCOMPARE(SnackBarMessage::instance()->shown(), outcome == QLatin1String("snackbar"));
    if (outcome == QLatin1String("snackbar"))
        QCOMPARE(
            SnackBarMessage::instance()->message(), QStringLiteral("No Internet Connection. Please try again later!"));
    QCOMPARE(_log->diagnostics.contains(homeOpened), outcome == QLatin1String("home"));
    if (outcome == QLatin1String("room")) {
        QVERIFY(_pushes->isEmpty()); // after 100 ms
        TRY_COMPARE(_pushes->size(), 1);
        QCOMPARE(_pushes->first().at(2).toMap(), (QVariantMap{{"fromLogin", true}, {"hideBackButton", false}}));
    }
    QCOMPARE(_window->opened.size(), outcome == QLatin1String("web") ? 1 : 0);
    if (outcome == QLatin1String("web")) {
        QCOMPARE(_window->opened.first(), siteAddress("/veloran?loginPlatform=Windows"));
        QCOMPARE(_window->lastOptions.size, QSize(1280, 720));
        QVERIFY(_window->lastOptions.title.isEmpty());
        QCOMPARE(_window->lastOptions.trustedAuthorityFile, QString::fromUtf8(AppSettings::trustedCaFile));
        QCOMPARE(_window->lastOptions.profileFolder,
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("VeloranWebSignIn"));
    }
}

void TestSplashScreen::signInAddressesFromTheAccountSiteOnly_data()
{
    QTest::addColumn<QString>("visited");
    QTest::addColumn<QString>("token"); // "-": no hand-over
    QTest::addColumn<QString>("userId");

    const QString site = QStringLiteral("http://127.0.0.11:8080");
    QTest::newRow("both keys") << site + "/veloran/signed-in?userId=1001&token=tok"
                               << "tok"
                               << "1001";
    QTest::newRow("keys in any order, encoded") << site + "/x?token=a%3Ab%2Bc%26&userId=10%3A01&other=1"
                                                << "a:b+c&"
                                                << "10:01";
    QTest::newRow("empty values count") << site + "/?userId=&token="
                                        << ""
                                        << "";
    QTest::newRow("scheme in capitals") << "HTTP://127.0.0.11:8080/done?userId=1&token=t"
                                        << "t"
                                        << "1";
    QTest::newRow("only the user id") << site + "/veloran?userId=1001"
                                      << "-"
                                      << "";
    QTest::newRow("only the token") << site + "/veloran?token=tok"
                                    << "-"
                                    << "";
    QTest::newRow("keys in the fragment") << site + "/veloran#userId=1&token=t"
                                          << "-"
                                          << "";
    QTest::newRow("another host") << "http://127.0.0.12:8080/?userId=1&token=t"
                                  << "-"
                                  << "";
    QTest::newRow("another port") << "http://127.0.0.11:8081/?userId=1&token=t"
                                  << "-"
                                  << "";
    QTest::newRow("another scheme") << "https://127.0.0.11:8080/?userId=1&token=t"
                                    << "-"
                                    << "";
    QTest::newRow("look-alike host") << "http://127.0.0.11.evil.example:8080/?userId=1&token=t"
                                     << "-"
                                     << "";
    QTest::newRow("user info before the host") << "http://127.0.0.11:8080@evil.example/?userId=1&token=t"
                                               << "-"
                                               << "";
}

void TestSplashScreen::signInAddressesFromTheAccountSiteOnly()
{
    QFETCH(QString, visited);
    QFETCH(QString, token);
    QFETCH(QString, userId);
    const std::optional<WebSignIn::Credentials> credentials
        = WebSignIn::credentialsFrom(QUrl(visited), QUrl(QStringLiteral("http://127.0.0.11:8080")));
    if (token == QLatin1String("-")) {
        QCOMPARE(credentials, std::nullopt);
        return;
    }
    QVERIFY(credentials);
    QCOMPARE(credentials->token, token);
    QCOMPARE(credentials->userId, userId);
}

void TestSplashScreen::webSignInStoresTheSessionAndOpensTheRoomPage()
{
    splash()->welcome();
    QVERIFY(_window->handlers.navigation);
    // The site's own pages load; an address elsewhere with the keys is not a sign-in.
    QVERIFY(_window->navigation(siteAddress("/veloran?loginPlatform=Windows")));
    QVERIFY(_window->navigation(QUrl(QStringLiteral("http://127.0.0.12:8080/?userId=6&token=evil"))));
    QUIET_VERIFY(Session::token().isEmpty(), 50);

    const QDateTime before = QDateTime::currentDateTime();
    const QUrl handOver = siteAddress("/veloran/signed-in?userId=10%3A01&token=to%3Ak%3Aen");
    QVERIFY2(!_window->navigation(handOver), "the hand-over address must not load");
    // A second report of the same address (a redirect seen twice) signs in only once.
    QVERIFY(!_window->navigation(handOver));
    TRY_VERIFY(!_window->windowOpen);
    QCOMPARE(_log->printed.count(QStringLiteral("on close")), 1);

    QCOMPARE(Session::token(), QStringLiteral("token"));
    QCOMPARE(Session::userId(), QStringLiteral("1001"));
    QCOMPARE(preference(PreferenceKeys::userId), QStringLiteral("1001"));
    QCOMPARE(preference(PreferenceKeys::token), QStringLiteral("token"));
    const QDateTime expiry = QDateTime::fromString(preference(PreferenceKeys::tokenExpireTime), Qt::ISODateWithMs);
    QVERIFY(expiry.isValid());
    QVERIFY(qAbs(before.secsTo(expiry) - 2'592'000) <= 5);
    QVERIFY(SplashScreenController::isLogin());

    QVERIFY(_pushes->isEmpty());
    TRY_COMPARE(_pushes->size(), 1);
    QCOMPARE(_pushes->first().at(1).toUrl(), QUrl(roomPage));
    QCOMPARE(_pushes->first().at(2).toMap(), (QVariantMap{{"fromLogin", true}, {"hideBackButton", true}}));
    QUIET_COMPARE(_pushes->size(), 1, 200);

    // The stored values are protected, never plain, in the file.
    QFile file(PreferencesStore::defaultFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("1001"));
}

void TestSplashScreen::windowClosedWithoutSignInChangesNothing()
{
    splash()->welcome();
    _window->close();
    QCOMPARE(_log->printed, QStringList{"on close"});
    QUIET_VERIFY(!SplashScreenController::isLogin(), 150);
    QVERIFY(_pushes->isEmpty());
    // "WELCOME" opens it again.
    splash()->welcome();
    QCOMPARE(_window->opened.size(), 2);
}

void TestSplashScreen::handOverOnlyFromTheSitesOwnPages_data()
{
    // Where the navigation started, as the configured site changed in one part.
    QTest::addColumn<QUrl>("from");
    QTest::addColumn<bool>("signsIn");
    const QUrl site = WebSignIn::accountSite();
    QUrl otherHost = site;
    otherHost.setHost(QStringLiteral("127.0.0.12"));
    QUrl otherPort = site;
    otherPort.setPort(site.port() + 1);
    QUrl otherScheme = site;
    otherScheme.setScheme(site.scheme() == QLatin1String("https") ? QStringLiteral("http") : QStringLiteral("https"));
    QTest::newRow("the sign-in page") << siteAddress("/veloran?loginPlatform=Windows") << true;
    QTest::newRow("another page of the site") << siteAddress("/account/choose") << true;
    QTest::newRow("a page elsewhere") << otherHost.resolved(QUrl(QStringLiteral("/lure"))) << false;
    QTest::newRow("the site's host on another port") << otherPort.resolved(QUrl(QStringLiteral("/lure"))) << false;
    QTest::newRow("the site's host on another scheme") << otherScheme.resolved(QUrl(QStringLiteral("/lure"))) << false;
    QTest::newRow("a sub-frame (no initiator)") << QUrl() << false;
}

// A page elsewhere that links to the site's own hand-over address must not sign the program in
// as whoever the link names.
void TestSplashScreen::handOverOnlyFromTheSitesOwnPages()
{
    QFETCH(QUrl, from);
    QFETCH(bool, signsIn);
    splash()->welcome();
    const QUrl handOver = siteAddress("/veloran/signed-in?userId=77&token=planted");
    QCOMPARE(_window->navigation(handOver, from), !signsIn);
    if (signsIn) {
        TRY_COMPARE(Session::userId(), QStringLiteral("77"));
        return;
    }
    QUIET_VERIFY(_window->windowOpen, 50);
    QVERIFY(Session::token().isEmpty());
    QVERIFY(!SplashScreenController::isLogin());
}

void TestSplashScreen::pageThatDoesNotLoadEndsTheSignIn_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("records");
    // Recorded, as an error nobody caught.
    QTest::newRow("the network") << "Connection refused" << false << WebSignIn::pageFailedMessage << 1;
    // Said as any write that fails, and not recorded: nothing crashed.
    QTest::newRow("this computer cannot write")
        << "net::ERR_INSUFFICIENT_RESOURCES" << true << WebSignIn::cannotSaveMessage << 0;
}

void TestSplashScreen::pageThatDoesNotLoadEndsTheSignIn()
{
    QFETCH(QString, reason);
    QFETCH(bool, local);
    QFETCH(QString, message);
    QFETCH(int, records);
    auto reporter = std::make_unique<RecordingCrashReporter>();
    RecordingCrashReporter *crashes = reporter.get();
    TestEnvironment::registry().publish<CrashReporter>(std::move(reporter));
    QVERIFY(CrashReporting::initialise());

    splash()->welcome();
    _window->fail({reason, local});
    QVERIFY(SnackBarMessage::instance()->shown());
    QCOMPARE(SnackBarMessage::instance()->message(), message);
    QCOMPARE(crashes->records.size(), records);
    if (records > 0)
        QVERIFY(crashes->records.first().error.contains(reason));
    QUIET_VERIFY(!SplashScreenController::isLogin(), 150);
    QVERIFY(_pushes->isEmpty());
    // The splash screen stays and "WELCOME" can be pressed again.
    splash()->welcome();
    QCOMPARE(_window->opened.size(), 2);
}

void TestSplashScreen::demoMode_data()
{
    QTest::addColumn<QString>("restoredEmail");
    QTest::addColumn<QString>("sessionEmail");
    QTest::newRow("never signed in") << QString() << "Your email";
    QTest::newRow("restored account") << "ana@school.example"
                                      << "ana@school.example";
}

void TestSplashScreen::demoMode()
{
    QFETCH(QString, restoredEmail);
    QFETCH(QString, sessionEmail);
    UserProfileSingleton::instance()->setEmail(restoredEmail);

    SplashScreenController::enterDemoMode();
    QVERIFY(WelcomeController::isDemoMode());
    QCOMPARE(Session::getName(), QStringLiteral("Your name"));
    QCOMPARE(Session::getRoomName(), QStringLiteral("Room"));
    QCOMPARE(Session::getEmail(), sessionEmail);
    QCOMPARE(UserProfileSingleton::instance()->email(), QString::fromLatin1(UserProfileSingleton::demoEmail));
    QCOMPARE(UserProfileSingleton::instance()->accountRole(), QStringLiteral("Test_Teacher"));
    QVERIFY(!SplashScreenController::isLogin());
    QVERIFY(_log->diagnostics.contains(homeOpened));
}

void TestSplashScreen::loginChannelCalls()
{
    splash()->loginFlow();
    LoginMessageChannel *channel = LoginMessageChannel::instance();
    QVERIFY(channel->hasHandler());

    channel->deliver(QStringLiteral("somethingElse"), {{"token", "tok-x"}, {"userId", "1"}});
    channel->deliver(QStringLiteral("checkUserPostLogin"), {{"token", ""}, {"userId", "7"}});
    QUIET_VERIFY(Session::token().isEmpty(), SplashScreenTimings{}.postLoginDelayMs + 200);
    QVERIFY(Session::userId().isEmpty());

    channel->deliver(QStringLiteral("checkUserPostLogin"), {{"token", "to:k"}, {"userId", "7:7"}});
    QUIET_VERIFY(Session::token().isEmpty(), SplashScreenTimings{}.postLoginDelayMs / 2);
    TRY_COMPARE(Session::token(), QStringLiteral("tok"));
    QCOMPARE(preference(PreferenceKeys::userId), QStringLiteral("77"));
    QCOMPARE(preference(PreferenceKeys::tokenExpireTime), QStringLiteral("-"));
    QVERIFY(SplashScreenController::isLogin());
    QUIET_VERIFY(_pushes->isEmpty(), 200);

    channel->deliver(QStringLiteral("checkUserLogin"), {{"token", "tok:2"}, {"userId", "1001"}});
    QCOMPARE(Session::token(), QStringLiteral("tok2"));
    QVERIFY(preference(PreferenceKeys::tokenExpireTime) != QLatin1String("-"));
    TRY_COMPARE(_pushes->size(), 1);
    QCOMPARE(_pushes->first().at(2).toMap(), (QVariantMap{{"fromLogin", true}, {"hideBackButton", true}}));
}

void TestSplashScreen::qrCredentialsFromTheSignInAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("userName"); // "-": none
    QTest::addColumn<QString>("password");
    QTest::newRow("both") << "https://site.example/qr/userName_ana/password_Pw-1"
                          << "ana"
                          << "Pw-1";
    QTest::newRow("only the first prefix goes") << "https://site.example/qr/userName_userName_x/password_a_password_b"
                                                << "userName_x"
                                                << "a_password_b";
    QTest::newRow("no prefixes") << "https://site.example/a/b/c/d"
                                 << "b"
                                 << "c";
    QTest::newRow("two segments") << "https://site.example/qr/userName_ana"
                                  << "-"
                                  << "";
    QTest::newRow("empty") << ""
                           << "-"
                           << "";
}

void TestSplashScreen::qrCredentialsFromTheSignInAddress()
{
    QFETCH(QString, address);
    QFETCH(QString, userName);
    QFETCH(QString, password);
    const std::optional<QrSignIn::Credentials> credentials = QrSignIn::extractCredentials(address);
    if (userName == QLatin1String("-")) {
        QVERIFY(!credentials);
        return;
    }
    QVERIFY(credentials);
    QCOMPARE(credentials->userName, userName);
    QCOMPARE(credentials->password, password);
}

void TestSplashScreen::qrSignInCompletesOnlyWithANewToken_data()
{
    QTest::addColumn<QByteArray>("tokenAnswer");
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("new token") << QByteArray(R"({"access_token":"qr:token"})") << true;
    QTest::newRow("no token") << QByteArray(R"({"token_type":"bearer"})") << false;
    QTest::newRow("the same token") << QByteArray(R"({"access_token":"sess-old"})") << false;
    QTest::newRow("token request fails") << QByteArray() << false;
}

void TestSplashScreen::qrSignInCompletesOnlyWithANewToken()
{
    QFETCH(QByteArray, tokenAnswer);
    QFETCH(bool, signedIn);
    FakeCloud cloud(*_pki);
    QVERIFY(cloud.listen(QHostAddress(QString::fromLatin1(cloudAddress))));
    const QByteArray picture("\x89PNG-bytes");
    cloud.setAnswer(qrPath,
        FakeCloud::json(R"({"QRvalue":"data:image/png;base64,)" + picture.toBase64()
            + R"(","SignInURL":"https://site.example/qr"})"));
    cloud.setAnswer(qrCheckPath,
        FakeCloud::json(
            R"({"AccountID":77,"Password":"Pw-answer","SignInURL":"https://site.example/qr/userName_ana/password_Pw-1"})"));
    cloud.setAnswer(tokenPath, tokenAnswer.isEmpty() ? FakeCloud::json("{}", 500) : FakeCloud::json(tokenAnswer));
    Session::setToken(QStringLiteral("sess-old"));

    QrSignIn *qr = splash()->qrSignIn();
    qr->setCloudApi(NetworkApiService(cloud.baseUrl()));
    splash()->generateQrCode(QStringLiteral("machine-1"));
    TRY_COMPARE(cloud.requestsTo(tokenPath).size(), 1);

    QCOMPARE(qr->qrImage(), std::optional<QByteArray>(picture));
    QCOMPARE(qr->signInUrl(), QStringLiteral("https://site.example/qr"));
    QCOMPARE(cloud.requestsTo(qrPath).first().field("DeviceId"), std::optional<QString>("machine-1_Veloran"));
    QCOMPARE(
        cloud.requestsTo(qrCheckPath).first().header("Authorization"), std::optional<QByteArray>("bearer sess-old"));
    const FakeCloud::Request tokenRequest = cloud.requestsTo(tokenPath).first();
    QCOMPARE(tokenRequest.field("username"), std::optional<QString>("ana"));
    QCOMPARE(tokenRequest.field("password"), std::optional<QString>("Pw-1"));

    if (signedIn) {
        TRY_VERIFY(SplashScreenController::isLogin());
        QCOMPARE(Session::token(), QStringLiteral("qrtoken"));
        QCOMPARE(Session::userId(), QStringLiteral("77"));
        QCOMPARE(preference(PreferenceKeys::userId), QStringLiteral("77"));
        TRY_COMPARE(_pushes->size(), 1);
    } else {
        TRY_VERIFY(_log->printed.contains(QStringLiteral("Error in checkIfLoginWithQrCode: No new token arrived, ")));
        QVERIFY(!SplashScreenController::isLogin());
        QCOMPARE(preference(PreferenceKeys::userId), QStringLiteral("-"));
        QUIET_VERIFY(_pushes->isEmpty(), 200);
    }
    QVERIFY(!qr->isPolling());
    QCOMPARE(_log->printed.first(), QStringLiteral("deviceId ----> machine-1"));
    QFile file(PreferencesStore::defaultFilePath());
    if (file.open(QIODevice::ReadOnly))
        QVERIFY(!file.readAll().contains("Pw-"));
}

void TestSplashScreen::qrPollRetriesWhilePending()
{
    FakeCloud cloud(*_pki);
    QVERIFY(cloud.listen(QHostAddress(QString::fromLatin1(cloudAddress))));
    FakeCloud::Answer pending = FakeCloud::json("null");
    cloud.setAnswer(qrCheckPath, pending);
    QrSignIn *qr = splash()->qrSignIn();
    qr->setCloudApi(NetworkApiService(cloud.baseUrl()));

    qr->checkIfLoginWithQrCode(QStringLiteral("machine-1"));
    TRY_VERIFY(qr->isPolling());
    QCOMPARE(_log->printed, QStringList{"Login not completed, retrying..."});
    // A web sign-in cancels the poll.
    SplashScreenController::loginForWindows(QStringLiteral("t"), QStringLiteral("1"));
    QVERIFY(!qr->isPolling());
    QCOMPARE(cloud.requestsTo(qrCheckPath).size(), 1);
}

void TestSplashScreen::storedProfileIsRestored()
{
    UserProfileModel row;
    row.userID = 1001;
    row.memberRole = 3;
    row.email = QStringLiteral("ana@school.example");
    DatabaseHelper::instance()->insertUpdateProfileData(row);
    DatabaseHelper::instance()->waitForIdle();

    // The binding put the controller with the route; it restores the row when it is ready.
    TestEnvironment::resetState();
    TestEnvironment::installFakeConnectivity();
    Router::instance()->offAllNamed(QStringLiteral("/"));
    TRY_COMPARE(UserProfileSingleton::instance()->email(), QStringLiteral("ana@school.example"));
    QCOMPARE(UserProfileSingleton::instance()->accountRole(), QStringLiteral("Admin"));
    QCOMPARE(Session::getEmail(), QStringLiteral("ana@school.example"));
    QVERIFY(LoginMessageChannel::instance()->hasHandler());
}

QTEST_GUILESS_MAIN(TestSplashScreen)
#include "tst_splash_screen.moc"
