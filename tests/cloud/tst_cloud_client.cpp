/*
 * Drives the cloud HTTP client, the token handler and the account calls against a local TLS
 * server, then compares what reached the server with what the caller got back. Qt Test calls
 * init() and cleanup() around each table row, so a row gets a new server and an emptied log, and
 * afterwards the captured log is searched for secret values. Tests start a call, wait with
 * finished(), and turn a stored exception into an optional message with failureOf() before they
 * read a result. The session token, e-mail and user id are static state, which the tests set
 * before the calls that depend on them.
 */
#include "network_call/CloudAccountApi.h"
#include "network_call/HttpClient.h"
#include "network_call/NetworkApiException.h"
#include "network_call/NetworkApiService.h"
#include "network_call/NetworkCallTimings.h"
#include "network_call/TokenApiHandler.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"
#include "support/CloudTestPki.h"
#include "support/FakeCloud.h"
#include "support/LogCapture.h"
#include "support/MemoryProtectedData.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"

#include <QDir>
#include <QtTest>

#include <memory>

using Answer = FakeCloud::Answer;
using OptionalText = std::optional<QString>;

namespace {
// Failures are compared as whole strings, so the spelling matters. What follows the colon is a
// status number or, when no answer arrived, an error text such as "Connection refused".
const QString statusPrefix = QStringLiteral("Error occured while Communication with Server with StatusCode : ");
// The blank at the end is part of the comparison.
const QString timeoutMessage = QStringLiteral("Error occured while Communication with Server with TimeoutException ");

// Values that must never reach a log line.
const QString sessionToken = QStringLiteral("session-token-abc");
// The token answers below repeat this value inside their JSON text, so the two must change
// together. The same holds for accountId.
const QString freshToken = QStringLiteral("fresh-token-xyz");
const QString userPassword = QStringLiteral("Pw-secret-1");
const QString accountId = QStringLiteral("7731");

// True also for a future that ended with an exception; failureOf() tells success from failure.
// Call this first, because waitForFinished() in failureOf() has no time limit of its own.
template <typename T> bool finished(const QFuture<T> &future)
{
    return TestTimeouts::waitFor([&] { return future.isFinished(); }, 20'000);
}

// The failure's message, or none when the future completed.
template <typename T> OptionalText failureOf(QFuture<T> future)
{
    try {
        // Rethrows an exception stored in the future, which is how a failure gets to the handler
        // below.
        future.waitForFinished();
        // A void future has no result to read, so waiting is all that can be done with it.
        if constexpr (!std::is_void_v<T>)
            future.result();
    } catch (const NetworkApiException &error) {
        // Other exception types are not caught here and leave the helper.
        return error.message();
    }
    return std::nullopt;
}

// The body is taken as raw bytes, so a row can pair a charset name with bytes in that very
// encoding.
Answer textAnswer(const QByteArray &contentType, const QByteArray &body, int status = 200)
{
    Answer answer;
    answer.status = status;
    answer.contentType = contentType;
    answer.body = body;
    return answer;
}

// A deadline short enough for the late answers; it stretches with the time-out scale, as a TLS
// handshake on a loaded machine does.
int shortDeadlineMs()
{
    return TestTimeouts::scaled(1'500);
}

Answer late(Answer answer, bool bodyAfterDelay = false)
{
    // Deadline plus margin, both scaled: with no stretching the delay is 1'500 + 2'500 = 4'000 ms
    // against a deadline of 1'500 ms. Callers must therefore use a service made with
    // shortDeadlineMs(); a longer time-out could let the answer through.
    answer.delayMs = shortDeadlineMs() + TestTimeouts::scaled(2'500);
    answer.bodyAfterDelay = bodyAfterDelay;
    return answer;
}

// Where endpoint("token") of a service on the fake's base URL has to arrive.
const QString tokenPath = QStringLiteral("/WendroWebApi/token");
// Compared back as text, so a stored expiry that was rewritten in another format would show as
// well.
const QString stillValidExpiry = QStringLiteral("2031-01-01T00:00:00.000");
} // namespace

// A function ending in _data fills the table for the function named without it. The certificates
// and the log capture last for the whole run, the server for one row.
class TestCloudClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void postDataSendsFormWithBearerHeader();
    void exchangeOutcomes_data();
    void exchangeOutcomes();
    void failureOfEveryOutcome_data();
    void failureOfEveryOutcome();
    void transportFailuresCarryTheErrorText();
    void refusedBeforeSending_data();
    void refusedBeforeSending();
    void deploymentAuthorityIsTrusted();

    void tokenRequestNeedsAName();
    void tokenRequestRenewsTheSession_data();
    void tokenRequestRenewsTheSession();
    void tokenFailureKeepsTheSession_data();
    void tokenFailureKeepsTheSession();

    void accountCallsCarryTheSessionToken_data();
    void accountCallsCarryTheSessionToken();
    void qrCheckPendingAnswers_data();
    void qrCheckPendingAnswers();
    void unexpectedAnswersFail_data();
    void unexpectedAnswersFail();

private:
    // Dereferences the current server, so it can be called between init() and cleanup() but not
    // while a _data function fills its table. Tests with late answers pass a shorter time-out.
    NetworkApiService api(int timeoutMs = NetworkCallTimings::current().cloudRequestTimeoutMs) const
    {
        return NetworkApiService(_cloud->baseUrl(), timeoutMs);
    }
    // Null when the server can't listen on the address; callers check for that before use.
    std::unique_ptr<FakeCloud> startCloud(const CloudTestPki &pki, const char *address) const;
    // Runs one of the account calls by name; its record in brief, or its failure's message.
    struct CallOutcome
    {
        // Exactly one of the two is set: the summary after a success, otherwise the failure, which
        // is "no answer" when the wait ran out.
        OptionalText summary;
        OptionalText failure;
    };
    CallOutcome runCall(const QString &call) const;

    std::optional<CloudTestPki> _pki;
    // Platform is given its address, so it has to outlive the test functions; a local of
    // initTestCase() would not.
    MemoryProtectedData _protection;
    // One capture serves the whole run; init() empties it so that lines of an earlier row don't
    // count.
    std::unique_ptr<LogCapture> _log;
    std::unique_ptr<FakeCloud> _cloud;
};

std::unique_ptr<FakeCloud> TestCloudClient::startCloud(const CloudTestPki &pki, const char *address) const
{
    auto cloud = std::make_unique<FakeCloud>(pki);
    if (!cloud->listen(QHostAddress(QString::fromLatin1(address))))
        return nullptr;
    return cloud;
}

// A name other than the three compared here runs the QR check, so a new call needs its own branch
// before the last return.
TestCloudClient::CallOutcome TestCloudClient::runCall(const QString &call) const
{
    const CloudAccountApi cloud(api());
    const auto outcome = [](auto future, auto summarise) -> CallOutcome {
        if (!finished(future))
            return {std::nullopt, QStringLiteral("no answer")};
        // Has to come before result(), which would rethrow the failure instead of returning a
        // record.
        if (OptionalText failure = failureOf(future))
            return {std::nullopt, failure};
        return {summarise(future.result()), std::nullopt};
    };
    if (call == QLatin1String("profile")) {
        // Absent members show as "-" and -1, which keeps them apart from an empty text and from 0.
        // A profile with an e-mail and MemberRole 2 reads as the e-mail, a blank and "2".
        return outcome(cloud.fetchUserProfile(), [](const UserProfileModel &profile) {
            return profile.email.value_or("-") + " " + QString::number(profile.memberRole.value_or(-1));
        });
    }
    if (call == QLatin1String("rooms")) {
        return outcome(cloud.fetchUserDeviceDetails(QStringLiteral("ana@school.example")),
            [](const TorvaneAccountAndDeviceInfo &info) {
                return info.firstName + " " + QString::number(info.schools.size());
            });
    }
    if (call == QLatin1String("qr code")) {
        return outcome(cloud.generateQr(QStringLiteral("machine-1")),
            [](const GenerateQrCOde &code) { return code.qrValue.value_or("-") + " " + code.signInURL.value_or("-"); });
    }
    return outcome(cloud.checkIfLoggedInWithQr(QStringLiteral("machine-1")),
        [](const std::optional<CheckIfLoginWithQrCode> &check) {
            // A completed call without a record is a success, so it gets a summary and not a
            // failure.
            if (!check)
                return QStringLiteral("pending");
            return QString::number(check->accountID.value_or(-1)) + " " + check->signInURL.value_or("-");
        });
}

void TestCloudClient::initTestCase()
{
    TestEnvironment::setUpApplication();
    Platform::setProtectedData(&_protection);
    _log = std::make_unique<LogCapture>(LogCapture::Messages::All);
    _pki = CloudTestPki::createTrusted(QStringLiteral("127.0.0.100"));
    // When initTestCase() fails, Qt Test runs none of the test functions, so init() may
    // dereference _pki without a check.
    QVERIFY(_pki);
}

void TestCloudClient::init()
{
    TestEnvironment::resetState();
    // Also drops what setting up the test case logged; several tests compare the printed lines as
    // a complete list.
    _log->clear();
    _cloud = startCloud(*_pki, "127.0.0.100");
    // A failure here keeps the test function from running, so the tests use _cloud unchecked.
    QVERIFY(_cloud);
}

void TestCloudClient::cleanup()
{
    // The server goes before the search, so a line logged while it closes is searched too.
    _cloud.reset();
    // A new secret used by a test has to be added here, or its appearance in the log goes
    // unnoticed.
    const QStringList secrets{
        QString::fromUtf8(AppSettings::tokenRequestPin), sessionToken, freshToken, userPassword, accountId};
    for (const QString &line : _log->printed + _log->diagnostics) {
        for (const QString &secret : secrets) {
            // The line is cut just before the secret that was found, so the failure report doesn't
            // print that secret itself.
            if (line.contains(secret))
                QFAIL(qPrintable(QStringLiteral("a log line carries a secret: ") + line.left(line.indexOf(secret))));
        }
    }
}

void TestCloudClient::postDataSendsFormWithBearerHeader()
{
    _cloud->setAnswer(QStringLiteral("/WendroWebApi/api/x"), FakeCloud::json("ok"));
    const NetworkApiService service = api();
    const FormFields fields{{QStringLiteral("name"), QStringLiteral("a b&c=d+é")}, {QStringLiteral("empty"), QString()},
        {QStringLiteral("last"), QStringLiteral("x")}};
    QFuture<QString> reply = service.postData(fields, service.endpoint(QStringLiteral("api/x")), sessionToken);
    QVERIFY(finished(reply));
    // Checked before result(), which would throw out of the test function if the call had failed.
    QCOMPARE(failureOf(reply), std::nullopt);
    QCOMPARE(reply.result(), QStringLiteral("ok"));

    QCOMPARE(_cloud->requests().size(), 1);
    const FakeCloud::Request request = _cloud->requests().first();
    QCOMPARE(request.path, QStringLiteral("/WendroWebApi/api/x"));
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Content-Type"), std::optional<QByteArray>("application/x-www-form-urlencoded"));
    QCOMPARE(request.header("Authorization"), std::optional<QByteArray>("bearer " + sessionToken.toUtf8()));
    // A blank is sent as %20 and not as "+", the separators "&" and "=" and a real "+" are
    // escaped, and é becomes its two UTF-8 bytes C3 A9. The null text is still sent, as a name
    // with nothing after the equals sign, and the fields keep their order.
    QCOMPARE(request.body, QByteArray("name=a%20b%26c%3Dd%2B%C3%A9&empty=&last=x"));
    // Holds for the null field too, since a null QString compares equal to an empty one.
    QCOMPARE(request.form, fields);
    QVERIFY(_log->printed.isEmpty());
    // Concerns a service made without arguments, not the one above, whose time-out api() passes
    // in.
    QCOMPARE(NetworkApiService().timeoutMs(), 20'000);
}

void TestCloudClient::exchangeOutcomes_data()
{
    // A row sets either the body or the failure. The last column is the complete list of printed
    // lines, so an empty list demands silence.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<OptionalText>("body");
    QTest::addColumn<OptionalText>("failure");
    QTest::addColumn<QStringList>("printed");

    // The same bytes serve three rows: UTF-8 has to be assumed both when the content type names no
    // charset and when there is no content type.
    const QByteArray utf8 = QStringLiteral("Zoë – Raum 2").toUtf8();
    const OptionalText decoded = QStringLiteral("Zoë – Raum 2");
    QTest::newRow("200, UTF-8 named") << textAnswer("application/json; charset=utf-8", utf8) << decoded
                                      << OptionalText() << QStringList();
    QTest::newRow("200, no charset named: UTF-8")
        << textAnswer("application/json", utf8) << decoded << OptionalText() << QStringList();
    QTest::newRow("200, no content type: UTF-8") << textAnswer({}, utf8) << decoded << OptionalText() << QStringList();
    // The single byte EB is ë in ISO-8859-1 but not valid UTF-8 by itself, so this row fails if
    // the named charset is ignored.
    QTest::newRow("200, ISO-8859-1 named") << textAnswer("text/plain; charset=ISO-8859-1", "Zo\xeb")
                                           << OptionalText("Zoë") << OptionalText() << QStringList();
    // An empty body is a success: OptionalText(QString()) holds an empty text, while
    // OptionalText() means that no body is expected.
    QTest::newRow("200, empty body") << textAnswer({}, {}) << OptionalText(QString()) << OptionalText()
                                     << QStringList();
    // 201 and 204 fail like the error statuses although HTTP counts them as successes, and 302 has
    // to surface as its number instead of being followed.
    for (const int status : {201, 204, 302, 401, 500}) {
        QTest::addRow("status %d", status) << FakeCloud::json("{}", status) << OptionalText()
                                           << OptionalText(statusPrefix + QString::number(status)) << QStringList();
    }
    // A time-out has its own message and, unlike a bad status, prints a line.
    QTest::newRow("answer after the deadline") << late(FakeCloud::json("{}")) << OptionalText()
                                               << OptionalText(timeoutMessage) << QStringList{"TimeoutException"};
    QTest::newRow("body after the deadline") << late(FakeCloud::json("{}"), true) << OptionalText()
                                             << OptionalText(timeoutMessage) << QStringList{"TimeoutException"};
}

void TestCloudClient::exchangeOutcomes()
{
    QFETCH(Answer, answer);
    QFETCH(OptionalText, body);
    QFETCH(OptionalText, failure);
    QFETCH(QStringList, printed);

    _cloud->setAnswer(QStringLiteral("/WendroWebApi/api/x"), answer);
    // The deadline is scaled down: the fake holds its late answers past it.
    const NetworkApiService service = api(shortDeadlineMs());
    QFuture<QString> reply = service.postData({}, service.endpoint(QStringLiteral("api/x")), sessionToken);
    QVERIFY(finished(reply));
    QCOMPARE(failureOf(reply), failure);
    // Failure rows have no body to compare, and reading result() there would throw.
    if (body)
        QCOMPARE(reply.result(), *body);
    QCOMPARE(_log->printed, printed);
}

void TestCloudClient::failureOfEveryOutcome_data()
{
    // These rows feed hand-made responses to the mapping itself, so outcomes that are hard to
    // provoke over a socket can be checked without an exchange.
    QTest::addColumn<HttpResponse>("response");
    // None means success. Otherwise the first text is the message for the caller; the second
    // matches the line that the exchange tests see printed, and is empty for a bad status, which
    // prints nothing.
    QTest::addColumn<std::optional<NetworkApiService::Failure>>("failure");

    using Failure = NetworkApiService::Failure;
    HttpResponse ok;
    ok.outcome = HttpResponse::Outcome::Answered;
    ok.status = 200;
    QTest::newRow("200") << ok << std::optional<Failure>();

    // Copied from the 200 response, so the status is the one difference that turns success into
    // failure.
    HttpResponse noContent = ok;
    noContent.status = 204;
    QTest::newRow("204") << noContent << std::optional<Failure>(Failure{statusPrefix + "204", {}});

    HttpResponse timedOut;
    timedOut.outcome = HttpResponse::Outcome::TimedOut;
    timedOut.error = QStringLiteral("TimeoutException");
    QTest::newRow("time-out") << timedOut << std::optional<Failure>(Failure{timeoutMessage, "TimeoutException"});

    HttpResponse refused;
    refused.outcome = HttpResponse::Outcome::ConnectionFailed;
    refused.error = QStringLiteral("Connection refused");
    QTest::newRow("socket error") << refused
                                  << std::optional<Failure>(Failure{statusPrefix + "Connection refused", {}});

    // The error text appears twice here, after the status prefix for the caller and after
    // "Exception " in the second text. Requests refused before sending print a line of the same
    // form.
    HttpResponse tooLarge;
    tooLarge.outcome = HttpResponse::Outcome::TooLarge;
    tooLarge.error = QStringLiteral("response too large");
    QTest::newRow("other error") << tooLarge
                                 << std::optional<Failure>(
                                        Failure{statusPrefix + "response too large", "Exception response too large"});
}

void TestCloudClient::failureOfEveryOutcome()
{
    QFETCH(HttpResponse, response);
    QFETCH(std::optional<NetworkApiService::Failure>, failure);
    QCOMPARE(NetworkApiService::failureOf(response), failure);
}

void TestCloudClient::transportFailuresCarryTheErrorText()
{
    // Nothing listens there.
    const NetworkApiService refused(QStringLiteral("https://127.0.0.101:1"));
    // Not waited for yet: the second request starts meanwhile, and the loop below waits for both.
    QFuture<QString> first = refused.postData({}, refused.endpoint(QStringLiteral("token")), QString());

    // A server whose authority nobody trusts.
    const std::optional<CloudTestPki> stranger
        = CloudTestPki::create(QDir::home().filePath(QStringLiteral("pki-102")), QStringLiteral("127.0.0.102"));
    QVERIFY(stranger);
    const std::unique_ptr<FakeCloud> untrusted = startCloud(*stranger, "127.0.0.102");
    QVERIFY(untrusted);
    untrusted->setAnswer(tokenPath, FakeCloud::json("{}"));
    const NetworkApiService unverified(untrusted->baseUrl());
    QFuture<QString> second = unverified.postData({}, unverified.endpoint(QStringLiteral("token")), QString());

    for (const QFuture<QString> &reply : {first, second}) {
        QVERIFY(finished(reply));
        const OptionalText message = failureOf(reply);
        QVERIFY(message);
        // The wording after the prefix comes from the socket or TLS layer, so the test just asks
        // that there is some.
        QVERIFY2(message->startsWith(statusPrefix) && message->size() > statusPrefix.size(), qPrintable(*message));
    }
    // The handshake fails before any HTTP is exchanged, so the server must not have seen a
    // request.
    QVERIFY(untrusted->requests().isEmpty());
    // Connection failures print nothing, in line with the "socket error" row above.
    QVERIFY(_log->printed.isEmpty());
}

void TestCloudClient::refusedBeforeSending_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("reason");

    // %1 stands for the server's host and port. Qt Test fills the table before init() starts the
    // row's server, so the test function has to put them in.
    QTest::newRow("plain HTTP") << QStringLiteral("http://%1/WendroWebApi/token") << QString()
                                << QStringLiteral("Invalid cloud API address");
    // A URL with the right scheme but no host, and without the %1 marker.
    QTest::newRow("no address") << QStringLiteral("https:///WendroWebApi/token") << QString()
                                << QStringLiteral("Invalid cloud API address");
    // A line break would end the Authorization header and turn the rest of the token into a header
    // of its own, so the request has to be refused as a whole.
    QTest::newRow("line break in the token")
        << QStringLiteral("https://%1/WendroWebApi/token") << QStringLiteral("abc\r\nX-Injected: 1")
        << QStringLiteral("Invalid token");
}

void TestCloudClient::refusedBeforeSending()
{
    QFETCH(QString, url);
    QFETCH(QString, token);
    QFETCH(QString, reason);

    const QString hostAndPort = QUrl(_cloud->baseUrl()).authority();
    // arg() is skipped for a URL without the marker, where Qt would print a warning about the
    // missing place.
    QFuture<QString> reply = api().postData({{QStringLiteral("password"), userPassword}},
        url.contains(QLatin1String("%1")) ? url.arg(hostAndPort) : url, token);
    QVERIFY(finished(reply));
    QCOMPARE(failureOf(reply), OptionalText(statusPrefix + reason));
    // Unlike a bad status, a refusal prints exactly one line, with the reason but nothing of the
    // token or the form.
    QCOMPARE(_log->printed, QStringList{"Exception " + reason});
    QUIET_VERIFY(_cloud->requests().isEmpty(), 200);
}

void TestCloudClient::deploymentAuthorityIsTrusted()
{
    // The test build's setting names the authority the build made; this test adds no trust of
    // its own, so only the setting can make the handshake pass.
    QCOMPARE(QString::fromUtf8(AppSettings::trustedCaFile), CloudTestPki::buildDirectory() + "/ca.pem");
    // The last argument is the directory of the authority that signs this certificate. The
    // stranger in the transport test is made without it, and its handshake fails.
    const std::optional<CloudTestPki> signedByBuild
        = CloudTestPki::create(QDir::home().filePath(QStringLiteral("pki-103")), QStringLiteral("127.0.0.103"),
            CloudTestPki::buildDirectory());
    QVERIFY(signedByBuild);
    const std::unique_ptr<FakeCloud> cloud = startCloud(*signedByBuild, "127.0.0.103");
    QVERIFY(cloud);
    cloud->setAnswer(tokenPath, FakeCloud::json("{}"));
    const NetworkApiService service(cloud->baseUrl());
    QFuture<QString> reply = service.postData({}, service.endpoint(QStringLiteral("token")), QString());
    QVERIFY(finished(reply));
    QCOMPARE(failureOf(reply), std::nullopt);
    // The request arrived, so the handshake was completed.
    QCOMPARE(cloud->requests().size(), 1);
}

void TestCloudClient::tokenRequestNeedsAName()
{
    GetIpAddressFromTextfeild::setToken(sessionToken);
    // The answer would renew the session if a request went out, so an unchanged token below means
    // something.
    _cloud->setAnswer(tokenPath, FakeCloud::json(R"({"access_token":"fresh-token-xyz"})"));
    // QString() arrives as a present but empty name. That differs from an absent one, which falls
    // back to the session's e-mail, as the first renewal row shows.
    QFuture<void> done = TokenApiHandler(api()).fetchUserToken(QString(), userPassword);
    // No waiting here: the call has to return a future that is already finished.
    QVERIFY(done.isFinished());
    QUIET_VERIFY(_cloud->requests().isEmpty(), 300);
    QCOMPARE(GetIpAddressFromTextfeild::token(), sessionToken);
    QVERIFY(!PreferencesStore::instance()->contains(PreferenceKeys::tokenExpireTime));
}

void TestCloudClient::tokenRequestRenewsTheSession_data()
{
    QTest::addColumn<OptionalText>("userName");
    QTest::addColumn<OptionalText>("password");
    QTest::addColumn<QString>("sessionEmail");
    QTest::addColumn<QString>("sentUserName");
    QTest::addColumn<QString>("sentPassword");

    // With no name given, the session's e-mail is sent; the absent password still goes out as an
    // empty field.
    QTest::newRow("refresh with the session e-mail")
        << OptionalText() << OptionalText() << QStringLiteral("ana@school.example")
        << QStringLiteral("ana@school.example") << QString();
    // The session's e-mail is empty here, so the name sent can't have come from it.
    QTest::newRow("QR sign-in credentials") << OptionalText("qr-user") << OptionalText(userPassword) << QString()
                                            << QStringLiteral("qr-user") << userPassword;
}

void TestCloudClient::tokenRequestRenewsTheSession()
{
    QFETCH(OptionalText, userName);
    QFETCH(OptionalText, password);
    QFETCH(QString, sessionEmail);
    QFETCH(QString, sentUserName);
    QFETCH(QString, sentPassword);

    GetIpAddressFromTextfeild::setEmail(sessionEmail);
    GetIpAddressFromTextfeild::setToken(sessionToken);
    _cloud->setAnswer(tokenPath,
        FakeCloud::json(R"({"access_token":"fresh-token-xyz","token_type":"bearer",)"
                        R"("expires_in":1209599,"userName":"x","AccountId":"7731"})"));
    // Taken just before and after the call, because the expiry is counted from a moment in between
    // that the test can't see.
    const QDateTime before = QDateTime::currentDateTime();
    QFuture<void> done = TokenApiHandler(api()).fetchUserToken(userName, password);
    QVERIFY(finished(done));
    const QDateTime after = QDateTime::currentDateTime();

    QCOMPARE(_cloud->requests().size(), 1);
    const FakeCloud::Request request = _cloud->requests().first();
    QCOMPARE(request.path, tokenPath);
    const QList<QPair<QString, QString>> expected{{"username", sentUserName}, {"password", sentPassword},
        {"grant_type", "password"}, {"anonymous_User", "true"},
        {"pin", QString::fromUtf8(AppSettings::tokenRequestPin)}};
    // Compares a list, so the order of the fields counts as well as their values.
    QCOMPARE(request.form, expected);
    // Sent as "bearer " with nothing after the blank; the server's parser drops the trailing blank.
    QCOMPARE(request.header("Authorization"), std::optional<QByteArray>("bearer"));

    QCOMPARE(GetIpAddressFromTextfeild::token(), freshToken);
    // The new token has to be in the preferences as well as in the session, and still be there
    // after a reload.
    PreferencesStore::instance()->reload();
    QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::token), OptionalText(freshToken));
    const QDateTime expiry = QDateTime::fromString(
        PreferencesStore::instance()->getString(PreferenceKeys::tokenExpireTime).value_or(QString()),
        Qt::ISODateWithMs);
    QVERIFY(expiry.isValid());
    // The expiry lies 2'592'000 s, or 30 days, after the call; the expires_in of the answer,
    // 1'209'599 s, plays no part. With before at 10:00:00.500 and after at 10:00:00.700, a time
    // from 10:00:00.499 to 10:00:00.700 thirty days later passes.
    QVERIFY(expiry >= before.addSecs(2'592'000).addMSecs(-1) && expiry <= after.addSecs(2'592'000));
}

