// The camera page loaded offscreen in landscape and portrait windows: what it shows for each
// state of the camera flags, the selector, the demo mode, the pad's wiring to the camera and the
// preset row with its dialog.

#include "CameraPageTestState.h"
#include "RecordingMediaKit.h"
#include "database/DatabaseHelper.h"
#include "network_call/UdpQuery.h"
#include "routes/ClickThroughGuard.h"
#include "routes/ControllerRegistry.h"
#include "support/FakeCamera.h"
#include "support/FakeConnectivity.h"
#include "support/QmlHarness.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/UdpQueries.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/ConstantList.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/VistrelPresetViewModel.h"
#include "view_models/VistrelViewModel.h"
#include "views/welcome/WelcomeController.h"

#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {
// The pages under test are pointed at this loopback address. framed() spells it out again as text,
// so the two must be changed together.
const QHostAddress cameraAddress(QStringLiteral("127.0.0.163"));
// No fake is started on this one. It only fills a second row, for the test that needs two cameras.
const QHostAddress otherCamera(QStringLiteral("127.0.0.164"));

// Accepts null, so a lookup that found nothing counts as not shown. The size is tested too because
// an item can be visible and still have no width or height. It says nothing about whether the item
// lies inside the window or its list.
bool shows(QQuickItem *item)
{
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}

// Builds the whole datagram expected for a camera command. The command is raw bytes, not hex text,
// so callers convert with fromHex first; zero bytes inside it are kept, as QByteArray joins by
// length.
QByteArray framed(const QByteArray &command)
{
    return "#NET[F2,I127.0.0.163,P1259,T2," + command + "];";
}

// Tests call this before loadPage(), which waits for the database to go idle before the page is
// built.
void insertCamera(const QHostAddress &address, const QString &name, bool selected)
{
    CameraModelClass row;
    row.ip = address.toString();
    row.cameraName = name;
    row.isCameraSelected = selected;
    DatabaseHelper::instance()->insertCamera(row);
}
} // namespace

// The page works through process-wide objects (database, registry, view model, demo flag), so the
// tests can disturb one another. init() and cleanup() put that state back around each test; a new
// test that changes another global must see to its reset as well.
class TestVistrelPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init() and cleanup() around each data row, not once per test function, so each
    // row of layout or overlay starts with its own database and camera.
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void overlay_data();
    void overlay();
    void selectorNeedsTwoCameras();
    void doubleClickSwitchesOnce();
    void demoMode();
    void padPressAndRelease();
    void presetDialog();
    void presetDialogKeys();
    void sidewaysListsAsOnADesktop();
    void chosenCameraStaysInSight_data();
    void chosenCameraStaysInSight();

private:
    // Replaces the current harness and returns the page, or null after logging the QML errors.
    // Rows and flags the page is to open with must be set before the call.
    QObject *loadPage(const QSize &size);
    // The "text" property of the named object, or an empty string when there is no such object. A
    // comparison with a non-empty text therefore also proves that the object exists.
    QString text(const QString &objectName) const;
    void shoot(const QString &name);

    // Set afresh by init() and not deleted by this class.
    FakeConnectivity *_network = nullptr;
    std::unique_ptr<FakeCamera> _camera;
    // Owns the window and the page in it. Item pointers taken from it must not be used after a
    // reset or another loadPage().
    std::unique_ptr<QmlHarness> _harness;
    QTemporaryDir _databaseFolder;
    // Numbers the database files, so the first run uses 1.db and the next 2.db, and no rows carry
    // over.
    int _databases = 0;
};

void TestVistrelPage::initTestCase()
{
    TestEnvironment::setUpApplication();
}

