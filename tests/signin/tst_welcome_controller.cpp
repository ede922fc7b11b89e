// The connect-by-address screen's controller: the typed-address rule, the Connect button, and the
// TCP check of the base station against a loopback server.

#include "platform/Platform.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/FakeConnectivity.h"
#include "support/LogCapture.h"
#include "support/MemoryProtectedData.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/LoginDataStore.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SnackBarMessage.h"
#include "views/welcome/TypedIpv4Address.h"
#include "views/welcome/WelcomeController.h"
#include "views/welcome/WelcomeTimings.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <memory>

namespace {
using Session = GetIpAddressFromTextfeild;
const QHostAddress stationAddress(QStringLiteral("127.0.0.199"));
// Nothing listens here: connections are refused.
const QString refusingAddress = QStringLiteral("127.0.0.200");

// A base station's TCP side on port 7262: it records every connection's bytes and answers the
// level query as told (nothing: it keeps the connection open and silent).
class FakeBaseStationTcp : public QObject
{
public:
    // An empty answer makes a station that accepts and records but never writes back. The
    // connections are lambdas with this object as context, so the class needs no Q_OBJECT.
    explicit FakeBaseStationTcp(QByteArray answer) : _answer(std::move(answer))
    {
        // One newConnection signal can stand for several waiting sockets, so the loop takes them
        // until nextPendingConnection() returns null. Each socket captures its own index by value,
        // which keeps its bytes in its own entry however many connections follow.
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                const qsizetype index = received.size();
                received.append(QByteArray());
                // TCP may split the query, so the bytes are gathered and compared as a whole:
                // after "#AU" nothing happens, after a further "D1[];" the answer goes out.
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, index] {
                    received[index] += socket->readAll();
                    if (received[index] == "#AUD1[];" && !_answer.isEmpty())
                        socket->write(_answer);
                });
            }
        });
    }
    // False when the address or port cannot be bound; the tests stop on that, since the connection
    // counts would mean nothing.
    bool listen() { return server.listen(stationAddress, 7262); }

    QTcpServer server;
    // One entry per accepted connection, in order of acceptance. The size therefore counts
    // connections, and an empty entry is a connection that sent nothing.
    QList<QByteArray> received;

private:
    QByteArray _answer;
};

// Returns "-" for a key that was never stored, which keeps it apart from a stored empty text: a
// successful check leaves "" for an unused field, a failed one leaves "-".
QString preference(const PreferenceKeys::TextKey &key)
{
    return PreferencesStore::instance()->getString(key).value_or(QStringLiteral("-"));
}
} // namespace

// The form tests call the controller as the screen would: edits first, then
// manageConnectButtonAppearence(), then connectTapped(). They read the outcome from the session,
// the preferences, the snack bar, the router or the log.
class TestWelcomeController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typedAddresses_data();
    void typedAddresses();
    void connectButton_data();
    void connectButton();
    void formLoadsTheStoredValues();
    void answeredCheckStoresCanonicalAddresses_data();
    void answeredCheckStoresCanonicalAddresses();
    void failedChecks_data();
    void failedChecks();
    void offlineOpensTheConnectivityError();

private:
    WelcomeController *controller(const WelcomeTimings &timings = {});

    MemoryProtectedData _protection;
    FakeConnectivity *_network = nullptr;
    std::unique_ptr<LogCapture> _log;
};

// The log capture is made here and not in a constructor, because it takes over the message handler
// of a process whose test runner must already be running. The protection is a member, so the
// pointer handed to Platform outlives every test.
void TestWelcomeController::initTestCase()
{
    TestEnvironment::setUpApplication();
    Platform::setProtectedData(&_protection);
    _log = std::make_unique<LogCapture>(LogCapture::Messages::All);
}

