// The real Veloran on the test's X server against a fake base station on 127.0.0.235: the
// teacher opens the event buttons and the faceplate page from the home screen and taps them with
// the pointer. Where to tap is read from the same pages laid out in this process at the window's
// size, so the test follows the layout instead of fixed coordinates.

#include "../documents/DocumentTestSupport.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/PageLayout.h"
#include "support/ProgramRunner.h"
#include "support/SplashChoices.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/CorvelStore.h"
#include "view_models/MicEventViewModel.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {
const QString host = QStringLiteral("127.0.0.235");

const QByteArray events = R"({"events":[)"
                          R"({"id":5,"name":"*HDMI 1","trigger":"Diamond press short"},)"
                          R"({"id":8,"name":"*Strobe","trigger":"Circle press long"}]})";

const QString homePage = QStringLiteral("views/home/HomePage.qml");
const QString controlPage = QStringLiteral("views/controls/ControlPage.qml");

// What a teacher's earlier sign-in and room choice left in the preferences of the program;
// without the sign-in, only the room's address.
QJsonObject preferences(bool signedIn)
{
    if (!signedIn)
        return {{QStringLiteral("ipAddress"), host}};
    QJsonObject session = ProgramRunner::signedInSession(host, QStringLiteral("Q-2K"));
    session.insert(QStringLiteral("email"), QStringLiteral("teacher@school.example"));
    session.remove(QStringLiteral("name"));
    return session;
}

// Where an item of a page lies, and how the page looks, as laid out here.
struct Place
{
    QPointF at;
    QImage page;
};

Place placeOn(const QString &page, const QString &objectName)
{
    PageLayout layout(page);
    if (!layout.isLoaded())
        qWarning() << layout.errors();
    const QPointF at = layout.centreOf(objectName);
    return {at, layout.picture()};
}
} // namespace

class TestDevicePagesEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void eventButtonAndFaceplatePage();
    void demoModeSendsNothing();

private:
    // Starts the program and waits for its window at the size the pages were laid out for.
    void startVeloran(bool signedIn);

    std::unique_ptr<BaseStationFixture> _station;
    std::unique_ptr<ProgramRunner> _program;
    std::unique_ptr<WindowDriver> _window;
};

void TestDevicePagesEndToEnd::initTestCase()
{
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
    TestEnvironment::setUpApplication();
    // The pages laid out here see the network up, as the program does.
    TestEnvironment::installFakeConnectivity();
    DocumentTestSupport::resetSession(host, QStringLiteral("Q-2K"));
    SplashScreenController::setIsLogin(true);
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Room 204"));

    _station = std::make_unique<BaseStationFixture>(host);
    QVERIFY(_station->isListening());
    _station->http().answer(QStringLiteral("/events"), FakeBaseStationHttp::json(events));
    _station->http().answer(QStringLiteral("/cfg/about.htm"), FakeBaseStationHttp::text("var FaceplateID = 3;"));
    _station->http().answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"paired"})"));
    _station->udp().script("#AUD1[];", {{"AUD1 0 57"}});
}

void TestDevicePagesEndToEnd::cleanup()
{
    _window.reset();
    _program.reset();
}

void TestDevicePagesEndToEnd::startVeloran(bool signedIn)
{
    _program = std::make_unique<ProgramRunner>(preferences(signedIn));
    _window = std::make_unique<WindowDriver>(*_program, QStringLiteral("devices-e2e"));
    QVERIFY2(_window->waitForWindow(), _program->tail().constData());
}

