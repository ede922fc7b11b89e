// The two faceplate pages against a fake base station on 127.0.0.232, offscreen in landscape
// and portrait: the picture chosen by the faceplate id, the event labels, the setup rows and
// their taps.

#include "../documents/DocumentTestSupport.h"
#include "PageItems.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/TestTimings.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/CorvelStore.h"
#include "view_models/MicEventStore.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "views/welcome/WelcomeController.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Reply = FakeBaseStationHttp::Reply;

namespace {
const QString host = QStringLiteral("127.0.0.232");
const QString eventsPath = QStringLiteral("/events");
const QString classroomPage = QStringLiteral("views/corvel_device/CorvelHorizontalDetailPage.qml");
const QString campusPage = QStringLiteral("views/corvel_device/CorvelCampusHorizontalDetailPage.qml");

// Here the trigger decides, not the star: "Screen" has no star and still gets a label. The labels
// come as "Screen", "Lights", since Diamond goes before Circle whatever the order of the reply.
const QByteArray faceplateEvents = R"({"events":[
    {"id":1,"name":"*Lights","trigger":"Circle press short"},
    {"id":2,"name":"Screen","trigger":"Diamond press long"},
    {"id":3,"name":"Bell","trigger":"circle press short"}]})";

} // namespace

class TestCorvelDevicePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    void init();
    void cleanup();

    void campusPageWithoutFaceplate();
    void classroomDemo_data();
    void classroomDemo();
    void classroomVerticalLabelsInLandscape();
    void spinnerWhileTheEventsLoad();
    void faceplateArrivingLaterSwitchesThePictureAtOnce();
    void bluetoothRow();

private:
    // Replaced in each init(), so a request count in a test covers that test alone.
    std::unique_ptr<BaseStationFixture> _station;
};

void TestCorvelDevicePages::init()
{
    DocumentTestSupport::resetSession(host, QStringLiteral("Q-2K"));
    _station = std::make_unique<BaseStationFixture>(host);
    QVERIFY(_station->isListening());
    // This is the default answer. A test that needs a slow or failing reply registers another one
    // for the same path before it opens the page.
    _station->http().answer(eventsPath, FakeBaseStationHttp::json(faceplateEvents));
    // Set to 200 for the tests here; bluetoothRow() puts the default back before it taps
    // "Disconnect" online.
    TestTimings::set(&BaseStationTimings::bluetoothDisconnectDelayMs, 200);
}

void TestCorvelDevicePages::cleanup()
{
    // Document runs must end first, since the next two lines take away the state and the station
    // they may still be using.
    QVERIFY(DocumentTestSupport::waitForDocumentRuns());
    TestEnvironment::resetState();
    _station.reset();
}

void TestCorvelDevicePages::campusPageWithoutFaceplate()
{
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
    QmlHarness harness;
    QVERIFY2(harness.load(campusPage), qPrintable(harness.errors().join('\n')));
    QQuickItem *picture = harness.find(QStringLiteral("corvelPlainPicture"));
    QVERIFY(picture);
    // No faceplate id is set, so the page falls back to the horizontal picture with scale 4.6, not
    // the 3.9 that goes with faceplate 2.
    QCOMPARE(picture->property("source").toString(), QStringLiteral("assets/images/Corvel_Campus_Horizontal_new.png"));
    QCOMPARE(picture->property("assetScale").toReal(), 4.6);
    // The expected width is 3000 divided by the asset scale, about 652.2. The check is retried
    // because the image may get its size only after it has loaded.
    TRY_COMPARE(harness.find(QStringLiteral("corvelPlainImage"))->width(), 3000 / 4.6);
    // Without a known faceplate there is no place for the setup rows, so their area stays hidden.
    QVERIFY(!harness.find(QStringLiteral("corvelSetupArea"))->isVisible());
    QQuickItem *footer = harness.find(QStringLiteral("corvelFooter"));
    QVERIFY(footer->isVisible());
    QCOMPARE(footer->property("text").toString(),
        QStringLiteral("*For safety, Call and Alert buttons are available even when locked."));
    QCOMPARE(harness.find(QStringLiteral("titleText"))->property("text").toString(), QStringLiteral("CORVEL Campus"));
    // The campus page refreshes the event list too, without showing it.
    TRY_COMPARE(_station->http().count(eventsPath), 1);
    QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
}