// The preferences file goes first, so no test starts from an address an earlier one stored. The
// status check follows the installation of the fake network, and the log is cleared last to drop
// lines from the set-up itself.
void TestWelcomeController::init()
{
    QFile::remove(PreferencesStore::defaultFilePath());
    TestEnvironment::resetState();
    _network = TestEnvironment::installFakeConnectivity();
    ConnectionUtil::instance()->checkStatus();
    SnackBarMessage::clearSnackbarMessage();
    _log->clear();
}

// Empties the registry, so the next test does not find this test's controller and its form text.
void TestWelcomeController::cleanup()
{
    ControllerRegistry::instance()->clearForTesting();
}

// Sets the timings before the controller is built, so they are in place whenever it reads them.
// Calling it without an argument puts the defaults back, which keeps the short limits of
// failedChecks() out of other tests. The registry holds the controller; the tests do not delete
// it.
WelcomeController *TestWelcomeController::controller(const WelcomeTimings &timings)
{
    WelcomeTimings::setForTesting(timings);
    return ControllerRegistry::instance()->put(new WelcomeController(nullptr));
}

void TestWelcomeController::typedAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("canonical"); // "-": breaks the rule
    QTest::newRow("plain") << "192.168.1.20"
                           << "192.168.1.20";
    // Parts are decimal even with leading zeros: 010 gives 10, not the octal 8.
    QTest::newRow("leading zeros") << "010.001.000.009"
                                   << "10.1.0.9";
    QTest::newRow("limits") << "0.0.0.0"
                            << "0.0.0.0";
    QTest::newRow("255") << "255.255.255.255"
                         << "255.255.255.255";
    QTest::newRow("above 255") << "192.168.1.300"
                               << "-";
    // The value 192 would be in range, but a part may have three digits at most, zeros included.
    QTest::newRow("four digits") << "0192.168.1.2"
                                 << "-";
    QTest::newRow("three parts") << "192.168.1"
                                 << "-";
    QTest::newRow("five parts") << "1.2.3.4.5"
                                << "-";
    QTest::newRow("empty part") << "1..3.4"
                                << "-";
    QTest::newRow("blank") << " 1.2.3.4"
                           << "-";
    QTest::newRow("port") << "1.2.3.4:80"
                          << "-";
    QTest::newRow("sign") << "+1.2.3.4"
                          << "-";
    QTest::newRow("host name") << "base.local"
                               << "-";
    // The first character is an Arabic-Indic one. Unicode counts it as a digit, the address rule
    // does not.
    QTest::newRow("other digits") << "١.2.3.4"
                                  << "-";
    QTest::newRow("empty") << ""
                           << "-";
}

// Holds three functions to one rule, so the canonical form, the yes-or-no check and the error text
// cannot drift apart.
void TestWelcomeController::typedAddresses()
{
    QFETCH(QString, typed);
    QFETCH(QString, canonical);
    const std::optional<QString> result = TypedIpv4Address::canonical(typed);
    QCOMPARE(result.value_or(QStringLiteral("-")), canonical);
    QCOMPARE(WelcomeController::isValidIp(typed), canonical != QLatin1String("-"));
    // The empty field is the one exception: it is not a valid address, yet it gets no error text.
    QCOMPARE(WelcomeController::validateIpAddress(typed).isEmpty(), typed.isEmpty() || canonical != QLatin1String("-"));
}

// The base station's address is required; the other two may stay empty but must be valid once
// filled in. Each disabled row breaks this in one field only.
void TestWelcomeController::connectButton_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("dravik");
    QTest::addColumn<QString>("vistrel");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("base station only") << "10.0.0.2"
                                       << ""
                                       << "" << true;
    QTest::newRow("all three") << "10.0.0.2"
                               << "10.0.0.3"
                               << "010.0.0.4" << true;
    QTest::newRow("no base station") << ""
                                     << "10.0.0.3"
                                     << "" << false;
    QTest::newRow("bad base station") << "192.168.1.300"
                                      << ""
                                      << "" << false;
    QTest::newRow("bad campus server") << "10.0.0.2"
                                       << "10.0.0"
                                       << "" << false;
    QTest::newRow("bad camera") << "10.0.0.2"
                                << ""
                                << "camera" << false;
}

