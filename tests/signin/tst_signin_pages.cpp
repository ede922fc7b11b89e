// The pages before the home screen and the account pages, loaded offscreen in landscape and in
// portrait (by sizing the window), clicked as a user would.
//
// With VELORAN_TEST_SHOTS naming a folder, every page's picture is saved there for a look.

#include "database/DatabaseHelper.h"
#include "main/StartPicture.h"
#include "network_call/HttpClient.h"
#include "platform/CrashReporter.h"
#include "platform/Platform.h"
#include "platform/UrlLauncher.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "settings/AppSettings.h"
#include "support/CloudTestPki.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeCloud.h"
#include "support/FakeConnectivity.h"
#include "support/LogCapture.h"
#include "support/MemoryProtectedData.h"
#include "support/QmlHarness.h"
#include "support/RecordingCrashReporter.h"
#include "support/RecordingUrlLauncher.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/CrashReporting.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/UserProfileSingleton.h"
#include "view_models/session/RoomSelection.h"
#include "views/select_room/SelectRoomController.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// The landscape size has to stay 1100x750, because the first splash row expects the prepared
// picture whose file name carries that size. Tests also compare their window with this constant to
// choose the layout they check, so a new landscape size in a data row would be taken for portrait
// there.
const QSize landscapeWindow(1100, 750);
const QSize portraitWindow(750, 1100);
// The certificate in initTestCase() is made for this address and init() lets the cloud listen on
// it, so both must use the same constant.
const char *cloudAddress = "127.0.0.201";
// The rooms() helper writes this address out again as the "Audio" device of each room. The two
// must match, or the probe sent after a tap on a room never reaches the fake station.
const QHostAddress stationAddress(QStringLiteral("127.0.0.202"));

QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QStringLiteral("<none>");
}

// Visibility is the effective one, so an item under a hidden parent is not shown. A null item
// counts as not shown too, which lets "!shown(...)" pass whether a part is hidden or was not
// created.
bool shown(QQuickItem *item)
{
    return item && item->isVisible();
}

// The visible item of that name (pages hold one per orientation of some parts).
QQuickItem *visibleItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    // The name alone is not enough: a hidden copy for the other orientation is passed over and the
    // search goes on below it and beside it.
    if (root->objectName() == name && root->isVisible())
        return root;
    // The search is depth first through the visual children, not the QObject children, and the
    // first match in that order wins.
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = visibleItem(child, name))
            return found;
    }
    return nullptr;
}

// Keys go to whatever has the focus in the window, so the caller must click the field first.
void type(QWindow *window, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

// Scene coordinates make items under different parents comparable, for example to check that one
// button lies below another.
QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Set by each init() and null before the first one, so setOnline() may only be called from then
// on.
FakeConnectivity *network = nullptr;

void setOnline(bool online)
{
    network->kinds
        = online ? QList<ConnectionKind>{ConnectionKind::Ethernet} : QList<ConnectionKind>{ConnectionKind::None};
    // Replacing the list above is a plain assignment, so the check is asked for by hand to make
    // ConnectionUtil look at the new state before the test goes on.
    ConnectionUtil::instance()->checkStatus();
}

// Opens the page as the router does: a route of its own that the page belongs to, so that its
// controllers live as long as the page.
QObject *openAsRoute(QmlHarness &harness, const QString &page, const QVariantMap &properties = {})
{
    // The spy has to exist before the push, since the signal's first argument is the route's
    // number that attachPage() needs.
    QSignalSpy pushes(Router::instance(), &Router::pushRequested);
    Router::instance()->push(page, properties);
    QObject *root = harness.load(page, properties);
    // A page that failed to load is not attached. Its null root is returned, so that the caller
    // can report the harness errors.
    if (root && !pushes.isEmpty())
        Router::instance()->attachPage(pushes.first().first().toInt(), root);
    return root;
}

// One school with the given rooms; no rooms at all: no school.
FakeCloud::Answer roomsAnswer(const QByteArray &rooms)
{
    // An empty byte array stands for "no school", not for a school without rooms; rooms(0) gives
    // exactly that.
    if (rooms.isEmpty())
        return FakeCloud::json(R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana","Schools":[]}})");
    // The markup in the school name is there on purpose: the room page test checks that it shows
    // as typed. The tail added after the rooms closes, in this order, the room list, the school,
    // the school list, the account object and the outer object.
    return FakeCloud::json(R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana","LastName":"Löw",)"
                           R"("Email":"ana@school.example","Schools":[{"SchoolName":"<b>North</b> High",)"
                           R"("DravikDetails":[],"Rooms":[)"
        + rooms + "]}]}}");
}

// Numbers start at 1 while the page's rows start at 0, so rooms(3) gives "Room 1" to "Room 3" and
// roomRow0 is "Room 1". The order of the two devices matters as well, since the page is expected
// to show "Audio, Camera".
QByteArray rooms(int count)
{
    QByteArrayList list;
    for (int i = 0; i < count; ++i)
        list.append(R"({"RoomID":)" + QByteArray::number(i + 1) + R"(,"RoomName":"Room )" + QByteArray::number(i + 1)
            + R"(","userDevices":[{"DeviceIP":"127.0.0.202","DeviceType":"Audio"},)"
              R"({"DeviceIP":"127.0.0.203","DeviceType":"Camera"}]})");
    return list.join(',');
}
} // namespace