void TestCorvelDevicePages::classroomDemo_data()
{
    // Only the window and the scale vary between the rows; the picture must be the same in both
    // orientations.
    QTest::addColumn<QSize>("window");
    QTest::addColumn<qreal>("scale");
    // Landscape with the horizontal faceplate: rule 1; portrait 800 wide in demo mode: 3.5.
    QTest::newRow("landscape") << QSize(1280, 800) << 3.3;
    // Demo mode is on in both rows, yet landscape gives 3.3: the rule for a horizontal faceplate
    // in landscape comes before the demo rule, which gives 3.5 in portrait.
    QTest::newRow("portrait") << QSize(800, 1200) << 3.5;
}

void TestCorvelDevicePages::classroomDemo()
{
    QFETCH(QSize, window);
    QFETCH(qreal, scale);
    WelcomeController::setIsDemoMode(true);
    // Faceplate 3 could show event labels, but demo mode outranks that, so the plain picture is
    // expected below and the labelled one must stay hidden.
    CorvelStore::instance()->setFacePlateID(3);

    QmlHarness harness(window);
    QVERIFY2(harness.load(classroomPage), qPrintable(harness.errors().join('\n')));
    QQuickItem *picture = harness.find(QStringLiteral("corvelPlainPicture"));
    QVERIFY(picture->isVisible());
    QCOMPARE(picture->property("source").toString(), QStringLiteral("assets/images/corvel_horizontal_detail.png"));
    QCOMPARE(picture->property("assetScale").toReal(), scale);
    QVERIFY(!harness.find(QStringLiteral("corvelLabelledPicture"))->isVisible());

    // Both setup rows: side by side in landscape, one above the other in portrait.
    QQuickItem *mic = harness.find(QStringLiteral("micSetupRow"));
    QQuickItem *bluetooth = harness.find(QStringLiteral("bluetoothSetupRow"));
    QVERIFY(mic->isVisible() && bluetooth->isVisible());
    // Scene coordinates are used because x and y are relative to an item's own parent, and the two
    // rows need not share one.
    const QPointF micAt = mic->mapToScene(QPointF(0, 0));
    const QPointF bluetoothAt = bluetooth->mapToScene(QPointF(0, 0));
    if (window.width() > window.height()) {
        QCOMPARE(micAt.y(), bluetoothAt.y());
        QVERIFY(micAt.x() < bluetoothAt.x());
    } else {
        QCOMPARE(micAt.x(), bluetoothAt.x());
        QVERIFY(micAt.y() < bluetoothAt.y());
        // In the column both rows also have the same width, so their edges line up on both sides.
        QCOMPARE(mic->width(), bluetooth->width());
    }
    // Below the picture, above the strip.
    QVERIFY(micAt.y() > picture->mapToScene(QPointF(0, 0)).y());
    // Comparing with a list of one also proves that no second text is visible in the row.
    QCOMPARE(PageItems::visibleTexts(bluetooth, QStringLiteral("setupRowBoxText")), QStringList{"Pair"});
    QVERIFY(harness.find(QStringLiteral("exitDemoModeStrip")));
    // The demo page must not ask the station for events, even though init() has an answer ready.
    QUIET_COMPARE(_station->http().count(eventsPath), 0, 100);
    QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
}

