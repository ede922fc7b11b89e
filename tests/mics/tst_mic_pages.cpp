// The microphone and Bluetooth pages offscreen, in landscape and portrait, against a fake base
// station on 127.0.0.212: what they show for each model and state, and what their controls
// send. With VELORAN_TEST_SHOTS naming a folder, each test also saves what the window showed.

#include "../documents/DocumentTestSupport.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/TestTimings.h"
#include "support/UdpQueries.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SizeConfig.h"
#include "view_models/MicEventStore.h"
#include "views/TeachersMic/TeachersMicTimings.h"
#include "views/TeachersMic/TeachersmicController.h"
#include "views/bluetooth/BluetoothTimings.h"
#include "views/welcome/WelcomeController.h"
#include "widgets/mic_widgets/MicrophoneDisplay.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStyleHints>
#include <QTest>

using HttpReply = FakeBaseStationHttp::Reply;

namespace {
// One loopback address joins the two ends: the fixture listens on it, and init() gives the same
// address to the session, so the pages talk to the fake station.
const QString host = QStringLiteral("127.0.0.212");
// The two sizes are each other turned round. The tests tell the orientation by comparing width
// with height, not by a flag.
const QSize landscapeWindow(1280, 800);
const QSize portraitWindow(800, 1280);

// Two microphones of each type, the active one first, so row 0 on either page can be located and
// row 1 cannot. Ids 6 and 8 carry no fwversion; for id 6 the teacher page is expected to show
// V1.25 instead.
const QByteArray micDocument = R"({"micinfo":[
    {"id":5,"type":"teacher","state":"active","fwversion":"2.10"},
    {"id":6,"type":"teacher","state":"idle"},
    {"id":7,"type":"student","state":"active","fwversion":"1.40"},
    {"id":8,"type":"student","state":"inactive"}]})";
const QByteArray optionsDocument = R"({"options":{"fnd":{"parameters":{"enable":{"default":"on"}}}}})";
// The "up" button has a short and a long event but no medium one, which teacherButtonPicture()
// uses to check that no empty row appears. The long name under "circle" is there to strain the
// label width. Two names start with "*" because the alert label keeps it and the pinned labels
// drop it.
const QByteArray buttonDocument = R"({"mictypes":[{"buttons":[
    {"type":"alert","events":[{"modifier":"long","name":"*Lockdown"}]},
    {"type":"up","events":[{"modifier":"short","name":"Volume up"},{"modifier":"long","name":"*All call"}]},
    {"type":"down","events":[{"modifier":"short","name":"Volume down"}]},
    {"type":"circle","events":[{"modifier":"short","name":"Lights"},{"modifier":"medium","name":"Projector Screen Down and Room Lights Dimmed"}]},
    {"type":"diamond","events":[{"modifier":"short","name":"Camera"}]}]}]})";

// Depth-first search through the visual children, starting with the item itself; the first match
// in child order wins. It is needed where an object name repeats, as micRowTitle does in each
// microphone row: find the row first, then search below it. A null item gives null, so a missing
// row carries through to the final check.
QQuickItem *findIn(QQuickItem *item, const QString &objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findIn(child, objectName))
            return found;
    }
    return nullptr;
}

// A missing item gives a text that no page shows, so a failed comparison says what went wrong
// instead of crashing. An item without a "text" property gives an empty string.
QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

// Shown: visible itself and in all its parents.
bool shown(QQuickItem *item)
{
    // Qt Quick's isVisible() already takes the parents into account. The size test also rejects
    // items that are visible but laid out to nothing. Opacity and position in the window are not
    // looked at. Null counts as not shown, so a check with "!shown" passes for a hidden item and
    // for one that does not exist.
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}

} // namespace

// Qt Test runs initTestCase() once, then init(), the test and cleanup() for each test and each of
// its data rows. One fake station serves the whole run, while the window is made afresh by open().
// Within a test the order matters: model, demo mode, stored preferences and scripted answers come
// first, then open(), because the page starts its queries when it loads. What the station has
// recorded is then compared with what the clicks should have sent.
class TestMicPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void teacherPageShowsMicrophonesAndOptions_data();
    void teacherPageShowsMicrophonesAndOptions();
    void teacherPageWithoutMicrophones();
    void teacherOptionTapsSend();
    void teacherLocateOnlyForActiveRows();
    void teacherButtonPicture_data();
    void teacherButtonPicture();
    void teacherPhoneZoomsOnDoubleTap();
    void teacherPictureOnlyModel_data();
    void teacherPictureOnlyModel();
    void teacherDemoMode();
    void refreshPillWhileRefreshing();

    void studentPage_data();
    void studentPage();
    void studentPictureOnlyAndDemo();

    void registerPage_data();
    void registerPage();

    void bluetoothPage_data();
    void bluetoothPage();
    void bluetoothZorlaShowsOnlyThePicture();
    void bluetoothSuccessDialog();

private:
    void serveDocuments();
    // The pointer is borrowed: it stays good until the next open() or cleanup().
    QmlHarness *open(const QString &page, const QSize &window);

    // Declared before the harness, so it is destroyed after it and a page still open at the end
    // does not outlive its station.
    std::unique_ptr<BaseStationFixture> _station;
    std::unique_ptr<QmlHarness> _harness;
};