// Each test loads its pages into a QmlHarness of its own, but the router, controller registry,
// preferences, profile and demo flag are shared by the whole process. What one test leaves in them
// would reach the next, so init() puts them back and cleanup() drops the controllers. A test that
// uses another piece of shared state needs it reset there too.
class TestSignInPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, but init() and cleanup() around every data row, so rows of
    // one test do not see each other's state either.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in "_data" feeds the test of the same name, which then runs once per row. The
    // pairing goes by name, so the order of the declarations does not matter.
    void splashOffersTheSignInChoices_data();
    void splashOffersTheSignInChoices();
    void splashShowsItsOwnPictureWhateverWasReadAhead_data();
    void splashHandedOnDecodesNoPicture_data();
    void splashHandedOnDecodesNoPicture();
    void splashShowsItsOwnPictureWhateverWasReadAhead();
    void demoPopupConfirmsDemoMode();
    void demoPopupKeys();
    void roomPageListsTheRooms_data();
    void roomPageListsTheRooms();
    void roomPageMessagesAndButtons_data();
    void roomPageMessagesAndButtons();
    void myAccountShowsTheProfile_data();
    void myAccountShowsTheProfile();
    void signOutPageButtons_data();
    void signOutPageButtons();
    void aboutPageVersionAndLinks_data();
    void aboutPageVersionAndLinks();
    void connectByAddressForm_data();
    void connectByAddressForm();
    void connectivityErrorRetry();

private:
    void shoot(QmlHarness &harness, const QString &name);
    SelectRoomController *roomController(bool fromLogin);

    // Platform is given only a pointer to this, so it has to live as long as the test object.
    MemoryProtectedData _protection;
    // Empty until initTestCase() has made the certificates; after that each test's cloud is built
    // from the same set.
    std::optional<CloudTestPki> _pki;
    std::unique_ptr<FakeCloud> _cloud;
    std::unique_ptr<FakeBaseStationUdp> _station;
    // This and the crash reporter below are owned by the registry. The pointers are only for
    // reading what was recorded, and init() replaces them for each test.
    RecordingUrlLauncher *_browser = nullptr;
    RecordingCrashReporter *_crashes = nullptr;
    // One capture serves the whole run. It is cleared in init(), so a test finds only its own
    // messages.
    std::unique_ptr<LogCapture> _log;
};

void TestSignInPages::initTestCase()
{
    TestEnvironment::setUpApplication();
    Platform::setProtectedData(&_protection);
    _pki = CloudTestPki::createTrusted(QString::fromLatin1(cloudAddress));
    QVERIFY(_pki);
    _log = std::make_unique<LogCapture>(LogCapture::Messages::All);
    // The part after "+" is the build number that the about page shows in brackets. The about page
    // test sets versions of its own and puts this one back at its end.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.10+140"));
}

void TestSignInPages::init()
{
    // Both files go before the state is reset, so that whatever reads them afterwards finds
    // nothing stored by the test before.
    QFile::remove(PreferencesStore::defaultFilePath());
    QFile::remove(DatabaseHelper::defaultFilePath());
    TestEnvironment::resetState();
    network = TestEnvironment::installFakeConnectivity();
    auto browser = std::make_unique<RecordingUrlLauncher>();
    // The pointer is taken before the move, because the unique_ptr is null once the registry has
    // the object.
    _browser = browser.get();
    TestEnvironment::registry().publish<UrlLauncher>(std::move(browser));
    auto crashes = std::make_unique<RecordingCrashReporter>();
    _crashes = crashes.get();
    TestEnvironment::registry().publish<CrashReporter>(std::move(crashes));
    // Comes after the publishing above, so that the recording reporter is already in the registry
    // when crash reporting starts.
    CrashReporting::initialise();
    // Tests start online and those about lost connections switch off themselves. The fake
    // connectivity must be installed by now, since setOnline() writes into it.
    setOnline(true);
    RoomSelection::instance()->resetForTesting();
    UserProfileSingleton::instance()->resetAccountDetails();
    WelcomeController::setIsDemoMode(false);
    SplashScreenController::setIsLogin(false);
    SnackBarMessage::clearSnackbarMessage();
    // Cleared after the resets above, so that messages they may write are not taken for the test's
    // own.
    _log->clear();
    // Leaves the start route alone on the stack, at depth 1. The depths the tests expect are
    // counted from here: after one push it is 2.
    Router::instance()->offAllNamed(QStringLiteral("/"));

    // A new server for each test, so no answers set by an earlier one remain.
    _cloud = std::make_unique<FakeCloud>(*_pki);
    QVERIFY(_cloud->listen(QHostAddress(QString::fromLatin1(cloudAddress))));
    _cloud->setAnswer(QStringLiteral("/WendroWebApi/api/GetProfileInfo"),
        FakeCloud::json(R"({"Email":"ana@school.example","MemberRole":2})"));
    // Three rooms are the default. A test that needs another list sets an answer for the same path
    // again before its page loads.
    _cloud->setAnswer(QStringLiteral("/WendroWebApi/api/getUserDeviceDetailsV2"), roomsAnswer(rooms(3)));
    // The station listens before any page is loaded, so the first probe cannot be missed.
    _station = StationSession::listenUdp(stationAddress);
    QVERIFY(_station);
}

void TestSignInPages::cleanup()
{
    // Controllers go before the servers, because one of them may still have a request under way to
    // the cloud or a probe to the station.
    ControllerRegistry::instance()->clearForTesting();
    _cloud.reset();
    _station.reset();
}

void TestSignInPages::shoot(QmlHarness &harness, const QString &name)
{
    // The tag is null in a test without data rows. "splash" in the row "portrait" is saved as
    // "splash-portrait", while a test without rows gets the bare name and has to keep its pictures
    // apart itself.
    const QString tag = QTest::currentDataTag() ? QString::fromLatin1(QTest::currentDataTag()) : QString();
    harness.saveShot(name + (tag.isEmpty() ? QString() : QStringLiteral("-") + tag));
}

SelectRoomController *TestSignInPages::roomController(bool fromLogin)
{
    // Put before the page, as a binding would, so that it asks this test's cloud.
    auto *controller = ControllerRegistry::instance()->put<SelectRoomController>();
    // The address must be set before the page is loaded, since the page asks for its rooms without
    // being told to. The registry keeps the controller; the caller only borrows the pointer.
    controller->setCloudApi(NetworkApiService(_cloud->baseUrl()));
    controller->setFromLogin(fromLogin);
    return controller;
}