// Prepares the world a page opens into, without loading one: each test first adds its cameras or
// flags and then calls loadPage() itself.
void TestVistrelPage::init()
{
    _network = StationSession::startOnline();
    QVERIFY(_network);
    // Published before any page is loaded, so that the page can find the recording kit when it is
    // built.
    TestEnvironment::registry().publish<MediaKit>(std::make_unique<RecordingMediaKit>());
    resetCameraPageState();
    _harness.reset();
    // The old fake has to go before the new one is made. Assigning over it would construct the new
    // camera first, while the old one still held the same address.
    _camera.reset();
    DatabaseHelper::resetForTesting(_databaseFolder.filePath(QStringLiteral("%1.db").arg(++_databases)));
    _camera = std::make_unique<FakeCamera>(cameraAddress);
    QVERIFY(_camera->isListening());
    // By default the login page answers 404. A test that needs a working camera replaces this
    // before it loads the page.
    _camera->setLogin(loginAnswer(404));
    GetIpAddressFromTextfeild::setvistrelValue(cameraAddress.toString());
    QVERIFY(VistrelPresetViewModel().generateBackgroundImageDatabase().isValid());
}

// The page goes first, so that it can't start new work while the queries are cancelled and the
// database is drained. The demo flag is static and would otherwise open the next test's page in
// demo mode.
void TestVistrelPage::cleanup()
{
    _harness.reset();
    UdpQueries::cancelAll(*VistrelViewModel::instance());
    DatabaseHelper::instance()->waitForIdle();
    WelcomeController::setIsDemoMode(false);
}

// Waiting for the database first means that rows just inserted are there when the page reads them.
// A failed load still settles and returns null, which callers catch with QVERIFY.
QObject *TestVistrelPage::loadPage(const QSize &size)
{
    DatabaseHelper::instance()->waitForIdle();
    _harness = std::make_unique<QmlHarness>(size);
    QObject *page = _harness->load(QStringLiteral("views/vistrel/Vistrel.qml"));
    if (!page)
        qWarning() << _harness->errors();
    _harness->settle();
    return page;
}

QString TestVistrelPage::text(const QString &objectName) const
{
    QObject *item = _harness->findObject(objectName);
    return item ? item->property("text").toString() : QString();
}

// Does nothing unless VELORAN_TEST_SHOTS is set, so ordinary runs don't spend time on pictures.
// The folder must already exist; a picture that can't be saved fails no test.
void TestVistrelPage::shoot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
    if (folder.isEmpty())
        return;
    (void)_harness->waitUntilSteady();
    _harness->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void TestVistrelPage::layout_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("landscape") << QSize(1280, 800) << true;
    QTest::newRow("portrait") << QSize(800, 1280) << false;
}

// Checks proportions rather than fixed positions, with one body for both orientations. The video
// box and the pad are compared in scene coordinates because their own x and y are relative to
// their parents.
void TestVistrelPage::layout()
{
    QFETCH(QSize, size);
    QFETCH(bool, landscape);
    QVERIFY(loadPage(size));
    QVERIFY2(_harness->errors().isEmpty(), qPrintable(_harness->errors().join('\n')));
    QQuickItem *box = _harness->find(QStringLiteral("videoBox"));
    QQuickItem *pad = _harness->find(QStringLiteral("vistrelPad"));
    QVERIFY(shows(box) && shows(pad));
    // For the two rows this is 0.60 * 1280 = 768 pixels in landscape and 0.80 * 800 = 640 in
    // portrait.
    QCOMPARE(box->width(), (landscape ? 0.60 : 0.80) * size.width());
    // The pad's square is 30 units of the window's shorter way round, in a box 40 pixels larger.
    QCOMPARE(pad->width(), 0.30 * (landscape ? size.width() : size.height()) + 40);
    const QRectF boxRect = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    const QRectF padRect = pad->mapRectToScene(QRectF(0, 0, pad->width(), pad->height()));
    if (landscape)
        QVERIFY(padRect.left() >= boxRect.right());
    else
        QVERIFY(padRect.top() >= boxRect.bottom());
    // The list starts below the title bar's margin.
    const qreal heightUnit = _harness->root()->property("hu").toReal();
    // The one pixel taken off leaves room for rounding of the box's position.
    QVERIFY(boxRect.top() >= (landscape ? 14 : 11) * heightUnit - 1);
    QCOMPARE(text(QStringLiteral("vistrelCaption")), QStringLiteral("When using Network stream video will be delayed"));
    QCOMPARE(text(QStringLiteral("presetHint")), QStringLiteral("Press and hold for options"));
    for (int i = 0; i < 8; ++i)
        QVERIFY(shows(_harness->find(QStringLiteral("vistrelArrow%1").arg(i))));
    // Arrow 2 is above the centre, arrow 0 to its right.
    QQuickItem *up = _harness->find(QStringLiteral("vistrelArrow2"));
    QQuickItem *right = _harness->find(QStringLiteral("vistrelArrow0"));
    // An arrow centred in the pad would have its top at half the pad's height less half its own.
    // Arrow 2 must sit more than 10 pixels above that.
    QVERIFY(up->y() < pad->height() / 2 - up->height() / 2 - 10);
    QVERIFY(right->x() > pad->width() / 2);
    QVERIFY(shows(_harness->find(QStringLiteral("vistrelVideo"))));
    // Polled, unlike the checks above it, because the preset row may fill after the page has
    // loaded.
    TRY_VERIFY(shows(_harness->find(QStringLiteral("presetPlusButton"))));
    shoot(landscape ? QStringLiteral("vistrel-landscape") : QStringLiteral("vistrel-portrait"));
}

