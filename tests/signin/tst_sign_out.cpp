// Both sign-out routines: exactly the eight session preferences go, every holder is emptied, the
// stored profile and camera rows are deleted and the start route is the only one left; also when
// the preferences file cannot be written.

#include "database/DatabaseHelper.h"
#include "platform/Platform.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/MemoryProtectedData.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
#include "utilities/DeviceStateReset.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/LoginDataStore.h"
#include "utilities/PreferencesStore.h"
#include "utilities/UserProfileSingleton.h"
#include "view_models/session/RoomSelection.h"
#include "view_models/session/SessionSignOut.h"
#include "views/sign_out/SignOutController.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Checks what a sign-out leaves in memory, on disk and in the database. Before each test or data
// row, init() builds a clean state; fillSession() then gives the preferences, the in-memory
// holders, the database and the route stack a full session. A test starts a sign-out, waits until
// "/" is the only route, and compares what is left. The print sink and the reset-step counter
// record side effects on the way. The declaration here lets Qt Test carry the options as a data
// column.
Q_DECLARE_METATYPE(SessionSignOut::Options)

namespace {
using Session = GetIpAddressFromTextfeild;

using namespace PreferenceKeys;

// Removed by a sign-out, in this order.
const QList<const TextKey *> removedKeys{
    &ipAddress, &name, &dravikServerValue, &vistrelValue, &roomName, &email, &userId, &token};
// Kept by a sign-out, with the values the fixture gives them.
const QList<QPair<const TextKey *, QString>> keptKeys{{&audioDevice, "RQ-2K"},
    {&tokenExpireTime, "2031-01-01T00:00:00.000"},
    {&backgroundImageKey, "assets/images/background/appbackground_Purple.png"}, {&cachedMicInfo, "{}"},
    {&cachedMicOptions, "{}"}, {&cachedMicEvent, "{}"}, {&selectedDateFormat, "MMMMEEEEd"}};

// The argument is evaluated before the call, so the request has already been made when the wait
// for the idle database begins. The future is waited for as well, and only then is its result
// read.
template <typename T> T awaited(QFuture<T> future)
{
    DatabaseHelper::instance()->waitForIdle();
    future.waitForFinished();
    return future.result();
}

// Raised by the step that initTestCase() installs and set back to 0 by init(), so a test sees the
// resets of its own run only.
int resetSteps = 0;
} // namespace

class TestSignOut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Qt Test calls this after a failed test too. The sink captures the test object, so it must
    // not stay installed once that object is gone.
    void cleanup() { AppLog::setPrintSink(nullptr); }

    void signOutForgetsTheSession_data();
    void signOutForgetsTheSession();
    void unwritablePreferencesStillEndTheSession();
    void startRouteReloadsTheKeptModelCode();

private:
    void fillSession();

    // A member, because Platform is given its address and the object has to last through all the
    // tests.
    MemoryProtectedData _protection;
    QStringList _printed;
};

void TestSignOut::initTestCase()
{
    TestEnvironment::setUpApplication();
    Platform::setProtectedData(&_protection);
    DeviceStateReset::install([] { ++resetSteps; });
}

void TestSignOut::init()
{
    // The files go before the state is reset, so that no test starts from rows or values an
    // earlier one stored. A file that does not exist is no error here: the result of the removal
    // is ignored.
    QFile::remove(PreferencesStore::defaultFilePath());
    QFile::remove(DatabaseHelper::defaultFilePath());
    TestEnvironment::resetState();
    TestEnvironment::installFakeConnectivity();
    RoomSelection::instance()->resetForTesting();
    resetSteps = 0;
    // Emptied and connected last, so that lines printed by the preparation above are not counted.
    // Output of fillSession() does count.
    _printed.clear();
    AppLog::setPrintSink([this](const QString &line) { _printed.append(line); });
}