void TestCorvelDevicePages::classroomVerticalLabelsInLandscape()
{
    // Faceplate 7 is the vertical one. In landscape it puts the setup rows beside the picture,
    // where faceplate 3 would put them in a centred row.
    CorvelStore::instance()->setFacePlateID(7);
    QmlHarness harness(QSize(1280, 800));
    QVERIFY2(harness.load(classroomPage), qPrintable(harness.errors().join('\n')));
    QQuickItem *labelled = harness.find(QStringLiteral("corvelLabelledPicture"));
    // The labelled picture needs the events, so it appears only after the reply has come in and
    // the check has to wait.
    TRY_VERIFY(labelled->isVisible());
    TRY_VERIFY(harness.find(QStringLiteral("corvelZoomContainer")));

    // The setup column on the left half, the picture on the right half.
    QQuickItem *area = harness.find(QStringLiteral("corvelPictureArea"));
    // Half of the 1280 wide window: the picture area starts at 640 and is 640 wide, which leaves
    // the same width for the setup area.
    QCOMPARE(area->x(), 640.0);
    QCOMPARE(area->width(), 640.0);
    QQuickItem *setup = harness.find(QStringLiteral("corvelSetupArea"));
    QVERIFY(setup->isVisible());
    QCOMPARE(setup->width(), 640.0);
    QVERIFY(harness.find(QStringLiteral("micSetupRow"))->mapToScene(QPointF(0, 0)).x() < 640);

    // The Diamond and Circle events are pinned; a lower-case trigger is in neither group.
    TRY_COMPARE(
        PageItems::visibleTexts(labelled, QStringLiteral("corvelEventLabelText")), (QStringList{"Screen", "Lights"}));
    QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
}

void TestCorvelDevicePages::spinnerWhileTheEventsLoad()
{
    CorvelStore::instance()->setFacePlateID(3);
    Reply slow = FakeBaseStationHttp::json(faceplateEvents);
    slow.delayMs = 400;
    // Replaces the immediate answer from init(), so that the loading state lasts long enough to be
    // checked.
    _station->http().answer(eventsPath, slow);
    {
        // The first page lives in its own block and is destroyed before the registry is cleared
        // and the second page opens.
        QmlHarness harness;
        QVERIFY(harness.load(classroomPage));
        TRY_VERIFY(harness.find(QStringLiteral("corvelPictureSpinner"))->isVisible());
        // Loading wins over both pictures, so the plain one must not flash up before the labels
        // are ready.
        QVERIFY(!harness.find(QStringLiteral("corvelPlainPicture"))->isVisible());
        TRY_VERIFY(harness.find(QStringLiteral("corvelLabelledPicture"))->isVisible());
        QVERIFY(!harness.find(QStringLiteral("corvelPictureSpinner"))->isVisible());
    }

    // A failed fetch leaves the plain picture on the next opening.
    _station->http().answer(eventsPath, FakeBaseStationHttp::status(404));
    // Drops the controllers of the first opening, so the second one starts without the events
    // already fetched.
    ControllerRegistry::instance()->clearForTesting();
    QmlHarness again;
    QVERIFY(again.load(classroomPage));
    // The count goes on from the first opening. With one request there, the opening that meets the
    // 404 accounts for three more. The plain picture is checked after that, since the spinner has
    // priority while loading.
    TRY_COMPARE(_station->http().count(eventsPath), 4);
    TRY_VERIFY(again.find(QStringLiteral("corvelPlainPicture"))->isVisible());
}

void TestCorvelDevicePages::faceplateArrivingLaterSwitchesThePictureAtOnce()
{
    QmlHarness harness(QSize(1280, 800));
    QVERIFY(harness.load(classroomPage));
    TRY_VERIFY(harness.find(QStringLiteral("corvelPlainPicture"))->isVisible());
    // Waits for the device to be reported before the faceplate id is set, so the id is the change
    // that brings the labelled picture.
    TRY_VERIFY(MicEventStore::instance()->isCorvelDeviceAvailable());
    QVERIFY(!harness.find(QStringLiteral("corvelSetupArea"))->isVisible());

    CorvelStore::instance()->setFacePlateID(3);
    TRY_VERIFY(harness.find(QStringLiteral("corvelLabelledPicture"))->isVisible());
    // The setup rows are laid out again with the window's size.
    QVERIFY(!harness.find(QStringLiteral("corvelSetupArea"))->isVisible());
    // Twenty units are enough and the window stays in landscape: it is the change of size that
    // brings the setup rows, not a change of orientation.
    harness.resize(QSize(1300, 800));
    QVERIFY(harness.find(QStringLiteral("corvelSetupArea"))->isVisible());
}

