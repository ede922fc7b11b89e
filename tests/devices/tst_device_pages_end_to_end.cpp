// The real Veloran on the test's X server against a fake base station on 127.0.0.235: the
// teacher opens the event buttons and the faceplate page from the home screen and taps them with
// the pointer. Where to tap is read from the same pages laid out in this process at the window's
// size, so the test follows the layout instead of fixed coordinates.

#include "../documents/DocumentTestSupport.h"
#include "PageItems.h"
#include "routes/ControllerRegistry.h"
#include "support/FakeBaseStationHttp.h"
#include "support/FakeBaseStationUdp.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/CorvelState.h"
#include "view_models/MicEventViewModel.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {
const QString host = QStringLiteral("127.0.0.235");
const QSize windowSize(1100, 750);
constexpr int startTimeoutMs = 60000;

const QByteArray events = R"({"events":[)"
                          R"({"id":5,"name":"*HDMI 1","trigger":"Diamond press short"},)"
                          R"({"id":8,"name":"*Strobe","trigger":"Circle press long"}]})";

QJsonObject entry(const QString &value)
{
    return {{QStringLiteral("type"), QStringLiteral("string")}, {QStringLiteral("value"), value}};
}

// What a teacher's earlier sign-in and room choice left in the preferences file of the program;
// without the sign-in, only the room's address.
void writePreferences(bool signedIn)
{
    const QString expiry = QDateTime::currentDateTime().addDays(30).toString(Qt::ISODate);
    QJsonObject preferences{{QStringLiteral("ipAddress"), entry(host)}};
    if (signedIn) {
        preferences.insert(QStringLiteral("token"), entry(QStringLiteral("e2e-token")));
        preferences.insert(QStringLiteral("userId"), entry(QStringLiteral("17")));
        preferences.insert(QStringLiteral("email"), entry(QStringLiteral("teacher@school.example")));
        preferences.insert(QStringLiteral("roomName"), entry(QStringLiteral("Room 204")));
        preferences.insert(QStringLiteral("audioDevice"), entry(QStringLiteral("Q-2K")));
        preferences.insert(QStringLiteral("tokenExpireTime"), entry(expiry));
    }
    // The program and this test share the application name, so the file is where both look.
    const QString path = PreferencesStore::defaultFilePath();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(preferences).toJson());
}

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000))
        return {};
    return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
}

QPointF centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

bool hasPayload(const FakeBaseStationUdp &udp, const QByteArray &payload)
{
    return udp.payloads().contains(payload);
}
} // namespace

class tst_DevicePagesEndToEnd : public QObject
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
    // Keeps a picture of the program's window when the run asks for them.
    void shoot(const QString &name);
    // A pointer tap at a point of the program's window.
    void tap(QPointF at);
    // Lays out a page here as the program shows it and returns the centre of one of its items.
    QPointF whereIs(const QString &page, const QString &objectName);

    std::unique_ptr<FakeBaseStationHttp> _http;
    std::unique_ptr<FakeBaseStationUdp> _udp;
    QProcess _veloran;
    QString _window;
};

void tst_DevicePagesEndToEnd::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("needs xdotool to tap the program's window");
    TestEnvironment::setUpApplication();
    // The pages laid out here see the network up, as the program does.
    TestEnvironment::installFakeConnectivity();
    DocumentTestSupport::resetSession(host, QStringLiteral("Q-2K"));
    SplashScreenController::setIsLogin(true);
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Room 204"));

    _http = std::make_unique<FakeBaseStationHttp>(host);
    QVERIFY(_http->isListening());
    _http->answer(QStringLiteral("/events"), FakeBaseStationHttp::json(events));
    _http->answer(QStringLiteral("/cfg/about.htm"), FakeBaseStationHttp::text("var FaceplateID = 3;"));
    _http->answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"paired"})"));
    _udp = std::make_unique<FakeBaseStationUdp>(QHostAddress(host));
    QVERIFY(_udp->isListening());
    _udp->script("#AUD1[];", {{"AUD1 0 57"}});
}