// A failed check here makes Qt Test skip all the tests, so they do not each fail for want of a
// station.
void TestMicPages::initTestCase()
{
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
    _station = std::make_unique<BaseStationFixture>(host);
    QVERIFY(_station->isListening());
    // Most teacher page tests leave the option queries unanswered, so the timeout is cut to 300 ms
    // to keep the wait for them short.
    TestTimings::set(&TeachersMicTimings::optionQueryTimeoutMs, 300);
    // With a poll every 50 ms and 2000 ms before giving up there is room for about 40 polls, far
    // more than the two that bluetoothSuccessDialog() needs.
    BluetoothTimings timings;
    timings.pairDelayMs = 50;
    timings.pollIntervalMs = 50;
    timings.giveUpMs = 2000;
    timings.dialogOkDelayMs = 20;
    BluetoothTimings::setForTesting(timings);
}

// Sets the state that each test starts from: model RQ-2K, a named room and a station with nothing
// recorded. A test for another model changes it afterwards, before it opens the page.
void TestMicPages::init()
{
    DocumentTestSupport::resetSession(host, QStringLiteral("RQ-2K"));
    MicrophoneDisplay::resetForTesting();
    GetIpAddressFromTextfeild::setRoomName(QStringLiteral("Room 12"));
    // The station is shared, and several tests compare the complete list of datagrams or expect no
    // requests at all, so anything recorded by the previous test must go. This comes before the
    // scripting below so that the new scripts stand.
    _station->clear();
    // The option queries go unanswered unless a test scripts them.
    _station->udp().script("#OPT1[P1];", {});
    _station->udp().script("#OPT2[P1];", {});
    // Payloads without a script of their own get no reply either; they are still recorded.
    _station->udp().scriptDefault({});
}

void TestMicPages::cleanup()
{
    // The window goes first, so that no page is left using the controllers when the registry is
    // cleared.
    _harness.reset();
    ControllerRegistry::instance()->clearForTesting();
    // The device state's document runs outlive the pages that started them.
    QVERIFY(DocumentTestSupport::waitForDocumentRuns());
}

// Answers the three documents a microphone page asks for. A test that wants a different answer for
// one of them sets it after this call, as teacherButtonPicture() does with its slow button
// document.
void TestMicPages::serveDocuments()
{
    _station->http().answer(QStringLiteral("/wms/mics"), FakeBaseStationHttp::json(micDocument));
    _station->http().answer(QStringLiteral("/wms/options"), FakeBaseStationHttp::json(optionsDocument));
    _station->http().answer(QStringLiteral("/wms/mics/buttons"), FakeBaseStationHttp::json(buttonDocument));
}

QmlHarness *TestMicPages::open(const QString &page, const QSize &window)
{
    // Without this reset the assignment below would build the new window while the old page was
    // still alive, and two pages would share the controllers and the station.
    _harness.reset();
    _harness = std::make_unique<QmlHarness>(window);
    // On failure the harness is kept and only the return value is null. That is why callers print
    // _harness->errors() and not harness->errors() in their failure message.
    if (!_harness->load(page))
        return nullptr;
    return _harness.get();
}

void TestMicPages::teacherPageShowsMicrophonesAndOptions_data()
{
    // The row names also end up in the names of the saved pictures, through currentDataTag().
    QTest::addColumn<QSize>("window");
    QTest::newRow("landscape") << landscapeWindow;
    QTest::newRow("portrait") << portraitWindow;
}

void TestMicPages::teacherPageShowsMicrophonesAndOptions()
{
    QFETCH(QSize, window);
    serveDocuments();
    // Replaces the silence set up in init(). The "1" ends up as the ticked clarune box and the "0"
    // as the unticked kestiva box; teacherOptionTapsSend() shows the same pairing from the sending
    // side.
    _station->udp().script("#OPT1[P1];", {{"#OPT1 P1 1"}});
    _station->udp().script("#OPT2[P1];", {{"#OPT2 P1 0"}});
    QmlHarness *harness = open(QStringLiteral("views/TeachersMic/TeacherMic.qml"), window);
    QVERIFY2(harness, qPrintable(_harness->errors().join('\n')));

    // Row 1 is the last one expected, so once it is shown row 0 can be read without another wait.
    TRY_VERIFY(shown(harness->find(QStringLiteral("micRow1"))));
    QQuickItem *active = harness->find(QStringLiteral("micRow0"));
    QCOMPARE(textOf(findIn(active, QStringLiteral("micRowTitle"))), QStringLiteral("Room 12 Teacher"));
    QCOMPARE(textOf(findIn(active, QStringLiteral("micRowSubtitle"))),
        QStringLiteral("US V2.10 | Mute when leaving room: Off"));
    QCOMPARE(textOf(findIn(harness->find(QStringLiteral("micRow1")), QStringLiteral("micRowSubtitle"))),
        QStringLiteral("US V1.25 | Mute when leaving room: Off"));
    // The document lists four microphones, but the two students have no row on this page.
    QVERIFY(!harness->find(QStringLiteral("micRow2")));

    TRY_VERIFY(shown(harness->find(QStringLiteral("fendraRow"))));
    QVERIFY(shown(harness->find(QStringLiteral("kestivaRow"))));
    QVERIFY(shown(harness->find(QStringLiteral("claruneRow"))));
    // The tick depends on a UDP reply, so it is waited for.
    TRY_VERIFY(harness->find(QStringLiteral("claruneRowCheckBox"))->property("value").toBool());
    QVERIFY(harness->find(QStringLiteral("fendraRowCheckBox"))->property("value").toBool());
    QVERIFY(!harness->find(QStringLiteral("kestivaRowCheckBox"))->property("value").toBool());
    // The complete list is compared, so a repeated query, an extra one or a changed order fails
    // too.
    QCOMPARE(_station->udp().payloads(), (QList<QByteArray>{"#OPT1[P1];", "#OPT2[P1];"}));

    const bool landscape = window.width() > window.height();
    QQuickItem *panel = harness->find(QStringLiteral("teacherMicOptionsPanel"));
    if (landscape) {
        // For 1280 x 800 the panel is 560 high and 1280 / 2 - 70 = 570 wide.
        QCOMPARE(panel->height(), 0.7 * window.height());
        QCOMPARE(panel->width(), window.width() / 2.0 - 70);
    } else {
        // For 800 x 1280 the panel is about 365.7 high and the gap above it 64. Without
        // microphones the same window gives about 196.9 and 0, see
        // teacherPageWithoutMicrophones().
        QCOMPARE(panel->height(), window.height() / 3.5);
        QCOMPARE(harness->find(QStringLiteral("teacherMicTopGap"))->height(), 0.05 * window.height());
    }
    TRY_VERIFY(shown(harness->find(QStringLiteral("teacherMicLabelledPicture"))));
    QVERIFY(!harness->find(QStringLiteral("noInternetConnectionStrip")));
    QVERIFY(harness->errors().isEmpty());
    harness->saveShot(QStringLiteral("teacher-") + QTest::currentDataTag(), 600);
}

