/*
 * Checks how the home screen's controller renews an expired cloud token, using a fake HTTPS cloud
 * whose certificate is issued for its loopback address. A stored expiry text decides whether
 * fetchRetryToken asks for a token; a successful answer replaces the stored token, and the profile
 * is then fetched with it and passed on to the profile singleton, the settings and the database.
 * The tests also hold that a refused renewal leaves everything as it was, and that two overlapping
 * calls share one request. Expiry, answers and cloud address must all be set before the refresh is
 * started.
 */
#include "database/DatabaseHelper.h"
#include "network_call/HttpClient.h"
#include "network_call/NetworkApiService.h"
#include "network_call/UserDetailsCheck.h"
#include "platform/Platform.h"
#include "support/CloudTestPki.h"
#include "support/FakeCloud.h"
#include "support/MemoryProtectedData.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/UserProfileSingleton.h"
#include "views/home/HomescreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QDateTime>
#include <QDir>
#include <QTest>

#include <memory>

namespace {
const QString tokenPath = QStringLiteral("/WendroWebApi/token");
const QString profilePath = QStringLiteral("/WendroWebApi/api/GetProfileInfo");
} // namespace

class TestHomeTokenRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refresh_data();
    void refresh();
    void secondRefreshWaitsForTheFirst_data();
    void secondRefreshWaitsForTheFirst();

private:
    // Created once for all tests and empty when the certificates could not be made. Each FakeCloud
    // is built from it, so it is declared before the cloud and destroyed after it.
    std::optional<CloudTestPki> _pki;
    MemoryProtectedData _protection;
    std::unique_ptr<FakeCloud> _cloud;
};

void TestHomeTokenRefresh::initTestCase()
{
    TestEnvironment::setUpApplication();
    // The platform is given the address of a member, so this object has to live as long as
    // protected data may be used.
    Platform::setProtectedData(&_protection);
    _pki = CloudTestPki::createTrusted(QStringLiteral("127.0.0.176"));
    QVERIFY(_pki);
}

void TestHomeTokenRefresh::init()
{
    QVERIFY(StationSession::startOnline());
    // The error text is emptied and the old identity stored, so that each test can tell an
    // untouched value from a renewed one, whatever the test before left behind.
    UserProfileSingleton::instance()->setErrorMessage(QString());
    GetIpAddressFromTextfeild::setEmail(QStringLiteral("teacher@school.example"));
    GetIpAddressFromTextfeild::setToken(QStringLiteral("old-token"));
    GetIpAddressFromTextfeild::setUserId(QStringLiteral("4711"));
    _cloud = std::make_unique<FakeCloud>(*_pki);
    // The same address as in the certificate; another one would fail the host check of the TLS
    // connection.
    QVERIFY(_cloud->listen(QHostAddress(QStringLiteral("127.0.0.176"))));
}

void TestHomeTokenRefresh::cleanup()
{
    _cloud.reset();
    WelcomeController::setIsDemoMode(false);
}

void TestHomeTokenRefresh::refresh_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<qint64>("expiresInSeconds");
    QTest::addColumn<int>("tokenStatus");
    QTest::addColumn<int>("tokenRequests");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("profileFetched");

    // The last three columns are the expected results: how often the token is requested, which
    // token is stored afterwards and whether the profile is fetched. A token with an hour left is
    // not renewed, and demo mode asks for nothing even with an expired one.
    QTest::newRow("still valid") << false << qint64(3600) << 200 << 0 << "old-token" << false;
    QTest::newRow("expired, refreshed") << false << qint64(-60) << 200 << 1 << "fresh-token" << true;
    QTest::newRow("expired, refresh refused") << false << qint64(-60) << 500 << 1 << "old-token" << false;
    QTest::newRow("demo mode") << true << qint64(-60) << 200 << 0 << "old-token" << false;
}