void TestSignInPages::splashOffersTheSignInChoices_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("picture");
    // At the window's first size the copy prepared at that size; larger, the picture itself.
    QTest::newRow("landscape") << landscapeWindow << "image://start/prepared/assets/images/splash_screen_1100x750.png";
    // At 1280x800 the copy prepared for 1100x750 would have to be scaled up, so the full picture
    // is expected.
    QTest::newRow("larger landscape") << QSize(1280, 800) << "image://start/assets/images/splash_screen.png";
    QTest::newRow("portrait") << portraitWindow << "image://start/assets/images/portrait_splash_screen.png";
}

void TestSignInPages::splashOffersTheSignInChoices()
{
    QFETCH(QSize, window);
    QFETCH(QString, picture);
    QmlHarness harness(window);
    QVERIFY2(
        harness.load(QStringLiteral("views/splash_screen/SplashScreen.qml")), qPrintable(harness.errors().join('\n')));
    // The source address is compared, not the pixels, since it tells a prepared copy from the
    // picture itself.
    QCOMPARE(harness.find(QStringLiteral("splashPicture"))->property("source").toUrl(), QUrl(picture));
    QQuickItem *welcome = harness.find(QStringLiteral("welcomeButton"));
    QQuickItem *demo = harness.find(QStringLiteral("demoModeButton"));
    QVERIFY(shown(welcome) && shown(demo));
    QCOMPARE(welcome->findChild<QQuickItem *>(QStringLiteral("blurTextButtonLabel"))->property("text").toString(),
        QStringLiteral("WELCOME"));
    // The same 80 px in windows 750, 800 and 1100 px high: the distance is fixed and does not grow
    // with the window.
    QCOMPARE(sceneRect(harness.find(QStringLiteral("signInChoices"))).top(), 80.0);
    QVERIFY(sceneRect(demo).top() > sceneRect(welcome).bottom());
    QVERIFY(!shown(harness.find(QStringLiteral("qrSpinner"))));
    shoot(harness, QStringLiteral("splash"));

    // Offline, "WELCOME" only says so.
    setOnline(false);
    harness.click(welcome);
    // init() cleared the snack bar, so a message shown now comes from this click.
    QVERIFY(SnackBarMessage::instance()->shown());
    QCOMPARE(SnackBarMessage::instance()->message(), QStringLiteral("No Internet Connection. Please try again later!"));
    shoot(harness, QStringLiteral("splash-offline"));

    // Signed in, the choices go.
    SplashScreenController::setIsLogin(true);
    // Gives the bindings time to follow the static login flag before the choices are looked for.
    harness.settle();
    QVERIFY(!shown(harness.find(QStringLiteral("signInChoices"))));
}

void TestSignInPages::splashShowsItsOwnPictureWhateverWasReadAhead_data()
{
    // The last column is the size of the picture file that must end up on the screen. It follows
    // from the window alone; the middle column may not change it.
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("readAhead");
    QTest::addColumn<QSize>("picture");
    QTest::newRow("read ahead for its size") << landscapeWindow << landscapeWindow << QSize(1100, 750);
    QTest::newRow("read ahead for another orientation") << landscapeWindow << portraitWindow << QSize(1100, 750);
    QTest::newRow("read ahead for another size") << portraitWindow << landscapeWindow << QSize(950, 1600);
    // A default QSize is invalid, which the test takes as "do not read ahead".
    QTest::newRow("nothing read ahead") << portraitWindow << QSize() << QSize(950, 1600);
}

void TestSignInPages::splashShowsItsOwnPictureWhateverWasReadAhead()
{
    QFETCH(QSize, window);
    QFETCH(QSize, readAhead);
    QFETCH(QSize, picture);
    // Reading ahead happens before the harness loads the page, as it would at application start. A
    // picture of the wrong size or orientation must then be passed over, not shown.
    if (readAhead.isValid())
        StartPicture::readAhead(readAhead, 1.0);
    QmlHarness harness(window);
    QVERIFY2(
        harness.load(QStringLiteral("views/splash_screen/SplashScreen.qml")), qPrintable(harness.errors().join('\n')));
    // This variable hides the helper function shown() for the rest of the test.
    QObject *shown = harness.find(QStringLiteral("splashPicture"));
    QCOMPARE(shown->property("status").toInt(), 1); // Image.Ready
    // The size tells which file was decoded: 1100x750 is the prepared landscape copy, and 950x1600
    // is the portrait picture, which is larger than its 750x1100 window.
    QCOMPARE(shown->property("sourceSize").toSize(), picture);
}

// A stored sign-in goes on to the home or room page before the start screen is shown: its
// picture is never asked for. Without one the start screen stays with its picture.
void TestSignInPages::splashHandedOnDecodesNoPicture_data()
{
    // Only the token decides. With a token the screen hands on with or without a room address, and
    // an address without a token changes nothing.
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("handedOn");
    QTest::newRow("token and room") << "stored-token" << stationAddress.toString() << true;
    QTest::newRow("token, no room") << "stored-token" << QString() << true;
    QTest::newRow("no token") << QString() << stationAddress.toString() << false;
}

void TestSignInPages::splashHandedOnDecodesNoPicture()
{
    QFETCH(QString, token);
    QFETCH(QString, address);
    QFETCH(bool, handedOn);
    PreferencesStore *store = PreferencesStore::instance();
    // An empty column leaves the key out of the store altogether, instead of storing an empty
    // string.
    if (!token.isEmpty())
        store->setString(PreferenceKeys::token, token);
    if (!address.isEmpty())
        store->setString(PreferenceKeys::ipAddress, address);
    QmlHarness harness(landscapeWindow);
    QVERIFY2(
        harness.load(QStringLiteral("views/splash_screen/SplashScreen.qml")), qPrintable(harness.errors().join('\n')));
    // Time for a hand-on to happen, and for a picture wrongly asked for to show up in the status.
    harness.settle();
    QObject *picture = harness.find(QStringLiteral("splashPicture"));
    QCOMPARE(picture->property("status").toInt(), handedOn ? 0 : 1); // Image.Null, Image.Ready
    // The empty source is checked besides the status, to show that no picture was requested at
    // all.
    QCOMPARE(picture->property("source").toUrl().isEmpty(), handedOn);
    // No QR area on this platform, and none loaded to be hidden under the next page.
    QVERIFY(!harness.find(QStringLiteral("qrLoader"))->property("item").value<QObject *>());
}