void TestCloudClient::tokenFailureKeepsTheSession_data()
{
    QTest::addColumn<Answer>("answer");

    // Several of these answers carry a usable token on purpose: if one were accepted by mistake,
    // the session would change and the test would fail.
    QTest::newRow("status 500") << FakeCloud::json(R"({"access_token":"fresh-token-xyz"})", 500);
    QTest::newRow("status 201") << FakeCloud::json(R"({"access_token":"fresh-token-xyz"})", 201);
    QTest::newRow("no access_token") << FakeCloud::json(R"({"token_type":"bearer"})");
    QTest::newRow("empty access_token") << FakeCloud::json(R"({"access_token":""})");
    // One member of the wrong type spoils the whole answer, even though the token itself is fine.
    QTest::newRow("AccountId a number") << FakeCloud::json(R"({"access_token":"fresh-token-xyz","AccountId":7731})");
    // The closing brace is missing, so the text is not JSON despite the complete token.
    QTest::newRow("invalid JSON") << FakeCloud::json(R"({"access_token":"fresh-token-xyz")");
    QTest::newRow("HTML page") << textAnswer("text/html", "<html>maintenance</html>");
    QTest::newRow("answer after the deadline") << late(FakeCloud::json(R"({"access_token":"fresh-token-xyz"})"));
}