// Without microphones the portrait panel is smaller and nothing stands between it and the
// title bar; without an options document only the priority row is left.
void TestMicPages::teacherPageWithoutMicrophones()
{
    // Both answers are valid JSON: the first has an empty list, the second lacks the "options"
    // key. The page therefore meets missing content, not a failed request.
    _station->http().answer(QStringLiteral("/wms/mics"), FakeBaseStationHttp::json(R"({"micinfo":[]})"));
    _station->http().answer(QStringLiteral("/wms/options"), FakeBaseStationHttp::json(R"({"other":{}})"));
    QmlHarness *harness = open(QStringLiteral("views/TeachersMic/TeacherMic.qml"), portraitWindow);
    QVERIFY(harness);
    TRY_VERIFY(shown(harness->find(QStringLiteral("kestivaRow"))));
    // An answer without "options" is asked for three times in all. Waiting for the third request
    // lets the checks below see the page after its repeats.
    TRY_COMPARE(_station->http().count(QStringLiteral("/wms/options")), 3);
    QCOMPARE(harness->find(QStringLiteral("teacherMicOptionsPanel"))->height(), portraitWindow.height() / 6.5);
    QCOMPARE(harness->find(QStringLiteral("teacherMicTopGap"))->height(), 0.0);
    // Passes whether the row was not made or is merely hidden. The next two checks are stricter:
    // those rows must exist and be invisible.
    QVERIFY(!shown(harness->find(QStringLiteral("micRow0"))));
    QVERIFY(!harness->find(QStringLiteral("fendraRow"))->isVisible());
    QVERIFY(!harness->find(QStringLiteral("claruneRow"))->isVisible());
    // No button document: the static picture with its text.
    TRY_VERIFY(shown(harness->find(QStringLiteral("teacherMicStaticPicture"))));
    QCOMPARE(textOf(harness->find(QStringLiteral("teacherMicExplanation"))),
        QStringLiteral("Your system may be programmed differently. \nCheck with your system administrator for "
                       "details. \nAlert buttons require Torvane Dravik."));
    harness->saveShot(QStringLiteral("teacher-no-mics-portrait"), 600);
}

// The station answers no option query here, so what the boxes show after a tap comes from the tap
// alone.
void TestMicPages::teacherOptionTapsSend()
{
    serveDocuments();
    QmlHarness *harness = open(QStringLiteral("views/TeachersMic/TeacherMic.qml"), landscapeWindow);
    QVERIFY(harness);
    TRY_VERIFY(shown(harness->find(QStringLiteral("claruneRow"))));
    QVERIFY(_station->udp().waitForDatagrams(2));
    // The opening queries have timed out.
    const auto *controller = ControllerRegistry::instance()->find<TeachersmicController>();
    QVERIFY(controller);
    // The opening queries must be over before the record is cleared and the boxes are tapped, or
    // their handling would run into that of the taps.
    QVERIFY(UdpQueries::waitForNoQueries(*controller));
    // From here the record holds only what the taps send.
    _station->udp().clear();

    harness->click(harness->find(QStringLiteral("kestivaRowCheckBox")));
    // Read straight after the click, without waiting: the box changes at once and not on a reply.
    QVERIFY(harness->find(QStringLiteral("kestivaRowCheckBox"))->property("value").toBool());
    harness->click(harness->find(QStringLiteral("claruneRowCheckBox")));
    // Display-only.
    harness->click(harness->find(QStringLiteral("fendraRowCheckBox")));
    QVERIFY(_station->udp().waitForDatagrams(4));
    // Each of the two working boxes sends its new value and then asks for it again, which makes
    // four datagrams in tap order. The extra 50 ms give a datagram from the display-only box time
    // to turn up.
    QUIET_COMPARE(_station->udp().payloads(),
        (QList<QByteArray>{"#OPT2[P1, B+];", "#OPT2[P1];", "#OPT1[P1, I1];", "#OPT1[P1];"}), 50);
}