void TestSignInPages::demoPopupConfirmsDemoMode()
{
    // Each pass builds a new start screen at its size, so the second popup owes nothing to the
    // first.
    for (const QSize &window : {landscapeWindow, portraitWindow}) {
        QmlHarness harness(window);
        QVERIFY(harness.load(QStringLiteral("views/splash_screen/SplashScreen.qml")));
        harness.click(harness.find(QStringLiteral("demoModeButton")));
        // A popup is not a visual item, so it is looked up as an object, while its texts and
        // buttons are found as items.
        QObject *popup = harness.findObject(QStringLiteral("demoModePopup"));
        // "opened" turns true only when the opening animation has ended, so clicks after this do
        // not land on moving buttons.
        TRY_VERIFY(popup->property("opened").toBool());
        QCOMPARE(textOf(harness.find(QStringLiteral("demoModeTitle"))), QStringLiteral("Welcome to Demo Mode!"));
        QCOMPARE(textOf(harness.find(QStringLiteral("demoModeText"))),
            QStringLiteral("Explore the app without signing in!\nJust remember, it does not actually provide control "
                           "of your Torvane audio system or Vistrel!"));
        QQuickItem *ok = harness.find(QStringLiteral("demoModeOkButton"));
        QQuickItem *cancel = harness.find(QStringLiteral("demoModeCancelButton"));
        // One hundredth of the window's width. In landscape it is 11 px and both buttons are 12 of
        // them, 132 px. In portrait it is 7.5 px, which makes "OK" 120 px and "CANCEL" 135 px.
        const qreal wu = window.width() / 100.0;
        QCOMPARE(ok->width(), (window.width() > window.height() ? 12 : 16) * wu);
        QCOMPARE(cancel->width(), (window.width() > window.height() ? 12 : 18) * wu);
        QCOMPARE(textOf(cancel->findChild<QQuickItem *>(QStringLiteral("textButtonLabel"))), QStringLiteral("CANCEL"));
        shoot(
            harness, window == landscapeWindow ? QStringLiteral("demo-popup") : QStringLiteral("demo-popup-portrait"));

        // Modal: a tap on the start screen under it reaches nothing there.
        const QString route = Router::instance()->currentRoute();
        harness.click(harness.find(QStringLiteral("welcomeButton")));
        // Nothing is expected to happen, so there is no condition to wait for. The pause gives a
        // tap that did get through time to change the route.
        QTest::qWait(100);
        QVERIFY(popup->property("opened").toBool());
        QCOMPARE(Router::instance()->currentRoute(), route);

        harness.click(cancel);
        // Closing is animated too, so the popup has to be gone before it can be opened again
        // below.
        TRY_VERIFY(!popup->property("visible").toBool());
        QVERIFY(!WelcomeController::isDemoMode());

        // Escape is the cancel button.
        harness.click(harness.find(QStringLiteral("demoModeButton")));
        TRY_VERIFY(popup->property("opened").toBool());
        QTest::keyClick(harness.window(), Qt::Key_Escape);
        TRY_VERIFY(!popup->property("visible").toBool());
        QVERIFY(!WelcomeController::isDemoMode());
    }

    // "OK" is tried last and on its own page, because the demo flag is static: once set, it would
    // make the checks after "CANCEL" and Escape fail in a later pass.
    QmlHarness harness(landscapeWindow);
    QVERIFY(harness.load(QStringLiteral("views/splash_screen/SplashScreen.qml")));
    harness.click(harness.find(QStringLiteral("demoModeButton")));
    QObject *popup = harness.findObject(QStringLiteral("demoModePopup"));
    TRY_VERIFY(popup->property("opened").toBool());
    harness.click(harness.find(QStringLiteral("demoModeOkButton")));
    // Checked without waiting: the flag must be set by the click itself, not when the popup has
    // closed.
    QVERIFY(WelcomeController::isDemoMode());
    QCOMPARE(GetIpAddressFromTextfeild::getEmail(), QStringLiteral("Your email"));
    // The log stands in for the change of page here, as the harness shows the start screen only.
    QVERIFY(_log->diagnostics.contains(QStringLiteral("Opening the home page")));
    TRY_VERIFY(!popup->property("visible").toBool());
}