void TestSignOut::fillSession()
{
    PreferencesStore *prefs = PreferencesStore::instance();
    for (const TextKey *key : removedKeys)
        prefs->setString(*key, QStringLiteral("value of ") + key->text());
    for (const auto &[key, value] : keptKeys)
        prefs->setString(*key, value);
    // An integer, so it cannot stand in keptKeys, whose values are strings; it is set and checked
    // separately.
    prefs->setInt(PreferenceKeys::selectedTimeInterval, 5);

    Session::setHostAddess(QStringLiteral("127.0.0.191"));
    Session::setName(QStringLiteral("Löw"));
    Session::setdravikServerValue(QStringLiteral("127.0.0.194"));
    Session::setvistrelValue(QStringLiteral("127.0.0.195"));
    Session::setEmail(QStringLiteral("ana@school.example"));
    Session::setRoomName(QStringLiteral("Lab"));
    Session::setUserId(QStringLiteral("1001"));
    Session::setToken(QStringLiteral("session-token"));
    // Deliberately not "RQ-410", the value expected after a sign-out; otherwise the check could
    // not tell a reset from an untouched value.
    Session::setAudioDevice(QStringLiteral("RQ-2K"));
    LoginDataStore::instance()->email = QStringLiteral("ana@school.example");
    UserProfileSingleton::instance()->setEmail(QStringLiteral("ana@school.example"));
    UserProfileSingleton::instance()->setAccountRole(2);
    WelcomeController::setIsDemoMode(true);

    RoomSelection *rooms = RoomSelection::instance();
    RoomListModel lab(QStringLiteral("Ana"), QStringLiteral("Lab"), QStringLiteral("North, Lab"), {}, {}, 12);
    rooms->takeLoadedUser({QStringLiteral("Ana"), QStringLiteral("Löw"), QStringLiteral("ana@school.example"), {lab}});
    // Index 0 is the one room loaded just above, so the later check for -1 sees a real change.
    rooms->setSelectedIndex(0);
    rooms->setAddresses(QStringLiteral("127.0.0.191"), QStringLiteral("127.0.0.194"), QStringLiteral("127.0.0.195"));

    DatabaseHelper *database = DatabaseHelper::instance();
    UserProfileModel profile;
    profile.userID = 1001;
    profile.memberRole = 2;
    profile.email = QStringLiteral("ana@school.example");
    database->insertUpdateProfileData(profile);
    database->insertCamera({1, QStringLiteral("127.0.0.195"), QStringLiteral("Camera 1"), true, true});
    // The counterpart to the profile and camera rows: this one has to survive the sign-out.
    database->insertImages({std::nullopt, QStringLiteral("assets/a.png"), QStringLiteral("assets/a_t.png"), 1});
    // The inserts must be finished before the sign-out starts, or there might be no rows yet for
    // it to delete.
    database->waitForIdle();

    // Two pages lie above the start route. With "/" alone, the tests' wait for that single route
    // would pass before the sign-out had done anything.
    Router::instance()->offAllNamed(QStringLiteral("/"));
    Router::instance()->push(QStringLiteral("views/settings/SettingScreen.qml"));
    Router::instance()->push(QStringLiteral("views/sign_out/Signout.qml"));
}

void TestSignOut::signOutForgetsTheSession_data()
{
    QTest::addColumn<SessionSignOut::Options>("options");
    QTest::addColumn<QString>("roomNameAfter");
    QTest::addColumn<QString>("loginDataStoreAfter");
    QTest::addColumn<bool>("userRecordReplaced");
    // The two rows differ in three leftovers. From the sign-out page the room name is emptied and
    // the user record replaced, but the address in LoginDataStore stays; from the room page it is
    // the other way round.
    QTest::newRow("sign-out page") << SessionSignOut::fromSignOutPage << ""
                                   << "ana@school.example" << true;
    QTest::newRow("room page") << SessionSignOut::fromRoomPage << "Lab"
                               << "" << false;
}