void TestHomeTokenRefresh::refresh()
{
    QFETCH(bool, demo);
    QFETCH(qint64, expiresInSeconds);
    QFETCH(int, tokenStatus);
    QFETCH(int, tokenRequests);
    QFETCH(QString, token);
    QFETCH(bool, profileFetched);

    WelcomeController::setIsDemoMode(demo);
    // The lifetime is subtracted because the helper takes the moment of issue and adds it again.
    // With -60 the text names a moment one minute ago; with 3600, one an hour ahead.
    const QString expiry = UserDetailsCheck::expiryTextFor(
        QDateTime::currentDateTime().addSecs(expiresInSeconds - UserDetailsCheck::tokenLifetimeSeconds));
    PreferencesStore::instance()->setString(PreferenceKeys::tokenExpireTime, expiry);
    // The body carries the fresh token even with status 500, so the refused row proves that the
    // status decides and not the body.
    _cloud->setAnswer(tokenPath, FakeCloud::json(R"({"access_token":"fresh-token"})", tokenStatus));
    _cloud->setAnswer(profilePath, FakeCloud::json(R"({"UserID":4711,"Role":2,"Email":"ana@school.example"})"));

    // Created directly and not through the registry, so no start steps add requests of their own
    // to the counts below.
    HomescreenController controller;
    controller.setCloudApi(NetworkApiService(_cloud->baseUrl()));
    QFuture<void> refresh = controller.fetchRetryToken();
    TRY_VERIFY_WITHIN(refresh.isFinished(), 10000);
    // The returned future may finish before the profile has arrived, so the profile is waited for
    // separately. Where none is expected, the cloud is watched for another 300 ms.
    if (profileFetched)
        TRY_COMPARE(UserProfileSingleton::instance()->email(), QStringLiteral("ana@school.example"));
    else
        QUIET_VERIFY(_cloud->requestsTo(profilePath).isEmpty(), 300);

    QCOMPARE(_cloud->requestsTo(tokenPath).size(), tokenRequests);
    QCOMPARE(_cloud->requestsTo(profilePath).size(), profileFetched ? 1 : 0);
    QCOMPARE(GetIpAddressFromTextfeild::token(), token);
    // A failed refresh changes nothing: no profile fetch with the old token, no error shown.
    QCOMPARE(UserProfileSingleton::instance()->errorMessage(), QString());
    if (profileFetched) {
        // The profile request must carry the new token, so the token has to be stored or passed on
        // before that request is built.
        QCOMPARE(_cloud->requestsTo(profilePath).first().header("Authorization"), QByteArray("bearer fresh-token"));
        QCOMPARE(GetIpAddressFromTextfeild::getEmail(), QStringLiteral("ana@school.example"));
        // Role 2 in the answer becomes this name.
        QCOMPARE(UserProfileSingleton::instance()->accountRole(), QStringLiteral("Teacher"));
        // Queued behind the store of the profile; waited for without blocking, since a blocking
        // wait on a queued database job would run it on this thread beside the worker.
        QFuture<std::optional<UserProfileModel>> stored = DatabaseHelper::instance()->fetchData();
        TRY_VERIFY(stored.isFinished());
        QVERIFY(stored.result().has_value());
        QCOMPARE(stored.result()->email, QStringLiteral("ana@school.example"));
    }
}

void TestHomeTokenRefresh::secondRefreshWaitsForTheFirst_data()
{
    QTest::addColumn<int>("tokenStatus");
    QTest::newRow("slow answer") << 200;
    QTest::newRow("slow failure") << 500;
}

// The start's refresh and the resume's, while the cloud is slow to answer the first.
void TestHomeTokenRefresh::secondRefreshWaitsForTheFirst()
{
    QFETCH(int, tokenStatus);
    const QString expiry = UserDetailsCheck::expiryTextFor(
        QDateTime::currentDateTime().addSecs(-60 - UserDetailsCheck::tokenLifetimeSeconds));
    PreferencesStore::instance()->setString(PreferenceKeys::tokenExpireTime, expiry);
    FakeCloud::Answer slow = FakeCloud::json(R"({"access_token":"fresh-token"})", tokenStatus);
    // The delay keeps the first request open long enough for the second call to fall into it.
    slow.delayMs = 800;
    _cloud->setAnswer(tokenPath, slow);
    _cloud->setAnswer(profilePath, FakeCloud::json(R"({"UserID":4711,"Role":2,"Email":"ana@school.example"})"));

    HomescreenController controller;
    controller.setCloudApi(NetworkApiService(_cloud->baseUrl()));
    QFuture<void> atStart = controller.fetchRetryToken();
    // The second call waits until the cloud has really received the first request; otherwise the
    // two could start together and the test would not cover a request in flight.
    QVERIFY(TestTimeouts::waitFor([&] { return !_cloud->requestsTo(tokenPath).isEmpty(); }, 5000));
    QFuture<void> atResume = controller.fetchRetryToken();
    TRY_VERIFY_WITHIN(atStart.isFinished() && atResume.isFinished(), 10000);
    // Both callers are done, yet the cloud is watched a little longer, so that a second request
    // sent late is noticed as well.
    QUIET_COMPARE(_cloud->requestsTo(tokenPath).size(), 1, 300);
    const bool renewed = tokenStatus == 200;
    // The shared renewal also fetches the profile only once, not once for each caller.
    QCOMPARE(_cloud->requestsTo(profilePath).size(), renewed ? 1 : 0);
    QCOMPARE(controller.tokenExpired(), !renewed);
    QCOMPARE(GetIpAddressFromTextfeild::token(), renewed ? QStringLiteral("fresh-token") : QStringLiteral("old-token"));

    // Once answered, a later refresh asks again.
    if (!renewed) {
        // The failed renewal left the token expired, so this call makes the second request. It
        // proves that the finished attempt is no longer shared; a controller that held on to it
        // would never ask again.
        QFuture<void> later = controller.fetchRetryToken();
        TRY_VERIFY_WITHIN(later.isFinished(), 10000);
        QCOMPARE(_cloud->requestsTo(tokenPath).size(), 2);
    }
}

QTEST_MAIN(TestHomeTokenRefresh)
#include "tst_home_token_refresh.moc"