// Enter is "OK" unless Tab took the focus to a button, which then shows the focus mark and takes
// Enter itself; each opening starts without a focused button.
void TestSignInPages::demoPopupKeys()
{
    QmlHarness harness(landscapeWindow);
    QVERIFY(harness.load(QStringLiteral("views/splash_screen/SplashScreen.qml")));
    QObject *popup = nullptr;
    // The popup is built when it is first asked for.
    const auto open = [&] {
        // Sets the outer "popup" as well, which is why the checks after each open() can use it.
        harness.click(harness.find(QStringLiteral("demoModeButton")));
        popup = harness.findObject(QStringLiteral("demoModePopup"));
        return popup && TestTimeouts::waitFor([&] { return popup->property("opened").toBool(); });
    };
    // Both buttons have a part named "focusMark", so the search starts at the button. The popup
    // must have been opened first, or there is no button to search in.
    const auto markShown = [&](const char *button) {
        return QmlHarness::findIn(harness.find(QString::fromLatin1(button)), QStringLiteral("focusMark"))->isVisible();
    };
    QVERIFY(open());
    QVERIFY(!markShown("demoModeOkButton") && !markShown("demoModeCancelButton"));
    // The first Tab goes to "OK" and the second to "CANCEL". The mark has to move along, so both
    // buttons are checked after the second.
    QTest::keyClick(harness.window(), Qt::Key_Tab);
    QVERIFY(markShown("demoModeOkButton"));
    QTest::keyClick(harness.window(), Qt::Key_Tab);
    QVERIFY(!markShown("demoModeOkButton") && markShown("demoModeCancelButton"));
    shoot(harness, QStringLiteral("demo-popup-cancel-focused"));
    // Return on the focused "CANCEL" must cancel. If the popup still took the key as "OK", demo
    // mode would be on below.
    QTest::keyClick(harness.window(), Qt::Key_Return);
    TRY_VERIFY(!popup->property("visible").toBool());
    QVERIFY(!WelcomeController::isDemoMode());

    QVERIFY(open());
    // The cancel button had the focus when the popup closed, so it is the one that could wrongly
    // keep it.
    QVERIFY(!markShown("demoModeCancelButton"));
    // Key_Enter is the key on the number pad and Key_Return, used above, the main one, so both are
    // covered.
    QTest::keyClick(harness.window(), Qt::Key_Enter);
    QVERIFY(WelcomeController::isDemoMode());
    TRY_VERIFY(!popup->property("visible").toBool());
}

void TestSignInPages::roomPageListsTheRooms_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("landscape") << landscapeWindow;
    QTest::newRow("portrait") << portraitWindow;
}