void TestDevicePagesEndToEnd::eventButtonAndFaceplatePage()
{
    // The same pages here first, with the documents fetched like the program's (their windows
    // are gone before the program's shows, so no tap lands on them).
    QPointF controls, corvel;
    QImage home;
    {
        PageLayout layout(homePage);
        controls = layout.centreOf(QStringLiteral("controlsButton"));
        corvel = layout.centreOf(QStringLiteral("corvelButton"));
        home = layout.picture();
    }
    QVERIFY(controls.x() >= 0);
    // The page here shows the list the base station gave, read as the program's page reads it.
    const QFuture<bool> eventsRead = MicEventViewModel().fetchCorvelDeviceEvent();
    TRY_VERIFY(eventsRead.isFinished());
    QVERIFY(eventsRead.result());
    QPointF firstEvent, back;
    QRect firstEventArea;
    QImage controlsPage;
    {
        PageLayout layout(controlPage);
        firstEvent = layout.centreOf(QStringLiteral("eventButton0"));
        firstEventArea = layout.rectOf(QStringLiteral("eventButton0"));
        back = layout.centreOf(QStringLiteral("titleBackTapBox"));
        controlsPage = layout.picture();
    }
    QVERIFY(firstEvent.x() >= 0);
    CorvelStore::instance()->setFacePlateID(3);
    QPointF bluetoothBox;
    QImage classroom;
    {
        PageLayout layout(QStringLiteral("views/corvel_device/CorvelHorizontalDetailPage.qml"));
        bluetoothBox = layout.centreOf(QStringLiteral("setupRowBox"), QStringLiteral("bluetoothSetupRow"));
        classroom = layout.picture();
    }
    QVERIFY(bluetoothBox.x() >= 0);

    // The pages here fetched from the same station: their last fetches (a retry after a 404 comes
    // seconds later) have ended, so the requests and datagrams counted from here are the program's.
    QVERIFY(DocumentTestSupport::waitForDocumentRuns());
    const int eventsBefore = _station->http().count(QStringLiteral("/events"));
    const int aboutBefore = _station->http().count(QStringLiteral("/cfg/about.htm"));
    _station->udp().clear();
    startVeloran(true);
    if (QTest::currentTestFailed())
        return;
    // The home screen reads the event list and the faceplate id of the base station (so may the
    // recovery, when the start finds the network up), and asks for the level once it is on screen.
    QVERIFY(_station->udp().waitForPayload("#AUD1[];", ProgramRunner::startTimeoutMs));
    TRY_VERIFY_WITHIN(_station->http().count(QStringLiteral("/events")) > eventsBefore, ProgramRunner::startTimeoutMs);
    TRY_VERIFY_WITHIN(
        _station->http().count(QStringLiteral("/cfg/about.htm")) > aboutBefore, ProgramRunner::startTimeoutMs);

    // Controls: the page fetches the list again, and a tap fires the event by its id.
    const int fetched = _station->http().count(QStringLiteral("/events"));
    _station->udp().clear();
    QVERIFY(_window->tapUntilShows(controls, home, controlsPage, QStringLiteral("controls")));
    TRY_VERIFY_WITHIN(_station->http().count(QStringLiteral("/events")) > fetched, 10000);
    // The list is drawn: the first event's button shows where it lies here.
    QVERIFY(_window->waitUntilShows(controlsPage, home, QStringLiteral("controls"), firstEventArea));
    _window->tap(firstEvent);
    QVERIFY(_station->udp().waitForPayload("#EVT5[];"));

    // Back home, then CORVEL: the classroom page of a Q-2K with the horizontal faceplate has the
    // Bluetooth row where that faceplate puts it, and a paired input (the home page read its
    // state) is disconnected from there.
    QVERIFY(_window->tapUntilShows(back, controlsPage, home, QStringLiteral("home-again")));
    QVERIFY(_window->tapUntilShows(corvel, home, classroom, QStringLiteral("classroom")));
    TRY_VERIFY(_station->http().count(QStringLiteral("/bluetooth")) >= 1);
    QVERIFY(_window->waitUntilSteady(QStringLiteral("classroom")));
    _window->tap(bluetoothBox);
    QVERIFY(_station->udp().waitForPayload("#OPT5[P2, B1]; "));
    QVERIFY(_program->isRunning());
}

void TestDevicePagesEndToEnd::demoModeSendsNothing()
{
    WelcomeController::setIsDemoMode(false);
    const SplashChoices splash = SplashChoices::layOut();
    QVERIFY(splash.isComplete());
    WelcomeController::setIsDemoMode(true);
    const Place controls = placeOn(homePage, QStringLiteral("controlsButton"));
    const Place firstEvent = placeOn(controlPage, QStringLiteral("eventButton0"));
    QVERIFY(controls.at.x() >= 0 && firstEvent.at.x() >= 0);

    // What demo mode sends is counted from the choice on.
    _station->http().clear();
    _station->udp().clear();
    _station->http().answerStartRecovery();
    startVeloran(false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(_window->waitUntilShows(splash.page, splash.popup, QStringLiteral("demo-splash")));
    _station->http().forgetStartRecovery();
    QVERIFY(_window->tapUntilShows(splash.demoMode, splash.page, splash.popup, QStringLiteral("demo-popup")));
    QVERIFY(_window->tapUntilShows(splash.ok, splash.popup, controls.page, QStringLiteral("demo-home")));
    QVERIFY(_window->tapUntilShows(controls.at, controls.page, firstEvent.page, QStringLiteral("demo-controls")));
    _window->tap(firstEvent.at);
    // A while with nothing sent: the event, a poll or a document would have gone by now. Nothing
    // reached the base station: no event, no query, no document.
    QUIET_VERIFY(_station->udp().received().isEmpty() && _station->http().requests().isEmpty(), 1500);
    QCOMPARE(_station->udp().payloads(), QList<QByteArray>{});
    QCOMPARE(_station->http().requests().size(), 0);
    QVERIFY(_program->isRunning());
}

QTEST_MAIN(TestDevicePagesEndToEnd)
#include "tst_device_pages_end_to_end.moc"