void TestCloudClient::tokenFailureKeepsTheSession()
{
    QFETCH(Answer, answer);

    GetIpAddressFromTextfeild::setEmail(QStringLiteral("ana@school.example"));
    GetIpAddressFromTextfeild::setToken(sessionToken);
    PreferencesStore::instance()->setString(PreferenceKeys::token, sessionToken);
    // Stored beforehand, so the test can tell an expiry left alone from one written anew.
    PreferencesStore::instance()->setString(PreferenceKeys::tokenExpireTime, stillValidExpiry);
    _cloud->setAnswer(tokenPath, answer);

    QFuture<void> done = TokenApiHandler(api(shortDeadlineMs())).fetchUserToken();
    QVERIFY(finished(done));
    // The failure doesn't reach the caller: the future completes normally, and the unchanged
    // session is the visible sign that no renewal took place.
    QCOMPARE(failureOf(done), std::nullopt);
    QCOMPARE(_cloud->requests().size(), 1);
    QCOMPARE(GetIpAddressFromTextfeild::token(), sessionToken);
    QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::token), OptionalText(sessionToken));
    QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::tokenExpireTime), OptionalText(stillValidExpiry));
}

void TestCloudClient::accountCallsCarryTheSessionToken_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("path");
    QTest::addColumn<FormFields>("fields");
    QTest::addColumn<QByteArray>("answer");
    // The summary that runCall() builds from the answer, so a row checks the request and the
    // reading of its reply together.
    QTest::addColumn<QString>("read");

    QTest::newRow("profile") << "profile"
                             << "/WendroWebApi/api/GetProfileInfo"
                             << FormFields{{"AccountId", accountId}, {"IsForMemberInfo", "true"}}
                             << QByteArray(R"({"UserID":7,"Email":"ana@school.example","MemberRole":2})")
                             << "ana@school.example 2";
    QTest::newRow("rooms") << "rooms"
                           << "/WendroWebApi/api/getUserDeviceDetailsV2" << FormFields{{"Email", "ana@school.example"}}
                           << QByteArray(R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana","Schools":[]}})")
                           << "Ana 0";
    // The device id is sent with a suffix added to the machine's name. The null SignInURL reads as
    // "-" in the summary.
    QTest::newRow("QR code") << "qr code"
                             << "/WendroWebApi/api/generateQR" << FormFields{{"DeviceId", "machine-1_Veloran"}}
                             << QByteArray(R"({"QRvalue":"data:image/png;base64,AA==","SignInURL":null})")
                             << "data:image/png;base64,AA== -";
    QTest::newRow("QR check") << "qr check"
                              << "/WendroWebApi/api/checkIfLoggedInWithQR"
                              << FormFields{{"DeviceId", "machine-1_Veloran"}}
                              << QByteArray(R"({"AccountID":12,"SignInURL":"https://x/s/userName_a/password_b"})")
                              << "12 https://x/s/userName_a/password_b";
}