void TestCorvelDevicePages::bluetoothRow()
{
    CorvelStore::instance()->setFacePlateID(3);
    MicEventStore::instance()->setBluetoothPairingState(QStringLiteral("pairing"));
    // Starts as true so that the test can tell an untouched flag (after the offline tap) from a
    // cleared one (after the online tap).
    PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, true);
    QmlHarness harness(QSize(1280, 800));
    QVERIFY(harness.load(classroomPage));
    QQuickItem *bluetooth = harness.find(QStringLiteral("bluetoothSetupRow"));
    TRY_VERIFY(bluetooth->isVisible());
    // Both helpers look the items up at each call, so they follow a row whose content changes with
    // the pairing state.
    auto boxText = [&] { return PageItems::visibleTexts(bluetooth, QStringLiteral("setupRowBoxText")); };
    auto tapBox = [&] { harness.click(PageItems::child(bluetooth, QStringLiteral("setupRowBox"))); };
    // The state "pairing" still shows "Pair"; the text changes only for "paired".
    QCOMPARE(boxText(), QStringList{"Pair"});

    // While pairing runs the box opens the pairing page, and "Register" the registration page;
    // neither sends anything.
    QSignalSpy pushes(Router::instance(), &Router::pushRequested);
    tapBox();
    harness.click(PageItems::child(harness.find(QStringLiteral("micSetupRow")), QStringLiteral("setupRowBox")));
    QCOMPARE(pushes.size(), 2);
    // The first index picks the signal, the second its argument; argument 1 is the page's URL.
    // Only the end of the path is compared, since what stands before it depends on where the QML
    // is loaded from.
    QVERIFY(pushes.at(0).at(1).toUrl().path().endsWith(QLatin1String("views/bluetooth/BluetoothPairing.qml")));
    QVERIFY(
        pushes.at(1).at(1).toUrl().path().endsWith(QLatin1String("views/register_microphone/RegisterMicrophone.qml")));
    QVERIFY(_station->udp().received().isEmpty());
    // Goes back to the root route, so that the pages pushed above play no part in the disconnect
    // steps.
    Router::instance()->offAllNamed(QStringLiteral("/"));

    // Paired: "Disconnect"; offline a tap sends nothing and the box keeps its text.
    MicEventStore::instance()->setBluetoothPairingState(QStringLiteral("paired"));
    QCOMPARE(boxText(), QStringList{"Disconnect"});
    // An empty list of connections means offline.
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    tapBox();
    QUIET_VERIFY(_station->udp().received().isEmpty(), 150);
    QCOMPARE(boxText(), QStringList{"Disconnect"});
    // The offline tap must leave the flag alone as well as the network.
    QCOMPARE(PreferencesStore::instance()->getBool(PreferenceKeys::isDialogShown), std::optional<bool>(true));

    // Online: the reset goes out once, however often the spinner is tapped, and the dialog flag
    // is cleared.
    TestTimings::set(&BaseStationTimings::bluetoothDisconnectDelayMs, BaseStationTimings{}.bluetoothDisconnectDelayMs);
    // Must come before the tap, because the same tap did nothing while the list of connections was
    // empty.
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{ConnectionKind::Ethernet});
    tapBox();
    // Waiting for the first datagram makes sure that the second tap falls after the reset has gone
    // out.
    QVERIFY(_station->udp().waitForDatagrams(1));
    tapBox();
    // A list of one shows that the second tap sent nothing. The space after the semicolon belongs
    // to the datagram and is compared too.
    QUIET_COMPARE(_station->udp().payloads(), QList<QByteArray>{"#OPT5[P2, B1]; "}, 150);
    QCOMPARE(PreferencesStore::instance()->getBool(PreferenceKeys::isDialogShown), std::optional<bool>(false));
    QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
}

QTEST_MAIN(TestCorvelDevicePages)
#include "tst_corvel_device_pages.moc"