void TestMicPages::teacherLocateOnlyForActiveRows()
{
    serveDocuments();
    _station->http().answer(QStringLiteral("/kmicid.cgi"), FakeBaseStationHttp::status(200));
    QmlHarness *harness = open(QStringLiteral("views/TeachersMic/TeacherMic.qml"), landscapeWindow);
    QVERIFY(harness);
    TRY_VERIFY(shown(harness->find(QStringLiteral("micRow1"))));
    // The idle row is clicked first on purpose. If it did send a request, that one would be the
    // first recorded and its query would not be the expected hid=5.
    harness->click(findIn(harness->find(QStringLiteral("micRow1")), QStringLiteral("micRowLocate")));
    harness->click(findIn(harness->find(QStringLiteral("micRow0")), QStringLiteral("micRowLocate")));
    TRY_COMPARE(_station->http().count(QStringLiteral("/kmicid.cgi")), 1);
    QCOMPARE(_station->http().requestsFor(QStringLiteral("/kmicid.cgi")).first().query, QStringLiteral("hid=5"));
    // The count has to stay at 1 for another 100 ms, so a late second request is caught as well.
    QUIET_COMPARE(_station->http().count(QStringLiteral("/kmicid.cgi")), 1, 100);
}

void TestMicPages::teacherButtonPicture_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<qreal>("zoom");
    // The zoom values must be doubles, because Qt Test checks the type of each value against its
    // column and qreal is double here.
    QTest::newRow("landscape") << QSize(1600, 950) << 0.12;
    QTest::newRow("small landscape") << QSize(1100, 750) << 0.13;
    QTest::newRow("portrait") << portraitWindow << 0.28;
}

// The cached button document first, then the live one, each with its labels.
void TestMicPages::teacherButtonPicture()
{
    QFETCH(QSize, window);
    // Stored before the page opens, so that it has something to show while the live document is on
    // its way.
    PreferencesStore::instance()->setString(PreferenceKeys::cachedMicEvent,
        R"({"mictypes":[{"buttons":[{"type":"up","events":[{"modifier":"short","name":"Cached"}]}]}]})");
    serveDocuments();
    HttpReply slow = FakeBaseStationHttp::json(buttonDocument);
    // The 400 ms leave time to see the cached label before the live document replaces it. With an
    // instant answer the first comparison could miss it.
    slow.delayMs = 400;
    _station->http().answer(QStringLiteral("/wms/mics/buttons"), slow);
    QmlHarness *harness = open(QStringLiteral("views/TeachersMic/TeacherMic.qml"), window);
    QVERIFY(harness);

    TRY_VERIFY(shown(harness->find(QStringLiteral("labelledPictureView"))));
    // The cached document holds just the "up" button, so it is pinnedLabel0 here; in the live
    // document it follows "alert" and is pinnedLabel1. The second child of a label row is its
    // text, and value(1) gives null instead of reading past the end if there is no such child.
    TRY_COMPARE(textOf(findIn(harness->find(QStringLiteral("pinnedLabel0")), QStringLiteral("labelRow_short"))
                           ->childItems()
                           .value(1)),
        QStringLiteral("Cached"));
    // The cached document has no alert button, so this label appearing means that the live
    // document has taken over.
    TRY_VERIFY(shown(harness->find(QStringLiteral("alertLabelText"))));
    QCOMPARE(textOf(harness->find(QStringLiteral("alertLabelText"))), QStringLiteral("*Lockdown"));
    // This text is in neither document; the picture brings it itself.
    QCOMPARE(textOf(harness->find(QStringLiteral("muteLabelText"))), QStringLiteral("Mute/Unmute"));
    QQuickItem *up = harness->find(QStringLiteral("pinnedLabel1"));
    QVERIFY(findIn(up, QStringLiteral("labelRow_short")) && findIn(up, QStringLiteral("labelRow_long")));
    // A press length without an event gets no row, not an empty one.
    QVERIFY(!findIn(up, QStringLiteral("labelRow_medium")));
    // Event names lose their first "*".
    QCOMPARE(textOf(findIn(up, QStringLiteral("labelRow_long"))->childItems().value(1)), QStringLiteral("All call"));
    QFETCH(qreal, zoom);
    QCOMPARE(harness->find(QStringLiteral("labelledPictureView"))->property("zoom").toReal(), zoom);
    QVERIFY(harness->find(QStringLiteral("labelledPictureFixed")));
    // The beep legend stays within its divider line, however narrow the picture's side is.
    const QQuickItem *divider = harness->find(QStringLiteral("beepLegendLine"));
    const QQuickItem *legend = harness->find(QStringLiteral("beepLegend"));
    // The two items are compared in scene coordinates, since positions relative to their own
    // parents could not be set against each other.
    const QRectF dividerArea = divider->mapRectToScene(QRectF(0, 0, divider->width(), divider->height()));
    const QRectF legendArea = legend->mapRectToScene(QRectF(0, 0, legend->width(), legend->height()));
    QVERIFY2(legendArea.left() >= dividerArea.left() && legendArea.right() <= dividerArea.right(),
        qPrintable(QStringLiteral("legend %1 to %2, divider %3 to %4")
                       .arg(legendArea.left())
                       .arg(legendArea.right())
                       .arg(dividerArea.left())
                       .arg(dividerArea.right())));
    // A long event name stays in the window (in portrait the picture is larger than its view
    // and is dragged).
    const bool landscape = harness->window()->width() > harness->window()->height();
    // Runs until a number has no label, so it does not depend on how many buttons the document
    // lists. In portrait the condition is false from the start.
    for (int i = 0; landscape && harness->find(QStringLiteral("pinnedLabel%1").arg(i)); ++i) {
        QQuickItem *pinned = harness->find(QStringLiteral("pinnedLabel%1").arg(i));
        // The area of the children is used because they can reach beyond the label item's own
        // width, and it is their edge that would be cut off.
        const QRectF area = pinned->mapRectToScene(pinned->childrenRect());
        QVERIFY2(area.right() <= harness->window()->width(), qPrintable(QString::number(area.right())));
    }
    QVERIFY(harness->errors().isEmpty());
    harness->saveShot(QStringLiteral("teacher-buttons-") + QTest::currentDataTag(), 600);
}

