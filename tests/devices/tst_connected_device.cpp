// The connected-devices page and its controller against a fake base station on 127.0.0.233:
// the microphone rows, the speech-feature boxes and their queries, Locate, and the Bluetooth
// button.

#include "../documents/DocumentTestSupport.h"
#include "PageItems.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/TestTimings.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/MicEventStore.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "views/connected_device/ConnectedDeviceController.h"
#include "views/connected_device/ConnectedMicRow.h"
#include "views/home/HomescreenTimings.h"
#include "views/welcome/WelcomeController.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <memory>

namespace {
const QString host = QStringLiteral("127.0.0.233");
const QString page = QStringLiteral("views/connected_device/ConnectedDevicePage.qml");
// Serve both as the key a scripted reply hangs on and as the payload the tests expect, so the
// bytes must match what the controller sends exactly.
const QByteArray claruneQuery("#OPT1[P1];");
const QByteArray kestivaQuery("#OPT2[P1];");

// Sets only what is given: a null pointer leaves that member as Micinfo's constructor made it,
// which is how the cases without a type or a version are built.
Micinfo mic(std::optional<qint64> id, const char *type, const char *state, const char *fwversion = nullptr)
{
    Micinfo m;
    m.id = id;
    if (type)
        m.type = QString::fromLatin1(type);
    if (state)
        m.state = QString::fromLatin1(state);
    if (fwversion)
        m.fwversion = QString::fromLatin1(fwversion);
    return m;
}

// Searches inside one row because the rows share their object names. A missing item gives an empty
// string, so a comparison with real text fails instead of dereferencing null.
QString text(QQuickItem *row, const char *objectName)
{
    QQuickItem *item = PageItems::child(row, QString::fromLatin1(objectName));
    return item ? item->property("text").toString() : QString();
}
} // namespace

// Each test gets a station and session of its own from init(). A controller starts its queries as
// soon as it is put, so a test scripts the replies, the model and demo mode first and calls
// putController() or loads the page afterwards.
class TestConnectedDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void micRow_data();
    void micRow();
    void readyControllerAsksBothStates();
    void kestivaAndClaruneTaps();
    void modelWithoutOptionsAsksNothing();
    void nothingLandsAfterTheControllerIsGone();
    void pageRowsAndTaps_data();
    void pageRowsAndTaps();
    void emptyAndLoadingMicList();

private:
    ConnectedDeviceController *putController();

    // Lives for one test: built in init(), released in cleanup().
    std::unique_ptr<BaseStationFixture> _station;
};

void TestConnectedDevice::initTestCase()
{
    TestEnvironment::setUpApplication();
    // Starts from the default timings and shortens one of them. This is done once for all tests,
    // while the base station's timings are set again before each.
    HomescreenTimings timings;
    timings.levelQueryTimeoutMs = 300;
    HomescreenTimings::setForTesting(timings);
}

void TestConnectedDevice::init()
{
    // On this model a new controller queries both speech states; tests that need another model
    // replace it with setAudioDevice() before creating the controller.
    DocumentTestSupport::resetSession(host, QStringLiteral("RQ-2K"));
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Room 12"));
    _station = std::make_unique<BaseStationFixture>(host);
    // If the station cannot listen, Qt Test records the failure and does not run the test's body.
    QVERIFY(_station->isListening());
    // After the session's reset, which puts the base station's timings back.
    TestTimings::set(&BaseStationTimings::speechQueryTimeoutMs, 300);
    TestTimings::set(&BaseStationTimings::bluetoothDisconnectDelayMs, 200);
}

void TestConnectedDevice::cleanup()
{
    TestEnvironment::resetState();
    // Needed before the next init(): there the new station is constructed before the assignment
    // drops the old one, so a station left here could still hold the address.
    _station.reset();
}

// The registry keeps the controller and clearForTesting() destroys it, so the returned pointer is
// borrowed and must not be used after that call.
ConnectedDeviceController *TestConnectedDevice::putController()
{
    return ControllerRegistry::instance()->put<ConnectedDeviceController>();
}