void TestCloudClient::accountCallsCarryTheSessionToken()
{
    QFETCH(QString, call);
    QFETCH(QString, path);
    QFETCH(FormFields, fields);
    QFETCH(QByteArray, answer);
    QFETCH(QString, read);

    GetIpAddressFromTextfeild::setToken(sessionToken);
    // The profile call sends this as its AccountId; runCall() passes no id of its own.
    GetIpAddressFromTextfeild::setUserId(accountId);
    _cloud->setAnswer(path, FakeCloud::json(answer));
    const CallOutcome outcome = runCall(call);
    QCOMPARE(outcome.failure, std::nullopt);
    QCOMPARE(outcome.summary, OptionalText(read));

    QCOMPARE(_cloud->requests().size(), 1);
    const FakeCloud::Request request = _cloud->requests().first();
    QCOMPARE(request.path, path);
    // The whole form is compared, so an extra field would fail as much as a missing one.
    QCOMPARE(request.form, fields);
    QCOMPARE(request.header("Authorization"), std::optional<QByteArray>("bearer " + sessionToken.toUtf8()));
}

void TestCloudClient::qrCheckPendingAnswers_data()
{
    QTest::addColumn<Answer>("answer");

    // These three bodies mean that nobody has signed in yet. They have to give an empty result and
    // not a failure, unlike the truncated JSON among the unexpected answers.
    QTest::newRow("null") << textAnswer("application/json; charset=utf-8", "null");
    QTest::newRow("blank") << textAnswer("text/plain", " \r\n");
    QTest::newRow("empty") << textAnswer({}, {});
}