// Covers the phone layout, where the picture zooms on a double tap. The presses are timed by hand
// because a slow tap must work as well as a quick one.
void TestMicPages::teacherPhoneZoomsOnDoubleTap()
{
    serveDocuments();
    QmlHarness *harness = open(QStringLiteral("views/TeachersMic/TeacherMic.qml"), QSize(900, 560));
    QVERIFY(harness);
    // The rest makes sense only in the phone layout. If 900 x 560 stopped counting as a phone,
    // this would say so before a missing zoomable picture did.
    QVERIFY(SizeConfig::isPhone());
    TRY_VERIFY(shown(harness->find(QStringLiteral("labelledPictureZoomable"))));
    QQuickItem *viewer = harness->find(QStringLiteral("labelledPictureZoomable"));
    QQuickItem *content = harness->find(QStringLiteral("labelledPictureZoomContent"));
    QVERIFY(content);
    // The picture is large: let it load first, as a user would see it before tapping.
    TRY_VERIFY_WITHIN(harness->find(QStringLiteral("labelledPictureView"))->property("isLoaded").toBool(), 20000);
    harness->settle();
    // Pointer positions reach the window in whole device pixels: allow a pixel either way.
    const auto near = [](QPointF actual, QPointF expected, qreal tolerance = 1.0) {
        // The tolerance applies to x and y separately, not to the distance.
        return qAbs(actual.x() - expected.x()) <= tolerance && qAbs(actual.y() - expected.y()) <= tolerance;
    };
    // A double tap as a person makes it: each press held as long as the hand holds it.
    const auto doubleTap = [&](QPointF at, int firstHoldMs, int secondHoldMs) {
        const QPoint point = viewer->mapToScene(at).toPoint();
        // Separate presses and releases are sent in place of QTest::mouseDClick(), which gives no
        // control over how long each press is held.
        for (const int holdMs : {firstHoldMs, secondHoldMs}) {
            QTest::mousePress(harness->window(), Qt::LeftButton, {}, point);
            // qWait() keeps the event loop running, so a press-and-hold timer can fire while the
            // button is down.
            QTest::qWait(holdMs);
            // Timers that came due during a wait a loaded machine ended late run before the release.
            QCoreApplication::processEvents();
            QTest::mouseRelease(harness->window(), Qt::LeftButton, {}, point);
        }
        harness->settle();
    };
    // The second press held past the platform's press-and-hold time.
    doubleTap(QPointF(100, 50), 60, 1500);
    TRY_VERIFY(near(content->mapToItem(viewer, QPointF(0, 0)), QPointF(-100, -50)));
    // The picture doubles in size around the tapped point: a point p lands on 2p - (100, 50). The
    // origin therefore moves to (-100, -50), while (100, 50) stays where it is.
    QVERIFY(near(content->mapToItem(viewer, QPointF(100, 50)), QPointF(100, 50)));
    harness->saveShot(QStringLiteral("teacher-phone-zoomed"), 600);
    // Zoomed, a drag with the mouse pans the picture.
    harness->drag(viewer, QPointF(300, 200), QPointF(340, 230));
    TRY_VERIFY(near(content->mapToItem(viewer, QPointF(100, 50)), QPointF(140, 80), 3));
    // A new double tap, not the third click of the first.
    QUIET_VERIFY(near(content->mapToItem(viewer, QPointF(100, 50)), QPointF(140, 80), 3),
        QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    // The first press held, the second quick.
    doubleTap(QPointF(200, 100), 900, 60);
    // Back to the whole picture: the identity again.
    TRY_VERIFY(near(content->mapToItem(viewer, QPointF(200, 100)), QPointF(200, 100), 0.01));
}

void TestMicPages::teacherPictureOnlyModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QSize>("window");
    // A plain string literal fits the QString column because Qt Test turns it into a QString when
    // it is added.
    QTest::newRow("RQ-ZORLA landscape") << "RQ-ZORLA" << landscapeWindow;
    QTest::newRow("wv-olp portrait") << "wv-olp" << portraitWindow;
}

// For these models the page is one picture. The other parts are not made at all, unlike in demo
// mode, where the options panel exists but is hidden.
void TestMicPages::teacherPictureOnlyModel()
{
    QFETCH(QString, model);
    QFETCH(QSize, window);
    // Replaces the RQ-2K from init() and must come before open(), so that the page is built for
    // this model.
    GetIpAddressFromTextfeild::setAudioDevice(model);
    QmlHarness *harness = open(QStringLiteral("views/TeachersMic/TeacherMic.qml"), window);
    QVERIFY(harness);
    TRY_VERIFY(shown(harness->find(QStringLiteral("teacherMicGraphic"))));
    const bool landscape = window.width() > window.height();
    // 0.8 * 800 = 640 in landscape and 0.4 * 1280 = 512 in portrait.
    QCOMPARE(harness->find(QStringLiteral("teacherMicGraphic"))->height(), (landscape ? 0.8 : 0.4) * window.height());
    QVERIFY(!harness->find(QStringLiteral("teacherMicOptionsPanel")));
    QVERIFY(!harness->find(QStringLiteral("teacherMicPictureArea")));
    // Nothing is sent in the 200 ms after loading either: the option queries belong to the full
    // page.
    QUIET_VERIFY(_station->udp().received().isEmpty(), 200);
    harness->saveShot(QStringLiteral("teacher-picture-only-") + QTest::currentDataTag(), 600);
}