void TestWelcomeController::connectButton()
{
    QFETCH(QString, ip);
    QFETCH(QString, dravik);
    QFETCH(QString, vistrel);
    QFETCH(bool, enabled);
    WelcomeController *form = controller();
    form->onChangedFunctionForDravikServer(dravik);
    form->onChangedFunctionForVistrel(vistrel);
    form->onChangedFunctionForIpAddress(ip);
    form->manageConnectButtonAppearence();
    QCOMPARE(form->shouldConnetToServer(), enabled);
    QCOMPARE(Session::getHostAddess(), ip);
    QCOMPARE(Session::getdravikServerValue(), dravik);
    QCOMPARE(Session::getvistrelValue(), vistrel);

    // Disabled, "Connect" does nothing at all.
    form->connectTapped();
    QCOMPARE(form->isConnecting(), enabled);
}

void TestWelcomeController::formLoadsTheStoredValues()
{
    // Stored before the form exists, because its construction loads them. The dravik key is left
    // out on purpose and must read as empty.
    PreferencesStore *prefs = PreferencesStore::instance();
    prefs->setString(PreferenceKeys::ipAddress, QStringLiteral("10.0.0.2"));
    prefs->setString(PreferenceKeys::name, QStringLiteral("Ms. Löw"));
    prefs->setString(PreferenceKeys::vistrelValue, QStringLiteral("10.0.0.4"));
    WelcomeController *form = controller();
    QCOMPARE(form->ipAddress(), QStringLiteral("10.0.0.2"));
    QCOMPARE(form->name(), QStringLiteral("Ms. Löw"));
    QVERIFY(form->dravikServerAddress().isEmpty());
    QCOMPARE(Session::getvistrelValue(), QStringLiteral("10.0.0.4"));
    // A stored address does not enable "Connect" before an edit.
    QVERIFY(!form->shouldConnetToServer());
    // The name rule shows only before the name's first edit.
    QVERIFY(!form->isNameValid());
    QCOMPARE(WelcomeController::validateName(form->name()), QStringLiteral("Please enter your valid name"));
    form->onChangedFunctionForName(QStringLiteral("Ms Löw"));
    QVERIFY(form->isNameValid());
}

void TestWelcomeController::answeredCheckStoresCanonicalAddresses_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("level reply") << QByteArray("AUD1 M0 0 55");
    // The byte 0xff never occurs in UTF-8, so this row shows that an answer need not be readable
    // text to pass the check.
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe\x80");
}

// Covers the path of a successful check: typed text, two connections, canonical addresses in
// preferences and session, then the home page.
void TestWelcomeController::answeredCheckStoresCanonicalAddresses()
{
    QFETCH(QByteArray, answer);
    FakeBaseStationTcp station(answer);
    QVERIFY(station.listen());
    LoginDataStore::instance()->email = QStringLiteral("ana@school.example");
    WelcomeController *form = controller();
    form->onChangedFunctionForIpAddress(QStringLiteral("127.000.0.199"));
    form->onChangedFunctionForDravikServer(QStringLiteral("010.0.0.3"));
    form->manageConnectButtonAppearence();

    form->connectTapped();
    QVERIFY(form->isConnecting());
    // The fake runs in this same thread, so it accepts and answers only while this wait turns the
    // event loop.
    TRY_VERIFY(_log->diagnostics.contains(QStringLiteral("Opening the home page")));
    QVERIFY(!form->isConnecting());
    // The reachability test's connection carries nothing; the second one the level query only.
    QCOMPARE(station.received, (QList<QByteArray>{QByteArray(), "#AUD1[];"}));
    QCOMPARE(preference(PreferenceKeys::ipAddress), QStringLiteral("127.0.0.199"));
    QCOMPARE(preference(PreferenceKeys::dravikServerValue), QStringLiteral("10.0.0.3"));
    // Stored as an empty text, not left out; a missing key would read "-".
    QCOMPARE(preference(PreferenceKeys::vistrelValue), QString());
    // No name was typed, so the placeholder is stored, and the session gets the same.
    QCOMPARE(preference(PreferenceKeys::name), QStringLiteral("Your name"));
    QCOMPARE(preference(PreferenceKeys::email), QStringLiteral("ana@school.example"));
    QCOMPARE(Session::getHostAddess(), QStringLiteral("127.0.0.199"));
    QCOMPARE(Session::getName(), QStringLiteral("Your name"));
    QVERIFY(!SnackBarMessage::instance()->shown());
}