void tst_DevicePagesEndToEnd::cleanup()
{
    if (_veloran.state() != QProcess::NotRunning) {
        _veloran.terminate();
        if (!_veloran.waitForFinished(10000))
            _veloran.kill();
    }
}

void tst_DevicePagesEndToEnd::startVeloran(bool signedIn)
{
    writePreferences(signedIn);
    _veloran.setProcessChannelMode(QProcess::ForwardedChannels);
    _veloran.start(QStringLiteral(VELORAN_EXECUTABLE), {});
    QVERIFY(_veloran.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        !(_window = xdotool({"search", "--onlyvisible", "--name", "^Veloran$"}).section(u'\n', 0, 0)).isEmpty(),
        startTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(
        xdotool({"getwindowgeometry", _window}).contains(QStringLiteral("Geometry: 1100x750")), startTimeoutMs);
}

void tst_DevicePagesEndToEnd::shoot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
    if (!folder.isEmpty())
        QProcess::execute(QStringLiteral("import"),
            {QStringLiteral("-window"), _window, QDir(folder).filePath(QStringLiteral("e2e-%1.png").arg(name))});
}

void tst_DevicePagesEndToEnd::tap(QPointF at)
{
    xdotool({"windowraise", _window, "mousemove", "--window", _window, QString::number(qRound(at.x())),
        QString::number(qRound(at.y())), "click", "1"});
}

QPointF tst_DevicePagesEndToEnd::whereIs(const QString &page, const QString &objectName)
{
    QPointF centre;
    {
        QmlHarness harness(windowSize);
        if (!harness.load(page)) {
            qWarning() << harness.errors();
            return {};
        }
        QQuickItem *item = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                harness.settle();
                item = harness.find(objectName);
                return item && item->isVisible() && item->width() > 0;
            },
            10000);
        QTest::qWait(500);
        harness.settle();
        if (item)
            centre = centreOf(item);
    }
    // The page's controllers go with it, as with its route.
    ControllerRegistry::instance()->clearForTesting();
    return centre;
}