void TestSignOut::signOutForgetsTheSession()
{
    QFETCH(SessionSignOut::Options, options);
    QFETCH(QString, roomNameAfter);
    QFETCH(QString, loginDataStoreAfter);
    QFETCH(bool, userRecordReplaced);
    fillSession();

    PreferencesStore *prefs = PreferencesStore::instance();
    // Created after fillSession(), so the fixture's own writes are not among the recorded changes.
    QSignalSpy changes(prefs, &PreferencesStore::valueChanged);
    SessionSignOut::run(options);
    // Reaching the start route is taken as the end of the sign-out; the checks of preferences and
    // holders below do not wait again.
    TRY_COMPARE(Router::instance()->routeNames(), QStringList{"/"});

    // The session keys go, in their order, and nothing else changes.
    QStringList removed;
    for (const TextKey *key : removedKeys) {
        QVERIFY2(!prefs->contains(*key), key->name);
        removed.append(key->text());
    }
    // The signal's first argument is the key's text. Comparing whole lists also catches a wrong
    // order, a key reported twice and a change to a ninth key.
    QStringList changed;
    for (const QList<QVariant> &change : std::as_const(changes))
        changed.append(change.first().toString());
    QCOMPARE(changed, removed);
    for (const auto &[key, value] : keptKeys)
        QCOMPARE(prefs->getString(*key), std::optional<QString>(value));
    QCOMPARE(prefs->getInt(PreferenceKeys::selectedTimeInterval), std::optional<int>(5));
    // What is on disk agrees.
    prefs->reload();
    QVERIFY(!prefs->contains(PreferenceKeys::token));
    QCOMPARE(prefs->getString(PreferenceKeys::audioDevice), std::optional<QString>(QStringLiteral("RQ-2K")));

    QVERIFY(Session::getHostAddess().isEmpty());
    QVERIFY(Session::getName().isEmpty());
    QVERIFY(Session::getdravikServerValue().isEmpty());
    QVERIFY(Session::getvistrelValue().isEmpty());
    QVERIFY(Session::getEmail().isEmpty());
    QVERIFY(Session::userId().isEmpty());
    QVERIFY(Session::token().isEmpty());
    QCOMPARE(Session::getRoomName(), roomNameAfter);
    // Only the value in memory falls back; the preference still holds "RQ-2K", as checked above.
    QCOMPARE(Session::audioDevice(), QStringLiteral("RQ-410"));
    QCOMPARE(LoginDataStore::instance()->email, loginDataStoreAfter);
    QVERIFY(!WelcomeController::isDemoMode());
    QVERIFY(UserProfileSingleton::instance()->email().isEmpty());
    QVERIFY(UserProfileSingleton::instance()->accountRole().isEmpty());

    RoomSelection *rooms = RoomSelection::instance();
    QVERIFY(rooms->deviceDetails().isEmpty());
    QCOMPARE(rooms->selectedIndex(), -1);
    QVERIFY(rooms->getIpAddress().isEmpty() && rooms->getDravikServerAddress().isEmpty()
        && rooms->getVistrelAddress().isEmpty());
    // Works in both directions: "Löw" must be gone when the record is replaced and still be there
    // when it is not. The rooms are emptied either way.
    QCOMPARE(rooms->userDetails().lastName.isEmpty(), userRecordReplaced);
    QVERIFY(rooms->userDetails().rooms.isEmpty());
    QCOMPARE(resetSteps, 1);

    DatabaseHelper *database = DatabaseHelper::instance();
    QCOMPARE(awaited(database->fetchData()), std::nullopt);
    QVERIFY(awaited(database->getCameraList()).isEmpty());
    QCOMPARE(awaited(database->getAllImages()).size(), 1);
    QVERIFY(_printed.isEmpty());
}

void TestSignOut::unwritablePreferencesStillEndTheSession()
{
    // A folder in the place of the file's folder: every write of the file fails.
    const QString blocker = QDir::home().filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Has to come before fillSession(), which would otherwise fill a store whose file can be
    // written.
    PreferencesStore::resetForTesting(blocker + QStringLiteral("/shared_preferences.json"));
    fillSession();
    // Enters through the controller's method, where the other tests call SessionSignOut::run()
    // directly.
    ControllerRegistry::instance()->put<SignOutController>()->removesavePreferncesAtSignOut();

    TRY_COMPARE(Router::instance()->routeNames(), QStringList{"/"});
    QVERIFY(!PreferencesStore::instance()->contains(PreferenceKeys::token));
    QVERIFY(Session::token().isEmpty());
    QVERIFY(!WelcomeController::isDemoMode());
    // The store says once that it cannot write, then the sign-out says what that means.
    QCOMPARE(_printed.size(), 2);
    // Only the beginning is compared, since the text in the parentheses gives a reason that this
    // test does not fix.
    QVERIFY2(_printed.first().startsWith(
                 QStringLiteral("Preferences file %1/shared_preferences.json cannot be written (").arg(blocker)),
        qPrintable(_printed.first()));
    QCOMPARE(_printed.last(),
        QStringLiteral("Sign-out could not rewrite the preferences file; the session is ended for this run only"));
}

void TestSignOut::startRouteReloadsTheKeptModelCode()
{
    fillSession();
    SessionSignOut::run(SessionSignOut::fromSignOutPage);
    TRY_COMPARE(Router::instance()->routeNames(), QStringList{"/"});
    QCOMPARE(Session::audioDevice(), QStringLiteral("RQ-410"));

    // This test puts no such controller itself, so one must already be registered once the start
    // route is reached.
    auto *splash = ControllerRegistry::instance()->find<SplashScreenController>();
    QVERIFY(splash);
    // Memory holds "RQ-410" at this point and the preference "RQ-2K"; the start-up has to bring
    // the stored value back without restoring the login.
    splash->initializeApp();
    QCOMPARE(Session::audioDevice(), QStringLiteral("RQ-2K"));
    QVERIFY(Session::getEmail().isEmpty());
    QVERIFY(!SplashScreenController::isLogin());
    QVERIFY(_printed.contains(QStringLiteral("No token found: Starting login flow")));
}

QTEST_MAIN(TestSignOut)
#include "tst_sign_out.moc"