void TestMicPages::teacherDemoMode()
{
    WelcomeController::setIsDemoMode(true);
    // A usable button document is in the cache, and demo mode must still show the static picture
    // instead of the labelled one.
    PreferencesStore::instance()->setString(PreferenceKeys::cachedMicEvent, QString::fromUtf8(buttonDocument));
    for (const QSize &window : {landscapeWindow, portraitWindow}) {
        QmlHarness *harness = open(QStringLiteral("views/TeachersMic/TeacherMic.qml"), window);
        QVERIFY(harness);
        TRY_VERIFY(shown(harness->find(QStringLiteral("teacherMicStaticPicture"))));
        QVERIFY(!harness->find(QStringLiteral("teacherMicOptionsPanel"))->isVisible());
        QVERIFY(shown(harness->find(QStringLiteral("exitDemoModeStrip"))));
        QVERIFY(!harness->find(QStringLiteral("refreshPill"))->isVisible());
        // 0.5 * 800 = 400 in landscape and 0.33 * 1280 = 422.4 in portrait.
        QCOMPARE(harness->find(QStringLiteral("teacherMicStaticImage"))->height(),
            (window.width() > window.height() ? 0.5 : 0.33) * window.height());
        harness->saveShot(QStringLiteral("teacher-demo-%1x%2").arg(window.width()).arg(window.height()), 600);
    }
    // Checked after the loop, so it covers both windows: demo mode contacts the station neither by
    // UDP nor, below, by HTTP.
    QUIET_VERIFY(_station->udp().received().isEmpty(), 200);
    QVERIFY(_station->http().requests().isEmpty());
}

void TestMicPages::refreshPillWhileRefreshing()
{
    HttpReply slow = FakeBaseStationHttp::json(micDocument);
    // Keeps the fetch under way for 300 ms, long enough for the first wait below to catch the
    // pill.
    slow.delayMs = 300;
    _station->http().answer(QStringLiteral("/wms/mics"), slow);
    // Set before the page opens, so the fetch starts with microphone information already marked as
    // available.
    MicEventStore::instance()->setMicInfoAvailable(true);
    QmlHarness *harness = open(QStringLiteral("views/TeachersMic/TeacherMic.qml"), landscapeWindow);
    QVERIFY(harness);
    // The two waits belong together in this order: the second alone would also pass if the pill
    // had not appeared at all.
    TRY_VERIFY(harness->find(QStringLiteral("refreshPill"))->isVisible());
    TRY_VERIFY(!harness->find(QStringLiteral("refreshPill"))->isVisible());
}

void TestMicPages::studentPage_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("landscape") << landscapeWindow;
    QTest::newRow("portrait") << portraitWindow;
}

void TestMicPages::studentPage()
{
    QFETCH(QSize, window);
    // Without a room name the title is just "Student", with no leading space; the teacher page
    // test covers the title with a room.
    GetIpAddressFromTextfeild::setRoomName(QString());
    serveDocuments();
    _station->http().answer(QStringLiteral("/kmicid.cgi"), FakeBaseStationHttp::status(204));
    QmlHarness *harness = open(QStringLiteral("views/student_mic/StudentMic.qml"), window);
    QVERIFY2(harness, qPrintable(_harness->errors().join('\n')));
    TRY_VERIFY(shown(harness->find(QStringLiteral("micRow1"))));
    QQuickItem *active = harness->find(QStringLiteral("micRow0"));
    QCOMPARE(textOf(findIn(active, QStringLiteral("micRowTitle"))), QStringLiteral("Student"));
    QCOMPARE(textOf(findIn(active, QStringLiteral("micRowSubtitle"))),
        QStringLiteral("US V1.40 | Mute when leaving room: Off"));
    QVERIFY(shown(harness->find(QStringLiteral("studentMicPicture"))));
    if (window.height() > window.width())
        QCOMPARE(harness->find(QStringLiteral("studentMicList"))->height(), window.height() / 3.5);

    // As on the teacher page, the row that must not send is clicked first; a request from it would
    // carry hid=8 and fail the query check.
    harness->click(findIn(harness->find(QStringLiteral("micRow1")), QStringLiteral("micRowLocate")));
    harness->click(findIn(active, QStringLiteral("micRowLocate")));
    TRY_COMPARE(_station->http().count(QStringLiteral("/kmicid.cgi")), 1);
    QCOMPARE(_station->http().requestsFor(QStringLiteral("/kmicid.cgi")).first().query, QStringLiteral("hid=7"));
    // The page fetched the list once, and the locate clicks did not make it fetch again.
    QCOMPARE(_station->http().count(QStringLiteral("/wms/mics")), 1);
    QVERIFY(harness->errors().isEmpty());
    harness->saveShot(QStringLiteral("student-") + QTest::currentDataTag(), 600);
}