void TestCloudClient::qrCheckPendingAnswers()
{
    QFETCH(Answer, answer);
    _cloud->setAnswer(QStringLiteral("/WendroWebApi/api/checkIfLoggedInWithQR"), answer);
    // Before any sign-in the session token is empty.
    QFuture<std::optional<CheckIfLoginWithQrCode>> check = CloudAccountApi(api()).checkIfLoggedInWithQr(QString());
    QVERIFY(finished(check));
    QCOMPARE(failureOf(check), std::nullopt);
    QCOMPARE(check.result(), std::nullopt);
    // An empty machine name is not refused; the suffix is sent alone.
    QCOMPARE(_cloud->requests().first().field(QStringLiteral("DeviceId")), OptionalText("_Veloran"));
    QCOMPARE(_cloud->requests().first().header("Authorization"), std::optional<QByteArray>("bearer"));
}

void TestCloudClient::unexpectedAnswersFail_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("failure");

    // The fixed message for a 200 answer whose body can't be read. A bad status keeps its own
    // message, as the 401 row shows.
    const QString unexpected = QStringLiteral("Unexpected answer from the server");
    QTest::newRow("profile with a text UserID") << "profile" << FakeCloud::json(R"({"UserID":"7"})") << unexpected;
    QTest::newRow("profile not an object") << "profile" << FakeCloud::json("[]") << unexpected;
    QTest::newRow("rooms without the member") << "rooms" << FakeCloud::json(R"({"Schools":[]})") << unexpected;
    // The school has its other list but no "Rooms", and that alone makes the whole answer
    // unreadable.
    QTest::newRow("rooms with a school without rooms key")
        << "rooms" << FakeCloud::json(R"({"TorvaneAccountAndDeviceInfo":{"Schools":[{"DravikDetails":[]}]}})")
        << unexpected;
    QTest::newRow("rooms refused") << "rooms" << FakeCloud::json("{}", 401) << statusPrefix + "401";
    QTest::newRow("QR check truncated") << "qr check" << FakeCloud::json(R"({"AccountID":)") << unexpected;
}

void TestCloudClient::unexpectedAnswersFail()
{
    QFETCH(QString, call);
    QFETCH(Answer, answer);
    QFETCH(QString, failure);

    // Maps the call names of the table to server paths. A new name needs an entry, since value()
    // gives an empty path for an unknown key.
    const QHash<QString, QString> paths{{"profile", "/WendroWebApi/api/GetProfileInfo"},
        {"rooms", "/WendroWebApi/api/getUserDeviceDetailsV2"}, {"qr check", "/WendroWebApi/api/checkIfLoggedInWithQR"}};
    _cloud->setAnswer(paths.value(call), answer);
    QCOMPARE(runCall(call).failure, OptionalText(failure));
}

// Runs the tests under a QCoreApplication, without a GUI. The moc output is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCloudClient)
#include "tst_cloud_client.moc"