void TestSignInPages::roomPageListsTheRooms()
{
    QFETCH(QSize, window);
    // Must come before the load: the page takes the controller already in the registry, and that
    // one asks the fake cloud.
    SelectRoomController *controller = roomController(true);
    QmlHarness harness(window);
    QVERIFY2(harness.load(
                 QStringLiteral("views/select_room/SelectRoom.qml"), {{"fromLogin", true}, {"hideBackButton", true}}),
        qPrintable(harness.errors().join('\n')));
    // The list comes over a real socket on this machine, so the limit is generous; the wait ends
    // as soon as loading does.
    TRY_VERIFY_WITHIN(!controller->isRoomListLoading(), 20'000);
    harness.settle();

    QCOMPARE(textOf(harness.find(QStringLiteral("titleText"))), QStringLiteral("Select Your Room"));
    // Because of "hideBackButton" the button must not exist at all, which is more than being
    // hidden.
    QVERIFY(!harness.find(QStringLiteral("titleBackButton")));
    QQuickItem *row = harness.find(QStringLiteral("roomRow0"));
    QVERIFY(shown(row));
    // The same names occur in each row, so the texts are looked up below the row and not in the
    // whole page.
    QQuickItem *name = row->findChild<QQuickItem *>(QStringLiteral("roomName"));
    // Names from the cloud are plain text: the markup shows as typed.
    QCOMPARE(textOf(name), QStringLiteral("<b>North</b> High, Room 1"));
    QCOMPARE(name->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(textOf(row->findChild<QQuickItem *>(QStringLiteral("roomDeviceType"))), QStringLiteral("Audio, Camera"));
    QVERIFY(shown(harness.find(QStringLiteral("signOutButton"))));
    QVERIFY(!shown(harness.find(QStringLiteral("retryButton"))));
    QVERIFY(!shown(harness.find(QStringLiteral("selectRoomSpinner"))));
    shoot(harness, QStringLiteral("select-room"));

    // The help icon opens the page's help.
    harness.click(harness.find(QStringLiteral("titleHelpButton")));
    TRY_VERIFY(shown(harness.find(QStringLiteral("helpTitle"))));
    QCOMPARE(textOf(harness.find(QStringLiteral("helpTitle"))), QStringLiteral("Select Room"));
    shoot(harness, QStringLiteral("select-room-help"));
    QTest::keyClick(harness.window(), Qt::Key_Escape);
    TRY_VERIFY(!shown(harness.find(QStringLiteral("helpTitle"))));

    // A tap selects the row, blocks the page and probes the room's base station.
    harness.click(harness.find(QStringLiteral("roomRow1")));
    // Index 1 is the second row, "Room 2", which shows that the tapped row is selected and not
    // simply the first.
    QCOMPARE(RoomSelection::instance()->selectedIndex(), 1);
    QCOMPARE(
        harness.find(QStringLiteral("roomRow1"))->property("color").value<QColor>(), QColor::fromRgbF(1, 1, 1, 0.25));
    // With the content disabled, a second tap cannot start another connection while the first is
    // being tried.
    QVERIFY(!harness.find(QStringLiteral("selectRoomContent"))->isEnabled());
    QVERIFY(shown(harness.find(QStringLiteral("selectRoomSpinner"))));
    QVERIFY(!shown(harness.find(QStringLiteral("selectRoomButtons"))));
    // Waits for a real datagram at the station's address, the "Audio" device of the tapped room.
    QVERIFY(_station->waitForDatagrams(1));
    shoot(harness, QStringLiteral("select-room-connecting"));
}

void TestSignInPages::roomPageMessagesAndButtons_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("roomList");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("retry");
    QTest::newRow("no room") << 200 << QByteArray() << true
                             << "No room has been assigned to you. Please contact your IT admin" << true;
    // The body is the same as for "no room" and only the status differs, so the page must tell a
    // failure from an empty list by the status.
    QTest::newRow("room list failed") << 500 << QByteArray() << true
                                      << "Your rooms could not be loaded. Please try again!" << true;
    // Two rooms are ready in the cloud, yet none may be listed. The message stays empty, since the
    // text about the lost network is shown instead.
    QTest::newRow("offline") << 200 << rooms(2) << false << "" << true;
}

void TestSignInPages::roomPageMessagesAndButtons()
{
    QFETCH(int, status);
    QFETCH(QByteArray, roomList);
    QFETCH(bool, online);
    QFETCH(QString, message);
    QFETCH(bool, retry);
    FakeCloud::Answer answer = roomsAnswer(roomList);
    answer.status = status;
    // Replaces the three rooms from init() and has to happen before the page is loaded.
    _cloud->setAnswer(QStringLiteral("/WendroWebApi/api/getUserDeviceDetailsV2"), answer);
    setOnline(online);
    // A signed-in session whose profile is already there.
    UserProfileSingleton::instance()->setEmail(QStringLiteral("ana@school.example"));
    GetIpAddressFromTextfeild::setEmail(QStringLiteral("ana@school.example"));
    QmlHarness harness(portraitWindow);
    // The steps of openAsRoute() are written out here, because the controller has to be put after
    // the route is pushed and before the page is loaded.
    QSignalSpy pushes(Router::instance(), &Router::pushRequested);
    Router::instance()->push(QString::fromLatin1(SelectRoomController::pageFile));
    SelectRoomController *controller = roomController(true);
    QObject *page = harness.load(QStringLiteral("views/select_room/SelectRoom.qml"), {{"fromLogin", true}});
    QVERIFY(page);
    Router::instance()->attachPage(pushes.first().first().toInt(), page);
    TRY_VERIFY_WITHIN(!controller->isRoomListLoading(), 20'000);
    harness.settle();
    QQuickItem *text = harness.find(QStringLiteral("selectRoomMessage"));
    // A hidden message counts as an empty one, which is what the offline row expects.
    QCOMPARE(shown(text) ? textOf(text) : QString(), message);
    QCOMPARE(shown(harness.find(QStringLiteral("retryButton"))), retry);
    QVERIFY(shown(harness.find(QStringLiteral("signOutButton"))));
    // This page was loaded without "hideBackButton", so here the title does have the button.
    QVERIFY(shown(harness.find(QStringLiteral("titleBackButton"))));
    QCOMPARE(shown(harness.find(QStringLiteral("lossOfNetworkText"))), !online);
    QCOMPARE(shown(harness.find(QStringLiteral("noInternetConnectionStrip"))), !online);
    QVERIFY(!shown(harness.find(QStringLiteral("roomList"))));
    shoot(harness, QStringLiteral("select-room-message"));

    // Sign Out from the room page ends the session and returns to the start route.
    harness.click(harness.find(QStringLiteral("signOutButton")));
    // Waits, since signing out need not be finished when the click returns. Only the start route
    // may be left of the two.
    TRY_COMPARE(Router::instance()->routeNames(), QStringList{"/"});
    QVERIFY(UserProfileSingleton::instance()->email().isEmpty());
}

void TestSignInPages::myAccountShowsTheProfile_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("online");
    QTest::newRow("landscape") << landscapeWindow << false << true;
    QTest::newRow("portrait, offline") << portraitWindow << false << false;
    // Offline in demo mode shows only the demo strip, so this row checks that it takes the place
    // of the offline one.
    QTest::newRow("landscape, demo, offline") << landscapeWindow << true << false;
}

void TestSignInPages::myAccountShowsTheProfile()
{
    QFETCH(QSize, window);
    QFETCH(bool, demo);
    QFETCH(bool, online);
    UserProfileSingleton *profile = UserProfileSingleton::instance();
    if (demo) {
        profile->setAccountDetailsForDemo();
    } else {
        // Markup in the address checks that the page shows it as typed and does not render it.
        profile->setEmail(QStringLiteral("<i>ana</i>@school.example"));
        // Role 1 has to appear as "Organization Admin" below.
        profile->setAccountRole(1);
    }
    WelcomeController::setIsDemoMode(demo);
    setOnline(online);

    QmlHarness harness(window);
    QVERIFY2(
        harness.load(QStringLiteral("views/myaccount/MyaccountPage.qml")), qPrintable(harness.errors().join('\n')));
    QQuickItem *root = harness.rootItem();
    QCOMPARE(textOf(harness.find(QStringLiteral("titleText"))), QStringLiteral("My Account"));
    // The page holds a copy of each line per orientation under different names. Asking for the
    // visible one checks the choice of layout too.
    QQuickItem *account = visibleItem(root, window == landscapeWindow ? "accountLine" : "accountLinePortrait");
    QQuickItem *role = visibleItem(root, window == landscapeWindow ? "roleLine" : "roleLinePortrait");
    QVERIFY(account && role);
    QCOMPARE(textOf(account),
        demo ? QStringLiteral("Account: ") + UserProfileSingleton::demoEmail
             : QStringLiteral("Account: <i>ana</i>@school.example"));
    QCOMPARE(account->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(textOf(role), demo ? QStringLiteral("Role: Test_Teacher") : QStringLiteral("Role: Organization Admin"));
    QVERIFY(sceneRect(role).top() > sceneRect(account).bottom());
    QCOMPARE(shown(harness.find(QStringLiteral("exitDemoModeStrip"))), demo);
    QCOMPARE(shown(harness.find(QStringLiteral("noInternetConnectionStrip"))), !demo && !online);
    shoot(harness, QStringLiteral("my-account"));

    QQuickItem *button
        = visibleItem(root, window == landscapeWindow ? "userProfileButton" : "userProfileButtonPortrait");
    harness.click(button);
    // The whole list is compared, so a second launch by the same click would fail as well.
    QCOMPARE(_browser->launched, QList<QUrl>{QUrl(QString::fromUtf8(AppSettings::accountSiteUrl))});

    // An address the browser cannot open is recorded as an uncaught error; the page stays.
    _browser->launchable = false;
    harness.click(button);
    // Exactly one record: the first click, which worked, must not have added any.
    QCOMPARE(_crashes->records.size(), 1);
    QCOMPARE(_crashes->records.first().error,
        QStringLiteral("Could not launch ") + QString::fromUtf8(AppSettings::accountSiteUrl));
    QVERIFY(shown(account));
}

void TestSignInPages::signOutPageButtons_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("demo");
    QTest::newRow("landscape") << landscapeWindow << false;
    QTest::newRow("portrait, demo") << portraitWindow << true;
}

void TestSignInPages::signOutPageButtons()
{
    QFETCH(QSize, window);
    QFETCH(bool, demo);
    WelcomeController::setIsDemoMode(demo);
    // Offline in both rows, so signing out has to work without a connection, and the check for a
    // missing offline strip below means something.
    setOnline(false);
    // Gives the session something to lose: it must survive "Cancel" and be gone after signing out.
    PreferencesStore::instance()->setString(PreferenceKeys::token, QStringLiteral("tok-1"));
    // A page below the sign-out page makes the stack three deep, so that going back one page and
    // returning to the start can be told apart.
    Router::instance()->push(QStringLiteral("views/settings/SettingScreen.qml"));

    QmlHarness harness(window);
    QVERIFY2(
        openAsRoute(harness, QStringLiteral("views/sign_out/Signout.qml")), qPrintable(harness.errors().join('\n')));
    QCOMPARE(
        textOf(harness.find(QStringLiteral("signOutQuestion"))), QStringLiteral("Are you sure you want to sign out?"));
    const QRectF cancel = sceneRect(harness.find(QStringLiteral("cancelButton")));
    const QRectF signOut = sceneRect(harness.find(QStringLiteral("signOutButton")));
    // Lengths are given in hundredths of the window: 11 by 7.5 px in landscape and 7.5 by 11 px in
    // portrait.
    const qreal wu = window.width() / 100.0;
    const qreal hu = window.height() / 100.0;
    if (window == landscapeWindow) {
        QCOMPARE(cancel.top(), signOut.top());
        // Side by side in landscape: a gap of 10 x 11 = 110 px between buttons of 330 by 82.5 px.
        QCOMPARE(signOut.left() - cancel.right(), 10 * wu);
        QCOMPARE(cancel.size(), QSizeF(30 * wu, 11 * hu));
    } else {
        QCOMPARE(cancel.left(), signOut.left());
        // One above the other in portrait: a gap of 3 x 11 = 33 px between buttons of 300 by 77
        // px.
        QCOMPARE(signOut.top() - cancel.bottom(), 3 * hu);
        QCOMPARE(cancel.size(), QSizeF(40 * wu, 7 * hu));
    }
    // Only the demo strip: the page has no offline strip.
    QCOMPARE(shown(harness.find(QStringLiteral("exitDemoModeStrip"))), demo);
    QVERIFY(!shown(harness.find(QStringLiteral("noInternetConnectionStrip"))));
    shoot(harness, QStringLiteral("sign-out"));

    harness.click(harness.find(QStringLiteral("cancelButton")));
    // Three routes less the sign-out page. The harness holds the page itself, so its other button
    // can still be clicked below.
    QCOMPARE(Router::instance()->depth(), 2);
    // The value is compared as an optional, so a removed token would not pass for an empty one.
    QCOMPARE(PreferencesStore::instance()->getString(PreferenceKeys::token), std::optional<QString>("tok-1"));
    QCOMPARE(WelcomeController::isDemoMode(), demo);

    harness.click(harness.find(QStringLiteral("signOutButton")));
    TRY_COMPARE(Router::instance()->routeNames(), QStringList{"/"});
    QVERIFY(!PreferencesStore::instance()->contains(PreferenceKeys::token));
    QVERIFY(!WelcomeController::isDemoMode());
}

void TestSignInPages::aboutPageVersionAndLinks_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("productVersion");
    QTest::addColumn<QString>("versionLine");
    QTest::addColumn<qreal>("linksFromBottom");
    // The text before "+" is the version and the text after it goes into the brackets, so
    // "2.0.10+140" becomes "2.0.10 (140)".
    QTest::newRow("landscape") << landscapeWindow << false << "2.0.10+140"
                               << "Version 2.0.10 (140)" << 55.0;
    QTest::newRow("landscape, demo") << landscapeWindow << true << "2.0.10+140"
                                     << "Version 2.0.10 (140)" << 90.0;
    // Without "+" there is no build number and the brackets stay empty. The row below has no
    // version either, which leaves two spaces in the line.
    QTest::newRow("portrait, demo, no build number") << portraitWindow << true << "2.0.10"
                                                     << "Version 2.0.10 ()" << 100.0;
    QTest::newRow("no version") << landscapeWindow << false << ""
                                << "Version  ()" << 55.0;
    // An 800x600 screen: below 1000 px the window counts as a phone, whose demo strip (12 % of
    // the height) is higher than the phone's distance: the row stays above it.
    QTest::newRow("800x600 screen, demo") << QSize(790, 568) << true << "2.0.10+140"
                                          << "Version 2.0.10 (140)" << 12 * 568 / 100.0;
}