// Two parts: first a picture-only model in both windows, then demo mode on a model that has the
// full page. The last check on HTTP requests covers all three pages opened here.
void TestMicPages::studentPictureOnlyAndDemo()
{
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("wv-olp"));
    for (const QSize &window : {landscapeWindow, portraitWindow}) {
        QmlHarness *harness = open(QStringLiteral("views/student_mic/StudentMic.qml"), window);
        QVERIFY(harness);
        TRY_VERIFY(shown(harness->find(QStringLiteral("studentMicGraphic"))));
        QVERIFY(!harness->find(QStringLiteral("studentMicInformation")));
    }

    // Back to a model with a microphone list, so that the list missing below is due to demo mode
    // and not to the model.
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
    WelcomeController::setIsDemoMode(true);
    QmlHarness *harness = open(QStringLiteral("views/student_mic/StudentMic.qml"), landscapeWindow);
    QVERIFY(harness);
    // Student microphones known from before (another page's fetch) are not listed in demo mode.
    Micinfo known;
    known.id = 7;
    known.type = QStringLiteral("student");
    known.state = QStringLiteral("active");
    // The list is set only after the store reports its local load as done, so that the two do not
    // overlap.
    TRY_VERIFY(MicEventStore::instance()->hasLocalMicInfoLoaded());
    QUIET_VERIFY(!shown(harness->find(QStringLiteral("micRow0"))), 50);
    // Holding the same microphone twice is enough: the test needs a list that is not empty, not
    // distinct entries.
    MicEventStore::instance()->setStudentMicList({known, known});
    harness->settle();
    QVERIFY(!shown(harness->find(QStringLiteral("micRow0"))));
    QVERIFY(shown(harness->find(QStringLiteral("studentMicPicture"))));
    QVERIFY(shown(harness->find(QStringLiteral("exitDemoModeStrip"))));
    harness->saveShot(QStringLiteral("student-demo"), 600);
    QVERIFY(_station->http().requests().isEmpty());
}

void TestMicPages::registerPage_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QString>("stepText");
    QTest::addColumn<bool>("icon");
    // Distance in pixels from the lower edge of the bottom note to the lower edge of the window.
    QTest::addColumn<qreal>("noteInset");

    const QString corvel = QStringLiteral("Press the Mic button on the CORVEL, or press the Register button below.");
    const QString other = QStringLiteral("Press the register button below to engage the Base Station.");
    QTest::newRow("rq-2k landscape") << "rq-2k" << landscapeWindow << false << corvel << true << 50.0;
    QTest::newRow("RQ-ZORLA portrait") << "RQ-ZORLA" << portraitWindow << false << other << false << 50.0;
    // One pixel wider than landscapeWindow, and the note is expected 65 pixels up instead of 50.
    QTest::newRow("WV-OLP demo 1281 x 800") << "WV-OLP" << QSize(1281, 800) << true << other << false << 65.0;
}

void TestMicPages::registerPage()
{
    QFETCH(QString, model);
    QFETCH(QSize, window);
    QFETCH(bool, demo);
    QFETCH(QString, stepText);
    QFETCH(bool, icon);
    QFETCH(qreal, noteInset);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    WelcomeController::setIsDemoMode(demo);
    QmlHarness *harness = open(QStringLiteral("views/register_microphone/RegisterMicrophone.qml"), window);
    QVERIFY2(harness, qPrintable(_harness->errors().join('\n')));
    QCOMPARE(textOf(harness->find(QStringLiteral("stepText3"))), stepText);
    QQuickItem *button = harness->find(QStringLiteral("registerButton"));
    QVERIFY(shown(button));
    QCOMPARE(button->property("showRegisterIcon").toBool(), icon);
    QQuickItem *note = harness->find(QStringLiteral("registerBottomNote"));
    // For the 800 pixel high demo window the note must end at 735, which leaves 65.
    QCOMPARE(window.height() - (note->y() + note->height()), noteInset);
    QCOMPARE(textOf(note), QStringLiteral("For mics from 2022 or earlier see Help for details."));

    // Three quick clicks must give three datagrams: the button neither merges them nor locks after
    // the first.
    harness->click(button);
    harness->click(button);
    harness->click(button);
    if (demo) {
        QVERIFY(shown(harness->find(QStringLiteral("exitDemoModeStrip"))));
        QUIET_VERIFY(_station->udp().received().isEmpty(), 100);
    } else {
        QVERIFY(_station->udp().waitForDatagrams(3));
        // The round brackets pick the QList constructor that repeats one value three times.
        QCOMPARE(_station->udp().payloads(), (QList<QByteArray>(3, "#OPT4[P1,B+];")));
    }
    QVERIFY(harness->errors().isEmpty());
    harness->saveShot(QStringLiteral("register-") + QTest::currentDataTag(), 600);

    // Offline: nothing, and the offline strip unless in demo mode.
    _station->udp().clear();
    // An empty list of connection kinds means offline.
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    harness->settle();
    // The record was cleared above, so anything found at the end can only come from this click.
    harness->click(button);
    QVERIFY(
        shown(harness->find(demo ? QStringLiteral("exitDemoModeStrip") : QStringLiteral("noInternetConnectionStrip"))));
    QUIET_VERIFY(_station->udp().received().isEmpty(), 100);
}

void TestMicPages::bluetoothPage_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QByteArray>("pair");

    // The blank after the semicolon is part of the payload; the comparison is byte for byte.
    QTest::newRow("q-2k landscape") << "q-2k" << landscapeWindow << QByteArray("#OPT5[P1,B+]; ");
    QTest::newRow("RQ-410 portrait") << "RQ-410" << portraitWindow << QByteArray("#GPO1[\"CLOSE\",D63];");
}