// The rows fix which state wins. An unreachable camera is reported as such even with the power
// flag on, and a camera listed as switched off here shows as off even though it is reported on. An
// empty text means that the overlay is hidden.
void TestVistrelPage::overlay_data()
{
    QTest::addColumn<bool>("available");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("shown");
    QTest::newRow("not reachable") << false << false << true << "No Camera Detected…";
    QTest::newRow("switched off here") << true << true << true << "Camera is Off…";
    QTest::newRow("reported off") << true << false << false << "Camera is Off…";
    QTest::newRow("on") << true << false << true << "";
}

void TestVistrelPage::overlay()
{
    QFETCH(bool, available);
    QFETCH(bool, listed);
    QFETCH(bool, on);
    QFETCH(QString, shown);
    QVERIFY(loadPage(QSize(1280, 800)));
    // The page's own test (404) has settled.
    TRY_VERIFY(_camera->http.requests().size() >= 1 && !VistrelViewModel::isCameraFetching());
    // The flags are set only after the page's own camera test is over; a result that came in later
    // would overwrite them.
    VistrelViewModel::setIsVistrelAvailable(available);
    VistrelViewModel::setIsCameraOnOff(on);
    if (listed)
        ConstantList::instance()->addCheckCameraIp(cameraAddress.toString());
    _harness->settle();
    QQuickItem *overlay = _harness->find(QStringLiteral("vistrelOverlay"));
    QCOMPARE(overlay->isVisible(), !shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(text(QStringLiteral("vistrelOverlayText")), shown);
    // The pad's mark follows the two flags alone and not the list. In the "switched off here" row
    // it stays green while the overlay says the camera is off.
    QCOMPARE(_harness->findObject(QStringLiteral("vistrelPad"))->property("powerGreen").toBool(), available && on);
}

void TestVistrelPage::selectorNeedsTwoCameras()
{
    insertCamera(cameraAddress, QStringLiteral("Front"), true);
    QVERIFY(loadPage(QSize(1280, 800)));
    // The condition has to hold for the whole 100 ms, so a selector that turned up a moment late
    // would fail here too.
    QUIET_VERIFY(!shows(_harness->find(QStringLiteral("cameraSelector"))), 100);

    // The page's route would take its controller along.
    _harness.reset();
    // Clearing the registry makes the second page start with a new controller instead of one that
    // has known a single camera.
    ControllerRegistry::instance()->clearForTesting();
    insertCamera(otherCamera, QStringLiteral("Back"), false);
    QVERIFY(loadPage(QSize(800, 1280)));
    TRY_VERIFY(shows(_harness->find(QStringLiteral("cameraSelector"))));
    TRY_VERIFY(_harness->find(QStringLiteral("cameraButton1")));
    QCOMPARE(
        _harness->findObject(QStringLiteral("cameraButton0"))->property("label").toString(), QStringLiteral("Front"));
    // The selection must come from the stored rows: "Front" was inserted as selected and "Back"
    // was not.
    QVERIFY(_harness->findObject(QStringLiteral("cameraButton0"))->property("isSelected").toBool());
    QVERIFY(!_harness->findObject(QStringLiteral("cameraButton1"))->property("isSelected").toBool());
}

// A switch tests the chosen camera's login page: one test, one switch.
void TestVistrelPage::doubleClickSwitchesOnce()
{
    // A camera that is there and on: nothing tests it again.
    _camera->setLogin(loginAnswer(200));
    // Set before the page loads, as its first tests already use these answers.
    _camera->setInquiryReplies({udpReply(QByteArray::fromHex("905002FF"))});
    insertCamera(cameraAddress, QStringLiteral("Front"), true);
    // Both rows carry the fake camera's address, so the test set off by the switch lands in the
    // same request list as the page's first ones and can be counted there.
    insertCamera(cameraAddress, QStringLiteral("Back"), false);
    QVERIFY(loadPage(QSize(1280, 800)));
    // As the program's page stack does from its first page on.
    ClickThroughGuard::instance()->watch(_harness->window());
    QQuickItem *back = nullptr;
    // The assignment inside the condition leaves the item of the last, successful poll in "back".
    TRY_VERIFY(shows(back = _harness->find(QStringLiteral("cameraButton1"))));
    TRY_VERIFY(!VistrelViewModel::isCameraFetching());
    // Both of the page's first tests are in (a landscape window starts the stream twice).
    TRY_VERIFY(_camera->http.requests().size() >= 2);
    // Taken once the page is quiet. With two opening requests, a single switch has to bring the
    // count to exactly 3.
    const qsizetype before = _camera->http.requests().size();

    // Qt Test's double click alone: two clicks a millisecond apart.
    QTest::mouseDClick(_harness->window(), Qt::LeftButton, {}, QmlHarness::sceneCentre(back).toPoint());
    // The button is looked up again on each poll, since the list may be rebuilt by the switch and
    // "back" could then point to a deleted item.
    TRY_VERIFY(_harness->findObject(QStringLiteral("cameraButton1"))
        && _harness->findObject(QStringLiteral("cameraButton1"))->property("isSelected").toBool());
    TRY_COMPARE(_camera->http.requests().size(), before + 1);
    TRY_VERIFY(!VistrelViewModel::isCameraFetching());
    // The count must stay put for a full double-click interval, so that a second switch which was
    // merely delayed is noticed as well.
    QUIET_COMPARE(
        _camera->http.requests().size(), before + 1, QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void TestVistrelPage::demoMode()
{
    // Set before loading, so that the page is in demo mode from its first moment. cleanup() takes
    // it back.
    WelcomeController::setIsDemoMode(true);
    QVERIFY(loadPage(QSize(1280, 800)));
    QVERIFY(shows(_harness->find(QStringLiteral("vistrelDemoPicture"))));
    QVERIFY(!_harness->find(QStringLiteral("vistrelVideo"))->isVisible());
    // The demo picture stays uncovered, and the demo strip offers the way out.
    QVERIFY(!_harness->find(QStringLiteral("vistrelOverlay"))->isVisible());
    QVERIFY(shows(_harness->find(QStringLiteral("exitDemoModeStrip"))));
    // The demo page must leave the camera alone; even one login request within 100 ms fails the
    // test.
    QUIET_COMPARE(_camera->http.requests().size(), 0, 100);
    shoot(QStringLiteral("vistrel-demo"));
}

void TestVistrelPage::padPressAndRelease()
{
    QVERIFY(loadPage(QSize(1280, 800)));
    // The page sends something to the camera on opening. Waiting for that and clearing it leaves
    // only what the pad sends.
    QVERIFY(_camera->udp.waitForDatagrams(1));
    _camera->udp.clear();
    QQuickItem *up = _harness->find(QStringLiteral("vistrelArrow2"));
    const QPoint centre = up->mapToScene(QPointF(up->width() / 2, up->height() / 2)).toPoint();
    QTest::mousePress(_harness->window(), Qt::LeftButton, {}, centre);
    // Waiting for the first datagram before letting go proves that the press itself sends it. The
    // count runs on from the clear, so the release is awaited as the second.
    QVERIFY(_camera->udp.waitForDatagrams(1));
    QTest::mouseRelease(_harness->window(), Qt::LeftButton, {}, centre);
    QVERIFY(_camera->udp.waitForDatagrams(2));
    // The full list is compared, so an extra or repeated command fails, as does a stop sent before
    // the move.
    QCOMPARE(_camera->udp.payloads(),
        (QList<QByteArray>{
            framed(QByteArray::fromHex("8101060118140301FF")), framed(QByteArray::fromHex("8101060100000303FF"))}));

    // A press that leaves the button still stops the camera.
    _camera->udp.clear();
    QQuickItem *zoomIn = _harness->find(QStringLiteral("vistrelZoomIn"));
    const QPoint zoomPoint = zoomIn->mapToScene(QPointF(zoomIn->width() / 2, zoomIn->height() / 2)).toPoint();
    QTest::mousePress(_harness->window(), Qt::LeftButton, {}, zoomPoint);
    // The pointer goes 300 pixels right and up and is released there, away from the zoom button.
    QTest::mouseMove(_harness->window(), zoomPoint + QPoint(300, -300));
    QTest::mouseRelease(_harness->window(), Qt::LeftButton, {}, zoomPoint + QPoint(300, -300));
    QVERIFY(_camera->udp.waitForDatagrams(2));
    QCOMPARE(_camera->udp.payloads(),
        (QList<QByteArray>{
            framed(QByteArray::fromHex("FF010020000021")), framed(QByteArray::fromHex("8101040700FF"))}));
}

void TestVistrelPage::presetDialog()
{
    QVERIFY(loadPage(QSize(1280, 800)));
    TRY_VERIFY(shows(_harness->find(QStringLiteral("presetPlusButton"))));
    QQuickItem *first = _harness->find(QStringLiteral("presetButton0"));
    QVERIFY(shows(first));
    _harness->longPress(first);
    // This pointer and the one to the name field serve for both openings: the same dialog edits
    // the first preset and, later on, the fifth.
    QObject *dialog = _harness->findObject(QStringLiteral("presetEditDialog"));
    TRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(_harness->findObject(QStringLiteral("presetSecondButton"))->property("label").toString(),
        QStringLiteral("Clear"));
    QObject *field = _harness->findObject(QStringLiteral("presetNameField"));
    QCOMPARE(field->property("text").toString(), QStringLiteral("Preset 1"));
    shoot(QStringLiteral("vistrel-preset-dialog"));

    // The text is emptied through the property, which also leaves the field clear for the typing
    // below.
    field->setProperty("text", QString());
    _harness->settle();
    QVERIFY(!_harness->find(QStringLiteral("presetSaveButton"))->isVisible());
    // Typing stops at ten characters.
    for (const QChar character : QStringLiteral("Whiteboard left"))
        QTest::keyClick(_harness->window(), character.toLatin1());
    _harness->settle();
    // "Whiteboard left" has 15 characters; the first ten are "Whiteboard", and the space and
    // "left" are dropped.
    QCOMPARE(field->property("text").toString(), QStringLiteral("Whiteboard"));
    QVERIFY(_harness->find(QStringLiteral("presetSaveButton"))->isVisible());

    _camera->udp.clear();
    _harness->click(_harness->find(QStringLiteral("presetSaveButton")));
    TRY_VERIFY(!dialog->property("visible").toBool());
    QVERIFY(_camera->udp.waitForDatagrams(1));
    // The name doesn't travel to the camera: presetDialogKeys() saves "Desk" to the same preset
    // and expects the same bytes.
    QCOMPARE(_camera->udp.payloads().last(), framed(QByteArray::fromHex("FF010003000004")));
    TRY_COMPARE(_harness->findObject(QStringLiteral("presetButton0"))->property("label").toString(),
        QStringLiteral("Whiteboard"));

    // "+" edits the fifth preset and offers "Delete".
    _harness->click(_harness->find(QStringLiteral("presetPlusButton")));
    TRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(_harness->findObject(QStringLiteral("presetSecondButton"))->property("label").toString(),
        QStringLiteral("Delete"));
    QCOMPARE(field->property("text").toString(), QStringLiteral("Preset 5"));

    // Escape is the dialog's cancel: it closes with nothing stored or sent.
    _camera->udp.clear();
    for (const QChar character : QStringLiteral("Door"))
        QTest::keyClick(_harness->window(), character.toLatin1());
    QTest::keyClick(_harness->window(), Qt::Key_Escape);
    TRY_VERIFY(!dialog->property("visible").toBool());
    _harness->settle();
    QVERIFY(_camera->udp.received().isEmpty());
}

// The name field has the focus, with its mark, and Enter there is "Save" while "Save" shows.
void TestVistrelPage::presetDialogKeys()
{
    QVERIFY(loadPage(QSize(1280, 800)));
    QQuickItem *first = _harness->find(QStringLiteral("presetButton0"));
    TRY_VERIFY(shows(first));
    _harness->longPress(first);
    QObject *dialog = _harness->findObject(QStringLiteral("presetEditDialog"));
    TRY_VERIFY(dialog->property("opened").toBool());
    QQuickItem *field = _harness->find(QStringLiteral("presetNameField"));
    // The typed keys go to the window, which hands them to the item with the active focus; without
    // this wait they could miss the field.
    TRY_VERIFY(field->hasActiveFocus());
    QVERIFY(QmlHarness::findIn(field, QStringLiteral("focusMark"))->isVisible());

    // An empty name: Enter saves nothing and the dialog stays.
    _camera->udp.clear();
    field->setProperty("text", QString());
    QTest::keyClick(_harness->window(), Qt::Key_Return);
    // Holds for 200 ms, as neither a late close nor a late datagram would show up at once.
    QUIET_VERIFY(dialog->property("visible").toBool() && _camera->udp.received().isEmpty(), 200);

    for (const QChar character : QStringLiteral("Desk"))
        QTest::keyClick(_harness->window(), character.toLatin1());
    // Key_Enter is the keypad's key and Key_Return, used above, the main one. They are different
    // key codes, and the field has to answer to both.
    QTest::keyClick(_harness->window(), Qt::Key_Enter);
    TRY_VERIFY(!dialog->property("visible").toBool());
    QVERIFY(_camera->udp.waitForDatagrams(1));
    // Exactly one datagram: Enter must not save twice.
    QCOMPARE(_camera->udp.payloads(), QList<QByteArray>{framed(QByteArray::fromHex("FF010003000004"))});
    // The row is built anew from the stored presets.
    const auto firstLabel = [&] {
        // Looked up anew on each poll and allowed to be null, because the button is replaced while
        // the row is rebuilt.
        const QObject *button = _harness->findObject(QStringLiteral("presetButton0"));
        return button ? button->property("label").toString() : QString();
    };
    TRY_COMPARE(firstLabel(), QStringLiteral("Desk"));
}

void TestVistrelPage::sidewaysListsAsOnADesktop()
{
    // Twenty rows are enough to overflow the selector. The first is the chosen one, so the list
    // starts at its left end.
    for (int camera = 1; camera <= 20; ++camera)
        insertCamera(cameraAddress, QStringLiteral("Camera %1").arg(camera), camera == 1);
    QVERIFY(loadPage(QSize(800, 1280)));
    auto *selector = qobject_cast<QQuickItem *>(_harness->findObject(QStringLiteral("cameraSelector")));
    TRY_VERIFY(shows(selector) && selector->property("count").toInt() == 20);
    // More cameras than show: the bar says so.
    TRY_VERIFY(shows(_harness->find(QStringLiteral("cameraScrollBar"))));

    // The vertical wheel scrolls the lists that scroll sideways, down towards their ends.
    const auto wheelDown = [this](QQuickItem *over) {
        const QPointF at = QmlHarness::sceneCentre(over);
        // An angle of -120 is one notch downwards on an ordinary wheel. The horizontal part is
        // zero, so any sideways movement comes from the page turning the vertical wheel into it.
        QWheelEvent wheel(at, _harness->window()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(_harness->window(), &wheel);
    };
    // The list must start at 0, or the check for a position above 0 would prove nothing about the
    // wheel.
    QCOMPARE(selector->property("contentX").toReal(), 0.0);
    wheelDown(selector);
    TRY_VERIFY(selector->property("contentX").toReal() > 0);
    auto *presets = qobject_cast<QQuickItem *>(_harness->findObject(QStringLiteral("presetRow")));
    TRY_VERIFY(shows(_harness->find(QStringLiteral("presetPlusButton"))));
    // A row that fits its width has nowhere to scroll, and the next check would then fail for a
    // misleading reason.
    QVERIFY2(presets->property("contentWidth").toReal() > presets->width(), "the preset row must scroll here");
    wheelDown(presets);
    TRY_VERIFY(presets->property("contentX").toReal() > 0);

    // The chosen camera stays in view when the list is drawn anew with it.
    QMetaObject::invokeMethod(selector, "positionViewAtEnd");
    _harness->settle();
    QQuickItem *last = _harness->find(QStringLiteral("cameraButton19"));
    QVERIFY(shows(last));
    _harness->click(last);
    TRY_VERIFY(_harness->findObject(QStringLiteral("cameraButton19"))
        && _harness->findObject(QStringLiteral("cameraButton19"))->property("isSelected").toBool());
    _harness->settle();
    // Fetched again because the earlier pointer may belong to a button that was replaced when the
    // list was redrawn.
    last = _harness->find(QStringLiteral("cameraButton19"));
    QVERIFY(last);
    const QRectF inView = selector->mapRectToScene(QRectF(0, 0, selector->width(), selector->height()));
    // Only the button's centre has to be inside here. chosenCameraStaysInSight() is stricter and
    // asks for the whole button.
    QVERIFY2(inView.contains(QmlHarness::sceneCentre(last)), "the chosen camera is off the selector");
    shoot(QStringLiteral("vistrel-twenty-cameras"));
}

// The first row stays landscape and only grows; the other two change the orientation, once in each
// direction.
void TestVistrelPage::chosenCameraStaysInSight_data()
{
    QTest::addColumn<QSize>("opened");
    QTest::addColumn<QSize>("resized");
    QTest::newRow("wider") << QSize(1050, 700) << QSize(1600, 950);
    QTest::newRow("turned portrait") << QSize(1100, 750) << QSize(698, 900);
    QTest::newRow("turned landscape") << QSize(698, 900) << QSize(1100, 750);
}

// The last of twenty cameras is the chosen one: it shows in the selector when the page opens and
// after the window changes its size or its orientation.
void TestVistrelPage::chosenCameraStaysInSight()
{
    QFETCH(QSize, opened);
    QFETCH(QSize, resized);
    for (int camera = 1; camera <= 20; ++camera)
        insertCamera(cameraAddress, QStringLiteral("Camera %1").arg(camera), camera == 20);
    QVERIFY(loadPage(opened));
    // Both items are looked up on each call, as a change of orientation may rebuild them. The
    // count guards against a list that is still filling, and the button's whole rectangle must lie
    // within the selector's.
    const auto chosenInSight = [this] {
        auto *selector = qobject_cast<QQuickItem *>(_harness->findObject(QStringLiteral("cameraSelector")));
        QQuickItem *chosen = _harness->find(QStringLiteral("cameraButton19"));
        return shows(selector) && selector->property("count").toInt() == 20 && shows(chosen)
            && QmlHarness::sceneRect(selector).contains(QmlHarness::sceneRect(chosen));
    };
    TRY_VERIFY(chosenInSight());
    _harness->resize(resized);
    // The condition was already true before the resize. Settling first keeps the last check from
    // passing on the old layout.
    _harness->settle();
    TRY_VERIFY(chosenInSight());
}

QTEST_MAIN(TestVistrelPage)
#include "tst_vistrel_page.moc"