void TestConnectedDevice::micRow_data()
{
    QTest::addColumn<Micinfo>("mic");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    // Kept apart from locatable because an active microphone cannot be located without an id.
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("locatable");

    const QString teacherIcon = QStringLiteral("assets/images/teacherMic_Icon.svg");
    const QString studentIcon = QStringLiteral("assets/images/studentMic_Icon.svg");
    // Without a firmware version the subtitle falls back to 1.25.
    QTest::newRow("teacher without version")
        << mic(4, "teacher", "active") << "Room 12" << teacherIcon << "Room 12 Teacher"
        << "US V1.25 | Mute when leaving room: Off" << true << true;
    // The type is matched whatever its case, the state is not: "TEACHER" still gets the teacher's
    // icon and title, but "Active" counts as inactive and so cannot be located.
    QTest::newRow("upper-case type, capital state")
        << mic(5, "TEACHER", "Active", "2.01") << "Room 12" << teacherIcon << "Room 12 Teacher"
        << "US V2.01 | Mute when leaving room: Off" << false << false;
    // An empty room name leaves the bare role, with no leading space.
    QTest::newRow("student, no room name") << mic(6, "student", "idle") << "" << studentIcon << "Student"
                                           << "US V1.25 | Mute when leaving room: Off" << false << false;
    // A missing type is shown as a student; the state still decides whether the row is active.
    QTest::newRow("no type") << mic(7, nullptr, "active") << "" << studentIcon << "Student"
                             << "US V1.25 | Mute when leaving room: Off" << true << true;
    // The id is what a Locate request carries (hid=4 in pageRowsAndTaps()), so without one the row
    // is active but not locatable.
    QTest::newRow("active without id") << mic(std::nullopt, "teacher", "active") << "" << teacherIcon << "Teacher"
                                       << "US V1.25 | Mute when leaving room: Off" << true << false;
}

void TestConnectedDevice::micRow()
{
    // The fetched variable hides the helper function mic() for the rest of this body.
    QFETCH(Micinfo, mic);
    QFETCH(QString, room);
    QFETCH(QString, icon);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(bool, active);
    QFETCH(bool, locatable);
    const ConnectedMicRow row = ConnectedMicRow::forMic(mic, room);
    QCOMPARE(row.icon, icon);
    QCOMPARE(row.title, title);
    QCOMPARE(row.subtitle, subtitle);
    QCOMPARE(row.active, active);
    QCOMPARE(row.isLocatable(), locatable);
}

void TestConnectedDevice::readyControllerAsksBothStates()
{
    // The two replies use their numbers differently: 2 turns Clarune on here, while further down 2
    // turns Kestiva off. Clarune goes off with 0 and Kestiva on with 1.
    _station->udp().script(claruneQuery, {{"OPT1 P1 2"}});
    _station->udp().script(kestivaQuery, {{"OPT2 P1 1"}});
    ConnectedDeviceController *controller = putController();
    // Both start off: no reply can have been handled yet, since the event loop has not run since
    // the controller was made.
    QVERIFY(!controller->isClaruneOn() && !controller->isKestivaOn());
    QVERIFY(_station->udp().waitForDatagrams(2));
    QCOMPARE(_station->udp().payloads(), (QList<QByteArray>{claruneQuery, kestivaQuery}));
    TRY_VERIFY(controller->isClaruneOn());
    TRY_VERIFY(controller->isKestivaOn());

    // Off again with the next answers.
    _station->udp().script(claruneQuery, {{"OPT1 P1 0"}});
    _station->udp().script(kestivaQuery, {{"OPT2 P1 2"}});
    // The first Clarune query has to be finished before the next is asked, so that the new replies
    // belong to the second round.
    TRY_VERIFY(controller->queries().claruneQueryReady());
    controller->getClarune();
    controller->getTeacherMicPriority();
    TRY_VERIFY(!controller->isClaruneOn());
    TRY_VERIFY(!controller->isKestivaOn());

    // In demo mode a new controller asks nothing.
    ControllerRegistry::instance()->clearForTesting();
    // Forgets the earlier queries, so that the check below sees only what the new controller
    // sends.
    _station->udp().clear();
    WelcomeController::setIsDemoMode(true);
    putController();
    QUIET_VERIFY(_station->udp().received().isEmpty(), 200);
}