void TestSignInPages::aboutPageVersionAndLinks()
{
    QFETCH(QSize, window);
    QFETCH(bool, demo);
    QFETCH(QString, productVersion);
    QFETCH(QString, versionLine);
    QFETCH(qreal, linksFromBottom);
    // Set before the page is loaded, so that the page finds this row's version.
    QCoreApplication::setApplicationVersion(productVersion);
    WelcomeController::setIsDemoMode(demo);

    QmlHarness harness(window);
    QVERIFY2(
        harness.load(QStringLiteral("views/about_torvane/AboutTorvane.qml")), qPrintable(harness.errors().join('\n')));
    QQuickItem *version = harness.find(QStringLiteral("versionLine"));
    TRY_COMPARE(textOf(version), versionLine);
    QCOMPARE(textOf(harness.find(QStringLiteral("titleText"))), QStringLiteral("About"));
    QQuickItem *links = harness.find(QStringLiteral("aboutLinksRow"));
    // Measured from the lower edge of the window to that of the row: 55 in a window 750 px high
    // puts the row's end at 695. In the 790x568 row the value is 12 % of 568, which is 68.16 px.
    QCOMPARE(window.height() - sceneRect(links).bottom(), linksFromBottom);
    QCOMPARE(shown(harness.find(QStringLiteral("exitDemoModeStrip"))), demo);
    shoot(harness, QStringLiteral("about"));

    // Each of the sentences holds its link under the same name, so the link is looked up inside
    // the sentence.
    const auto linkOf = [&](const char *name) {
        return harness.find(QString::fromLatin1(name))->findChild<QQuickItem *>(QStringLiteral("aboutLink"));
    };
    harness.click(linkOf("productSentence"));
    harness.click(linkOf("termsOfUseLink"));
    harness.click(linkOf("privacyPolicyLink"));
    // Order and number both count: one launch per click. The extra brackets keep the commas in the
    // list from splitting the macro's arguments.
    QCOMPARE(_browser->launched,
        (QList<QUrl>{QUrl(QStringLiteral("https://www.veloran.example")),
            QUrl(QStringLiteral("https://www.veloran.example/terms")),
            QUrl(QStringLiteral("https://www.veloran.example/privacy"))}));
    QCOMPARE(textOf(linkOf("productSentence")), QStringLiteral("veloran.example"));
    // The legal notice is built with the same link part but has nothing to open, so its link must
    // not show.
    QVERIFY(!shown(linkOf("legalNotice")));

    // A long press on the version line shows who built the application.
    harness.longPress(version);
    QObject *credits = harness.findObject(QStringLiteral("creditPopup"));
    TRY_VERIFY(credits->property("opened").toBool());
    QCOMPARE(textOf(harness.find(QStringLiteral("creditHeading"))), QStringLiteral("Built by"));
    shoot(harness, QStringLiteral("about-credits"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.0.10+140"));
}

void TestSignInPages::connectByAddressForm_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("landscape") << landscapeWindow;
    QTest::newRow("portrait") << portraitWindow;
}

void TestSignInPages::connectByAddressForm()
{
    QFETCH(QSize, window);
    // Stored before the load, because the form fills in the last used name when it opens.
    PreferencesStore::instance()->setString(PreferenceKeys::name, QStringLiteral("Ms Löw"));
    QmlHarness harness(window);
    QVERIFY2(harness.load(QStringLiteral("views/welcome/WelcomeScreen.qml")), qPrintable(harness.errors().join('\n')));
    QQuickItem *name = harness.find(QStringLiteral("nameField"));
    QCOMPARE(textOf(name), QStringLiteral("Ms Löw"));
    QQuickItem *ip = harness.find(QStringLiteral("ipAddressField"));
    harness.click(ip);
    // The last number is above 255, so the address has the right shape and is still invalid.
    type(harness.window(), "192.168.1.300");
    harness.settle();
    // Looked up and not put: the page has made the controller by now, and the test wants that very
    // one.
    auto *form = ControllerRegistry::instance()->find<WelcomeController>();
    // The controller keeps an invalid address as typed, and only the permission to connect is
    // refused.
    QCOMPARE(form->ipAddress(), QStringLiteral("192.168.1.300"));
    QVERIFY(!form->shouldConnetToServer());
    QCOMPARE(textOf(harness.find(QStringLiteral("ipAddressFieldMessage"))),
        QStringLiteral("Please enter an Valid ip address"));
    // The empty text proves that the message line exists and that the wrong address is not
    // reported at the other field.
    QCOMPARE(textOf(harness.find(QStringLiteral("vistrelFieldMessage"))), QString());
    shoot(harness, QStringLiteral("connect-by-address"));

    // Two characters off "300" leave "3", and the "0" typed next makes the address end in 30,
    // which is valid.
    QTest::keyClick(harness.window(), Qt::Key_Backspace);
    QTest::keyClick(harness.window(), Qt::Key_Backspace);
    type(harness.window(), "0");
    harness.settle();
    QVERIFY(form->shouldConnetToServer());
    QCOMPARE(textOf(harness.find(QStringLiteral("ipAddressFieldMessage"))), QString());
}

void TestSignInPages::connectivityErrorRetry()
{
    setOnline(false);
    // One route serves all three loads below. The depth of 2 it gives is what a successful retry
    // brings down to 1.
    Router::instance()->push(QStringLiteral("views/welcome/ConnectivityError.qml"));
    for (const QSize &window : {landscapeWindow, portraitWindow}) {
        QmlHarness harness(window);
        QVERIFY2(harness.load(QStringLiteral("views/welcome/ConnectivityError.qml")),
            qPrintable(harness.errors().join('\n')));
        QCOMPARE(textOf(harness.find(QStringLiteral("connectionErrorTitle"))), QStringLiteral("Connection Error"));
        QCOMPARE(textOf(harness.find(QStringLiteral("connectionErrorText"))),
            QStringLiteral("Sorry! We can't seem to connect to that room.\nCheck your network settings or contact "
                           "your\nsystem administrator for help"));
        shoot(harness,
            window == landscapeWindow ? QStringLiteral("connectivity-error")
                                      : QStringLiteral("connectivity-error-portrait"));
        harness.click(harness.find(QStringLiteral("retryButton")));
        // Offline, a retry must leave the page where it is. The second pass starts from the same
        // depth, so it would also notice a page closed late by the first.
        QCOMPARE(Router::instance()->depth(), 2);
    }
    // The page is loaded anew with the connection back, and the same button now has to close it.
    setOnline(true);
    QmlHarness harness(landscapeWindow);
    QVERIFY(harness.load(QStringLiteral("views/welcome/ConnectivityError.qml")));
    harness.click(harness.find(QStringLiteral("retryButton")));
    QCOMPARE(Router::instance()->depth(), 1);
}

// The class with Q_OBJECT is defined in a .cpp file, so its generated code has to be included at
// the end, after the class is known.
QTEST_MAIN(TestSignInPages)
#include "tst_signin_pages.moc"