void TestWelcomeController::failedChecks_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("connections");
    QTest::newRow("refused") << refusingAddress << false << 0;
    // Two connections as in a successful check: the reachability test and the level query that
    // stays unanswered.
    QTest::newRow("accepted, never answered") << stationAddress.toString() << true << 2;
}

void TestWelcomeController::failedChecks()
{
    QFETCH(QString, address);
    QFETCH(bool, listening);
    QFETCH(int, connections);
    FakeBaseStationTcp station({});
    if (listening)
        QVERIFY(station.listen());
    // Short limits keep the silent row quick: three times 1000 ms and 800 ms add up to 3800 ms,
    // which leaves room in the 10'000 ms wait below.
    WelcomeTimings timings;
    timings.connectTimeoutMs = 1000;
    timings.attempts = 3;
    timings.answerTimeoutMs = 800;
    WelcomeController *form = controller(timings);
    form->onChangedFunctionForIpAddress(address);
    form->manageConnectButtonAppearence();
    form->connectTapped();
    QVERIFY(form->isConnecting());
    // A second tap while the check runs starts nothing more.
    form->connectTapped();

    TRY_VERIFY_WITHIN(!form->isConnecting(), 10'000);
    QVERIFY(SnackBarMessage::instance()->shown());
    QCOMPARE(SnackBarMessage::instance()->message(), QString::fromLatin1(WelcomeController::connectFailedMessage));
    // Also proves the second tap harmless: a doubled check would leave more than two connections
    // in the silent row.
    QCOMPARE(station.received.size(), connections);
    // An address reaches the preferences only after an answer, so a failed check leaves the key
    // unset.
    QCOMPARE(preference(PreferenceKeys::ipAddress), QStringLiteral("-"));
    QVERIFY(!_log->diagnostics.contains(QStringLiteral("Opening the home page")));
    // The form is usable again and keeps its text.
    QCOMPARE(form->ipAddress(), address);
}

void TestWelcomeController::offlineOpensTheConnectivityError()
{
    // Changing the fake alone is not enough; the status check after it makes ConnectionUtil take
    // the change in before the tap.
    _network->kinds = {ConnectionKind::None};
    ConnectionUtil::instance()->checkStatus();
    Router::instance()->offAllNamed(QStringLiteral("/welcome"));
    // The spy starts after the move to the welcome route, so it counts only the push caused by the
    // tap.
    QSignalSpy pushes(Router::instance(), &Router::pushRequested);
    // Opening the route has registered the controller, so it is looked up here and not made with
    // controller().
    auto *form = ControllerRegistry::instance()->find<WelcomeController>();
    QVERIFY(form);
    form->onChangedFunctionForIpAddress(QStringLiteral("10.0.0.2"));
    form->manageConnectButtonAppearence();
    form->connectTapped();
    QVERIFY(!form->isConnecting());
    QCOMPARE(pushes.size(), 1);
    QCOMPARE(pushes.first().at(1).toUrl(), QUrl(QStringLiteral("qrc:/Veloran/views/welcome/ConnectivityError.qml")));
    QCOMPARE(preference(PreferenceKeys::ipAddress), QStringLiteral("-"));
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestWelcomeController)
#include "tst_welcome_controller.moc"