void TestMicPages::bluetoothPage()
{
    QFETCH(QString, model);
    QFETCH(QSize, window);
    QFETCH(QByteArray, pair);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    // The answer stays at "pairing", so the success dialog does not open in the middle of the
    // checks.
    _station->http().answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"pairing"})"));
    QmlHarness *harness = open(QStringLiteral("views/bluetooth/BluetoothPairing.qml"), window);
    QVERIFY2(harness, qPrintable(_harness->errors().join('\n')));
    QCOMPARE(textOf(harness->find(QStringLiteral("bluetoothHeading"))),
        QStringLiteral("Stream music and audio to your Torvane system! \n"));
    for (const char *name : {"stepText1", "stepText2", "stepText3", "stepText4", "pairButton", "resetButton",
             "pairNameChip", "mixerIcon", "bluetoothBottomNote"})
        QVERIFY2(shown(harness->find(QString::fromLatin1(name))), name);
    QVERIFY(!harness->find(QStringLiteral("zorlaBluetoothDevice"))->isVisible());
    QQuickItem *note = harness->find(QStringLiteral("bluetoothBottomNote"));
    QCOMPARE(window.height() - (note->y() + note->height()), window.width() > window.height() ? 28.0 : 60.0);

    QQuickItem *pairButton = harness->find(QStringLiteral("pairButton"));
    // Told from the payload, so the rows need no further column for it.
    const bool corvel = pair.startsWith("#OPT5");
    QCOMPARE(pairButton->property("hasWideBorder").toBool(), corvel);
    // The chip looks like a control but must send nothing: the record below may hold the pair
    // command alone.
    harness->click(harness->find(QStringLiteral("pairNameChip")));
    harness->click(pairButton);
    QVERIFY(_station->udp().waitForDatagrams(1));
    QCOMPARE(_station->udp().payloads(), QList<QByteArray>{pair});
    if (corvel) {
        // While pairing runs the button fades and loses its wide border, and the page polls the
        // station over HTTP.
        TRY_VERIFY(pairButton->opacity() < 0.8);
        QVERIFY(!pairButton->property("hasWideBorder").toBool());
        TRY_VERIFY(_station->http().count(QStringLiteral("/bluetooth")) >= 1);
    } else {
        // This model sends its command and is done. The 200 ms are well beyond the 50 ms pairing
        // delay and poll interval set in initTestCase(), so polling or fading would have shown by
        // then.
        QUIET_COMPARE(pairButton->opacity(), 1.0, 200);
        QVERIFY(_station->http().requests().isEmpty());
    }
    harness->saveShot(QStringLiteral("bluetooth-") + QTest::currentDataTag(), 600);
    // Step 4 opens nothing while the mixer is not built.
    harness->click(harness->find(QStringLiteral("mixerIcon")));
    QVERIFY(harness->errors().isEmpty());
}

void TestMicPages::bluetoothZorlaShowsOnlyThePicture()
{
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-ZORLA"));
    // Offline before the page opens, so the strip has to be there from the start and not only
    // after a change.
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    QmlHarness *harness = open(QStringLiteral("views/bluetooth/BluetoothPairing.qml"), portraitWindow);
    QVERIFY(harness);
    QVERIFY(shown(harness->find(QStringLiteral("zorlaBluetoothDevice"))));
    // The pairing controls exist but are hidden, so isVisible() is asked on the item itself.
    QVERIFY(!harness->find(QStringLiteral("pairButton"))->isVisible());
    QVERIFY(!harness->find(QStringLiteral("bluetoothBottomNote"))->isVisible());
    QVERIFY(shown(harness->find(QStringLiteral("noInternetConnectionStrip"))));
    harness->saveShot(QStringLiteral("bluetooth-zorla-offline"), 600);
}

void TestMicPages::bluetoothSuccessDialog()
{
    PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, true);
    // The answers are used in turn: the first poll still says "pairing", the second "paired",
    // which opens the dialog.
    _station->http().script(QStringLiteral("/bluetooth"),
        {FakeBaseStationHttp::json(R"({"pairstate":"pairing"})"),
            FakeBaseStationHttp::json(R"({"pairstate":"paired"})")});
    QmlHarness *harness = open(QStringLiteral("views/bluetooth/BluetoothPairing.qml"), landscapeWindow);
    QVERIFY(harness);
    harness->click(harness->find(QStringLiteral("pairButton")));
    // The button may not exist until the dialog opens, and the condition is evaluated again and
    // again while waiting, so null is tested first.
    TRY_VERIFY(harness->find(QStringLiteral("pairingSuccessOk"))
        && harness->find(QStringLiteral("pairingSuccessOk"))->isVisible());
    QQuickItem *pairButton = harness->find(QStringLiteral("pairButton"));
    QVERIFY(pairButton->property("isSelected").toBool());
    // Success leaves the button at a steady 0.9, between the faded look during pairing and the 1.0
    // of an idle button.
    QCOMPARE(pairButton->opacity(), 0.9);
    harness->saveShot(QStringLiteral("bluetooth-success"), 600);
    // OK takes effect after a short delay, set to 20 ms for the tests, so the closing is waited
    // for.
    harness->click(harness->find(QStringLiteral("pairingSuccessOk")));
    TRY_VERIFY(!harness->find(QStringLiteral("pairingSuccessOk"))->isVisible());
    // getBool() returns an optional, which keeps a missing entry apart from a stored false. The
    // flag was set to true at the start and must still be stored as true.
    QCOMPARE(PreferencesStore::instance()->getBool(PreferenceKeys::isDialogShown), std::optional<bool>(true));

    // Enter is its one button.
    QObject *dialog = harness->findObject(QStringLiteral("pairingSuccessDialog"));
    QVERIFY(QMetaObject::invokeMethod(dialog, "open"));
    // "opened" turns true only when the opening transition has finished; a key sent earlier might
    // not reach the dialog. For closing, "visible" is used because it turns false after the exit
    // transition.
    TRY_VERIFY(dialog->property("opened").toBool());
    QTest::keyClick(harness->window(), Qt::Key_Return);
    TRY_VERIFY(!dialog->property("visible").toBool());
}

// Supplies main(), which creates the application object and runs the slots. The include after it
// is needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMicPages)
#include "tst_mic_pages.moc"