void tst_DevicePagesEndToEnd::eventButtonAndFaceplatePage()
{
    // The same pages here first, with the documents fetched like the program's (their windows
    // are gone before the program's shows, so no tap lands on them).
    const QPointF controls = whereIs(QStringLiteral("views/home/HomePage.qml"), QStringLiteral("controlsButton"));
    QVERIFY(!controls.isNull());
    const QPointF corvel = whereIs(QStringLiteral("views/home/HomePage.qml"), QStringLiteral("corvelButton"));
    // The page here shows the list the base station gave, read as the program's page reads it.
    const QFuture<bool> eventsRead = MicEventViewModel().fetchCorvelDeviceEvent();
    QTRY_VERIFY(eventsRead.isFinished());
    QVERIFY(eventsRead.result());
    const QPointF firstEvent
        = whereIs(QStringLiteral("views/controls/ControlPage.qml"), QStringLiteral("eventButton0"));
    QVERIFY(!firstEvent.isNull());
    const QPointF back = whereIs(QStringLiteral("views/controls/ControlPage.qml"), QStringLiteral("titleBackTapBox"));
    CorvelState::instance()->setFacePlateID(3);
    QPointF bluetoothBox;
    {
        QmlHarness harness(windowSize);
        harness.load(QStringLiteral("views/corvel_device/CorvelHorizontalDetailPage.qml"));
        harness.settle();
        QQuickItem *box
            = PageItems::child(harness.find(QStringLiteral("bluetoothSetupRow")), QStringLiteral("setupRowBox"));
        if (box)
            bluetoothBox = centreOf(box);
    }
    ControllerRegistry::instance()->clearForTesting();
    QVERIFY(!bluetoothBox.isNull());

    const int eventsBefore = _http->count(QStringLiteral("/events"));
    const int aboutBefore = _http->count(QStringLiteral("/cfg/about.htm"));
    _udp->clear();
    startVeloran(true);
    // The home screen reads the event list and the faceplate id of the base station (so may the
    // recovery, when the start finds the network up), and asks for the level once it is on screen.
    QTRY_VERIFY_WITH_TIMEOUT(hasPayload(*_udp, "#AUD1[];"), startTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(_http->count(QStringLiteral("/events")) > eventsBefore, startTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(_http->count(QStringLiteral("/cfg/about.htm")) > aboutBefore, startTimeoutMs);
    QTest::qWait(2000);

    // Controls: the page fetches the list again, and a tap fires the event by its id.
    const int fetched = _http->count(QStringLiteral("/events"));
    _udp->clear();
    tap(controls);
    QTRY_VERIFY_WITH_TIMEOUT(_http->count(QStringLiteral("/events")) > fetched, 10000);
    QTest::qWait(1500);
    shoot(QStringLiteral("controls"));
    tap(firstEvent);
    QTRY_VERIFY_WITH_TIMEOUT(hasPayload(*_udp, "#EVT5[];"), 5000);

    // Back home, then CORVEL: the classroom page of a Q-2K with the horizontal faceplate has the
    // Bluetooth row where that faceplate puts it, and a paired input is disconnected from there.
    tap(back);
    QTest::qWait(1500);
    tap(corvel);
    QTest::qWait(2000);
    shoot(QStringLiteral("classroom"));
    tap(bluetoothBox);
    QTRY_VERIFY_WITH_TIMEOUT(hasPayload(*_udp, "#OPT5[P2, B1]; "), 5000);
    QCOMPARE(_veloran.state(), QProcess::Running);
}

void tst_DevicePagesEndToEnd::demoModeSendsNothing()
{
    WelcomeController::setIsDemoMode(false);
    SplashScreenController::setIsLogin(false);
    const QPointF demoButton
        = whereIs(QStringLiteral("views/splash_screen/SplashScreen.qml"), QStringLiteral("demoModeButton"));
    QVERIFY(!demoButton.isNull());
    QPointF okButton;
    {
        QmlHarness harness(windowSize);
        harness.load(QStringLiteral("views/splash_screen/SplashScreen.qml"));
        harness.settle();
        harness.click(harness.find(QStringLiteral("demoModeButton")));
        QQuickItem *ok = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                ok = harness.find(QStringLiteral("demoModeOkButton"));
                return ok && ok->isVisible() && ok->width() > 0;
            },
            5000);
        QTest::qWait(500);
        if (ok)
            okButton = centreOf(ok);
    }
    ControllerRegistry::instance()->clearForTesting();
    QVERIFY(!okButton.isNull());
    WelcomeController::setIsDemoMode(true);
    const QPointF controls = whereIs(QStringLiteral("views/home/HomePage.qml"), QStringLiteral("controlsButton"));
    const QPointF firstEvent
        = whereIs(QStringLiteral("views/controls/ControlPage.qml"), QStringLiteral("eventButton0"));
    QVERIFY(!controls.isNull() && !firstEvent.isNull());

    // What demo mode sends is counted from the choice on.
    _http->clear();
    _udp->clear();
    _http->answerStartRecovery();
    startVeloran(false);
    QTest::qWait(2000);
    _http->forgetStartRecovery();
    tap(demoButton);
    QTest::qWait(1000);
    tap(okButton);
    QTest::qWait(2000);
    shoot(QStringLiteral("demo-home"));
    tap(controls);
    QTest::qWait(2000);
    shoot(QStringLiteral("demo-controls"));
    tap(firstEvent);
    QTest::qWait(1500);
    // Nothing reached the base station: no event, no query, no document.
    QCOMPARE(_udp->payloads(), QList<QByteArray>{});
    QCOMPARE(_http->requests().size(), 0);
    QCOMPARE(_veloran.state(), QProcess::Running);
}

QTEST_MAIN(tst_DevicePagesEndToEnd)
#include "tst_device_pages_end_to_end.moc"