void TestConnectedDevice::kestivaAndClaruneTaps()
{
    // Only Clarune is scripted; the Kestiva queries in this test get no reply.
    _station->udp().script(claruneQuery, {{"OPT1 P1 1", 150}});
    ConnectedDeviceController *controller = putController();
    QVERIFY(_station->udp().waitForDatagrams(2));
    TRY_VERIFY(controller->queries().claruneQueryReady());
    TRY_VERIFY(controller->isClaruneOn());
    // Drops the two opening queries, leaving only the taps' datagrams for the comparison below.
    _station->udp().clear();

    // Kestiva shows the new value at once, sends the toggle and asks again.
    controller->setKestiva(true);
    QVERIFY(controller->isKestivaOn());
    // Clarune waits for the answer.
    _station->udp().script(claruneQuery, {{"OPT1 P1 0", 150}});
    controller->setClarune(false);
    QVERIFY(controller->isClaruneOn());
    QVERIFY(_station->udp().waitForDatagrams(4));
    // Each tap sends its command first and then the query that reads the state back, so two taps
    // make four datagrams, in the order of the taps.
    QCOMPARE(_station->udp().payloads(),
        (QList<QByteArray>{"#OPT2[P1, B+];", kestivaQuery, "#OPT1[P1, I0];", claruneQuery}));
    TRY_VERIFY(!controller->isClaruneOn());
    // The Kestiva query went unanswered: the box keeps what the tap set.
    QUIET_VERIFY(controller->isKestivaOn(), BaseStationTimings::current().speechQueryTimeoutMs + 100);

    // Offline a Kestiva tap does nothing; a Clarune tap sends nothing either.
    _station->udp().clear();
    // An empty list of connections means offline.
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    controller->setKestiva(false);
    // Still on from the earlier tap: the connection is checked before the new value is shown.
    QVERIFY(controller->isKestivaOn());
    controller->setClarune(true);
    QUIET_VERIFY(_station->udp().received().isEmpty(), 200);
}

void TestConnectedDevice::modelWithoutOptionsAsksNothing()
{
    // Has to precede putController(), because the controller decides on its opening queries when
    // it is created.
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-ZORLA"));
    ConnectedDeviceController *controller = putController();
    QUIET_VERIFY(_station->udp().received().isEmpty(), 150);
    controller->setKestiva(true);
    QVERIFY(controller->isKestivaOn());
    QVERIFY(_station->udp().waitForDatagrams(1));
    // The toggle goes out even on this model, but no query follows it; the 150 ms leave time for a
    // stray one to show up.
    QUIET_COMPARE(_station->udp().payloads(), QList<QByteArray>{"#OPT2[P1, B+];"}, 150);
}

void TestConnectedDevice::nothingLandsAfterTheControllerIsGone()
{
    // The 200 ms delay keeps both replies outstanding while the controller is destroyed: the
    // station has the queries by then but has not answered.
    _station->udp().script(claruneQuery, {{"OPT1 P1 2", 200}});
    _station->udp().script(kestivaQuery, {{"OPT2 P1 1", 200}});
    // A QPointer turns null when its object is destroyed, which proves the controller is really
    // gone before the wait begins.
    QPointer<ConnectedDeviceController> controller = putController();
    QVERIFY(_station->udp().waitForDatagrams(2));
    ControllerRegistry::instance()->clearForTesting();
    QVERIFY(!controller);
    // The answers arrive at closed sockets; the time-outs never fire (they would say so).
    const QStringList printed = _station->log().printed;
    // Watches for 300 + 200 = 500 ms, which covers the replies due at 200 ms and the time-outs due
    // at 300 ms. Any new line in the log breaks the comparison with the copy taken before.
    QUIET_COMPARE(_station->log().printed, printed, BaseStationTimings::current().speechQueryTimeoutMs + 200);
}

// The same two lengths swapped, so the whole run is repeated with only the orientation changed.
void TestConnectedDevice::pageRowsAndTaps_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("landscape") << QSize(1280, 800);
    QTest::newRow("portrait") << QSize(800, 1280);
}

void TestConnectedDevice::pageRowsAndTaps()
{
    QFETCH(QSize, window);
    // The replies and the microphones are put in place before the page loads, because loading it
    // already sends requests.
    _station->http().answer(QStringLiteral("/wms/options"),
        FakeBaseStationHttp::json(R"({"options":{"fnd":{"parameters":{"enable":{"default":"on"}}}}})"));
    _station->http().answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"paired"})"));
    _station->http().answer(QStringLiteral("/kmicid.cgi"), FakeBaseStationHttp::status(200));
    MicEventStore::instance()->setMicInfoList({mic(4, "teacher", "active"), mic(9, "student", "idle", "3.1")});

    QmlHarness harness(window);
    QVERIFY2(harness.load(page), qPrintable(harness.errors().join('\n')));
    QCOMPARE(
        harness.find(QStringLiteral("titleText"))->property("text").toString(), QStringLiteral("Connected Devices"));
    QVERIFY(!harness.find(QStringLiteral("titleHelpIcon"))->isVisible());

    // The page loads the options, then the pairing state.
    TRY_COMPARE(_station->http().count(QStringLiteral("/bluetooth")), 1);
    QCOMPARE(_station->http().requests().first().key, QStringLiteral("/wms/options"));
    QQuickItem *fendra = harness.find(QStringLiteral("fendraRow"));
    // The tick comes from "default":"on" in the options reply, so it has to be waited for.
    TRY_VERIFY(PageItems::child(fendra, QStringLiteral("deviceRowTick"))->isVisible());

    QQuickItem *teacher = harness.find(QStringLiteral("micRow0"));
    QQuickItem *student = harness.find(QStringLiteral("micRow1"));
    QCOMPARE(text(teacher, "deviceRowTitle"), QStringLiteral("Room 12 Teacher"));
    QCOMPARE(text(student, "deviceRowSubtitle"), QStringLiteral("US V3.1 | Mute when leaving room: Off"));

    // Locate: only the active microphone's button sends.
    harness.click(PageItems::child(student, QStringLiteral("deviceRowButton")));
    harness.click(PageItems::child(teacher, QStringLiteral("deviceRowButton")));
    TRY_COMPARE(_station->http().count(QStringLiteral("/kmicid.cgi")), 1);
    // Id 4 is the teacher's. The idle student was clicked first, so a request from its button
    // would have come first, with hid=9.
    QCOMPARE(_station->http().requestsFor(QStringLiteral("/kmicid.cgi")).first().query, QStringLiteral("hid=4"));

    // The Bluetooth button reads the pairing state; its tap resets the input.
    QQuickItem *bluetooth = harness.find(QStringLiteral("bluetoothDeviceRow"));
    // Waits for the "paired" reply to reach the button, since the tap below is meant for its
    // Disconnect state.
    TRY_COMPARE(text(bluetooth, "deviceRowButtonText"), QStringLiteral("Disconnect"));
    _station->udp().clear();
    harness.click(PageItems::child(bluetooth, QStringLiteral("deviceRowButton")));
    QVERIFY(_station->udp().waitForDatagrams(1));
    // The trailing space is part of the datagram.
    QCOMPARE(_station->udp().payloads().first(), QByteArray("#OPT5[P2, B1]; "));

    // The Fendra box is read-only; the Kestiva box sends its toggle.
    _station->udp().clear();
    // Clicked before the Kestiva box on purpose: a datagram sent by this one would arrive first
    // and fail the comparison below.
    harness.click(PageItems::child(fendra, QStringLiteral("deviceRowCheckBox")));
    harness.click(PageItems::child(harness.find(QStringLiteral("kestivaRow")), QStringLiteral("deviceRowCheckBox")));
    QVERIFY(_station->udp().waitForDatagrams(1));
    QCOMPARE(_station->udp().payloads().first(), QByteArray("#OPT2[P1, B+];"));
    // The station has no reply scripted for Kestiva, so the tick shows the value the tap set
    // itself.
    QVERIFY(PageItems::child(harness.find(QStringLiteral("kestivaRow")), QStringLiteral("deviceRowTick"))->isVisible());
    // Checked again at the end, because the clicks can raise QML errors that loading did not.
    QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
}

void TestConnectedDevice::emptyAndLoadingMicList()
{
    // No HTTP replies are registered in this test, so the page is seen with its defaults: no
    // Fendra tick and a button that reads "Not Connected".
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("WV-OLP"));
    QmlHarness harness;
    QVERIFY(harness.load(page));
    QVERIFY(harness.find(QStringLiteral("noMicsText"))->isVisible());
    QCOMPARE(text(harness.find(QStringLiteral("bluetoothDeviceRow")), "deviceRowButtonText"),
        QStringLiteral("Not Connected"));
    QVERIFY(!PageItems::child(harness.find(QStringLiteral("fendraRow")), QStringLiteral("deviceRowTick"))->isVisible());
    // Loading wins over emptiness: the list is still empty, yet the spinner replaces the text.
    MicEventStore::instance()->setIsLoadingRefresh(true);
    QVERIFY(harness.find(QStringLiteral("micListSpinner"))->isVisible());
    QVERIFY(!harness.find(QStringLiteral("noMicsText"))->isVisible());
    MicEventStore::instance()->setIsLoadingRefresh(false);
    // One microphone is enough to remove the text and create the first row, numbered from 0.
    MicEventStore::instance()->setMicInfoList({mic(1, "teacher", "active")});
    QVERIFY(!harness.find(QStringLiteral("noMicsText"))->isVisible());
    QVERIFY(harness.find(QStringLiteral("micRow0")));
}

QTEST_MAIN(TestConnectedDevice)
#include "tst_connected_device.moc"
