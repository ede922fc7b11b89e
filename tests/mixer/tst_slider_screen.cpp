/*
 * Qt Test program that opens the mixer page in a real window and checks what it draws, what it
 * sends over UDP and what it stores. Before a test, the singletons are reset, a fake network is
 * installed and a fake base station listens on a loopback address. A test then picks a model,
 * opens the page, lets the opening queries run out and acts by mouse, keyboard or direct call. Its
 * results are read from the recorded datagrams, the controller, the QML items, the demo store or
 * the room list. Model, demo flag and rooms have to be set before the page is opened, since the
 * page is built from them.
 */
#include "network_call/UdpQuery.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/FakeBaseStationUdp.h"
#include "support/FakeConnectivity.h"
#include "support/QmlHarness.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/UdpQueries.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationStore.h"
#include "view_models/base_station/BaseStationCommand.h"
#include "view_models/session/DemoVolumeStore.h"
#include "view_models/session/RoomSelection.h"
#include "views/select_room/SelectRoomController.h"
#include "views/volumeLevels/MixerChannels.h"
#include "views/volumeLevels/SliderScreenState.h"
#include "views/volumeLevels/VolumelevelsController.h"
#include "views/volumeLevels/VolumelevelsTimings.h"
#include "views/welcome/WelcomeController.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using Channel = MixerChannel::Channel;

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.242"));
// The two sizes are the same rectangle turned round, so between them only the orientation differs
// and not the area.
const QSize landscapeWindow(1100, 750);
const QSize portraitWindow(750, 1100);

// The union of the rows the models can have. rows() walks this list and not just the expected one,
// so a row that shows up on the wrong model fails as well.
const QStringList allRows{"speakersRow", "lineOutRow", "firstInputRow", "audioIn1Row", "audioIn2Row", "audioIn3Row",
    "usbRow", "bluetoothRow"};

// Null counts as not shown, so a row that was never created and one that is hidden give the same
// answer. isVisible() also takes hidden ancestors into account. The size test catches an item that
// is visible by its flag but laid out with no area.
bool shows(QQuickItem *item)
{
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}

// The nearest enclosing item with that name.
bool isInside(QQuickItem *item, const QString &objectName)
{
    // The walk starts at the parent, so an item is not inside itself, and it climbs to the root,
    // so the container may be several levels up. A null item skips the loop and gives false.
    for (QQuickItem *up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (up->objectName() == objectName)
            return true;
    }
    return false;
}

// Searches the whole subtree, not just direct children. A null item gives null back, which lets
// lookups be nested, as in child(child(row, "muteButton"), "muteIcon"). Searching below a row
// matters because names such as rowSlider and rowNumber occur once per row and would be ambiguous
// from the page's root.
template <typename T = QQuickItem> T *child(QQuickItem *item, const QString &objectName)
{
    return item ? item->findChild<T *>(objectName) : nullptr;
}
} // namespace

// Qt Test calls the private slots by itself: initTestCase once at the start, then init, the test
// and cleanup for each test, and again for each data row. A slot ending in _data fills the table
// for the test of the same name. A helper must therefore stay out of the slots section, or it
// would be run as a test.
class TestSliderScreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void resizingRebuildsTheArrangement();
    void releaseSendsTheLevelThenReadsTheChannel_data();
    void releaseSendsTheLevelThenReadsTheChannel();
    void liveDrag();
    void tapSendsOneLevelCommand();
    void offlineDragLeavesTheThumb();
    void demoDrag();
    void muteDimsSlidersNumbersAndInputIcons();
    void saveAndRevert_data();
    void saveAndRevert();
    void nameEditorsWriteTheSelectedRoom();
    void longNamesReachTheRoomWhole_data();
    void longNamesReachTheRoomWhole();
    void aClickAfterTypingActs_data();
    void aClickAfterTypingActs();
    void typingAtAPersonsPaceComesOutWhole();
    void strips();

private:
    // The mixer's route opened as the home screen opens it, and its page in a window.
    QQuickItem *openPage(const QSize &size);
    // Looked up afresh on each call. cleanup() empties the registry between tests, so a pointer
    // kept from one test would not be the next test's controller.
    VolumelevelsController *controller() const
    {
        return ControllerRegistry::instance()->find<VolumelevelsController>();
    }
    // Waits until the opening chain has gone quiet, then forgets what it sent.
    void settleChain();
    // The RQ-2K's page with two rooms, the second selected (the RQ-410's with `model`).
    void openWithTwoRooms(const QString &model = QStringLiteral("RQ-2K"));
    // Types the text into the window key by key.
    void typeKeys(const QString &text);
    // Keeps a picture of the window when the run asks for them.
    void shoot(const QString &name);

    // The fake network is held by plain pointer and is not deleted here; init() replaces it for
    // each test. The station and the harness belong to this object, and cleanup() ends them in a
    // fixed order.
    FakeConnectivity *_network = nullptr;
    std::unique_ptr<FakeBaseStationUdp> _station;
    std::unique_ptr<QmlHarness> _harness;
};

// The timings are set once, before any page exists. With the poll at one minute and the watchdog
// at two, neither interval runs out within a test of a few seconds, so the exact datagram lists
// compared below hold only what the test itself caused.
void TestSliderScreen::initTestCase()
{
    TestEnvironment::setUpApplication();
    VolumelevelsTimings timings;
    timings.pollMs = 60'000;
    // Long enough for a loaded machine running the sanitizers to answer in time.
    timings.queryTimeoutMs = TestTimeouts::scaled(1000);
    timings.watchdogMs = 120'000;
    VolumelevelsTimings::setForTesting(timings);
}

// Runs before each test and each data row. The fake network has to be in place before
// checkStatus(), which reads it and must report a connection. The address has to be set before a
// page opens, because the page's queries go there. The model starts as RQ-410, so a test that
// names no model runs with that one. A failed QVERIFY here skips the test body.
void TestSliderScreen::init()
{
    TestEnvironment::resetState();
    RoomSelection::instance()->resetForTesting();
    BaseStationStore::resetForTesting();
    _network = TestEnvironment::installFakeConnectivity();
    QVERIFY(ConnectionUtil::instance()->checkStatus());
    WelcomeController::setIsDemoMode(false);
    DemoVolumeStore::resetForTesting();
    GetIpAddressFromTextfeild::setHostAddess(stationAddress.toString());
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    _station = StationSession::listenUdp(stationAddress);
    QVERIFY(_station);
    // The answer to any query without a script of its own: flag 0 means not muted, and 45 is a
    // percentage. On the 30-step slider that is 45 * 30 / 100 = 13.5, which the page rounds to 14.
    _station->scriptDefault({{"X 0 45"}});
}

// The harness goes first, so the page and its window are gone before the router and the
// controllers they use are cleared. The station goes last and is still listening while the
// controllers are torn down. Demo mode is switched off again because it is static state that
// outlives the test.
void TestSliderScreen::cleanup()
{
    _harness.reset();
    Router::instance()->resetForTesting();
    ControllerRegistry::instance()->clearForTesting();
    _station.reset();
    WelcomeController::setIsDemoMode(false);
}

// Gives null when the page fails to load, after logging the QML errors, so callers check the
// result before going on. The harness is made anew for the size asked for, and the page is settled
// before it is returned, so positions and sizes can be read at once.
QQuickItem *TestSliderScreen::openPage(const QSize &size)
{
    // A page is put underneath first, so the back arrow has somewhere to return to;
    // aClickAfterTypingActs() checks that the depth falls by one.
    Router::instance()->push(QStringLiteral("views/home/Below.qml"));
    Router::instance()->toNamed(QStringLiteral("/VolumeLevelScreen"), {{QStringLiteral("isMuted"), true}});
    _harness = std::make_unique<QmlHarness>(size);
    QObject *page = _harness->load(QStringLiteral("views/volumeLevels/SliderScreen.qml"));
    if (!page)
        qWarning() << _harness->errors();
    _harness->settle();
    return qobject_cast<QQuickItem *>(page);
}

// Has to run before a test counts datagrams, otherwise the opening queries would be counted too.
// It also keeps a late opening answer from overwriting a level that the test sets itself.
void TestSliderScreen::settleChain()
{
    // The opening's chain has asked its last channel and has its answer: one query per channel of
    // the model, each one once the one before is answered.
    const QString model = GetIpAddressFromTextfeild::audioDevice();
    // Starts with the master and follows the links until there is none, so `last` ends as the
    // model's final query. For the RQ-410 the chain is master, input 1, input 2, input 3, and
    // `last` is "#AIN1[I3];".
    QByteArray last = MixerChannels::query(MixerChannel::Channel::Master);
    for (auto link = MixerChannels::nextLink(MixerChannel::Channel::Master, model); link;
         link = MixerChannels::nextLink(*link, model))
        last = MixerChannels::query(*link);
    // Seeing the last query arrive is not enough, as its answer may still be on the way; the
    // second wait covers that. Only then is the record cleared.
    QVERIFY(_station->waitForPayload(last));
    QVERIFY(UdpQueries::waitForNoQueries(*controller()));
    _station->clear();
}

void TestSliderScreen::typeKeys(const QString &text)
{
    // One key for each character, as a keyboard delivers them: a character beyond the Basic
    // Multilingual Plane (an emoji) comes in one key, a combining mark in a key of its own.
    for (qsizetype at = 0; at < text.size();) {
        // A QString is indexed in UTF-16 units, and an emoji takes two of them, a surrogate pair.
        // "ab" plus one CJK character plus one emoji is 5 units but 4 keys. The bounds check lets
        // a high surrogate at the very end go out alone instead of reading past the text.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(at, length);
        // The key code is left unknown because the editor takes its input from the event's text.
        // That way characters that have no key code of their own can be typed too.
        QTest::sendKeyEvent(QTest::Press, _harness->window(), Qt::Key_unknown, character, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, _harness->window(), Qt::Key_unknown, character, Qt::NoModifier);
        at += length;
    }
}

void TestSliderScreen::shoot(const QString &name)
{
    _harness->saveShot(name, 300);
}

// Eight cases, each in both orientations, make 16 rows. The flag decides which label stands in the
// first input row for the shorter row set; the longer set shows allMicsLabel either way.
void TestSliderScreen::rows_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("baseStationAvailable");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("firstLabel");
    // Where Save and Revert stand: "rows" (USB and Bluetooth rows), "end", or "none".
    QTest::addColumn<QString>("saveRevert");

    // The two row sets differ in more than length: the longer one has line out, USB and Bluetooth
    // but no Audio In 3, the shorter one has Audio In 3 but no separate Audio In 1 row. Its first
    // input stands in firstInputRow.
    const QStringList corvel{
        "speakersRow", "lineOutRow", "firstInputRow", "audioIn1Row", "audioIn2Row", "usbRow", "bluetoothRow"};
    const QStringList others{"speakersRow", "firstInputRow", "audioIn2Row", "audioIn3Row"};
    for (bool landscape : {true, false}) {
        const QString arrangement = landscape ? QStringLiteral(" landscape") : QStringLiteral(" portrait");
        const QString corvelPlace = landscape ? QStringLiteral("rows") : QStringLiteral("end");
        QTest::newRow(qPrintable("RQ-410" + arrangement))
            << "RQ-410" << landscape << false << true << others << "allMicsLabel"
            << "end";
        QTest::newRow(qPrintable("RQ-ZORLA without the flag" + arrangement))
            << "RQ-ZORLA" << landscape << false << false << others << "audioIn1Label"
            << "end";
        QTest::newRow(qPrintable("WV-OLP" + arrangement))
            << "WV-OLP" << landscape << false << true << others << "allMicsLabel"
            << "end";
        // This model is spelled three ways in the table, "RQ-2K", "q-2k" and "Q-2K", and all three
        // must give the same rows. Neither the letter case nor the RQ- prefix may change the
        // arrangement.
        QTest::newRow(qPrintable("RQ-2K" + arrangement))
            << "RQ-2K" << landscape << false << true << corvel << "allMicsLabel" << corvelPlace;
        // The microphones row keeps its own label whatever the flag says.
        QTest::newRow(qPrintable("q-2k without the flag" + arrangement))
            << "q-2k" << landscape << false << false << corvel << "allMicsLabel" << corvelPlace;
        QTest::newRow(qPrintable("Q-2K demo" + arrangement))
            << "Q-2K" << landscape << true << true << corvel << "allMicsLabel" << corvelPlace;
        // A code the page does not know gets the shorter row set, but in landscape it has no Save
        // and Revert at all. In portrait the buttons stand at the end as for the other models.
        QTest::newRow(qPrintable("unknown code" + arrangement))
            << "RQ-9" << landscape << false << true << others << "allMicsLabel"
            << (landscape ? QStringLiteral("none") : QStringLiteral("end"));
        QTest::newRow(qPrintable("empty code, demo" + arrangement))
            << "" << landscape << true << false << others << "audioIn1Label"
            << "end";
    }
}

void TestSliderScreen::rows()
{
    QFETCH(QString, model);
    QFETCH(bool, landscape);
    QFETCH(bool, demo);
    QFETCH(bool, baseStationAvailable);
    QFETCH(QStringList, rows);
    QFETCH(QString, firstLabel);
    QFETCH(QString, saveRevert);
    // All three settings come before openPage(), because the arrangement is chosen while the page
    // is being built.
    GetIpAddressFromTextfeild::setAudioDevice(model);
    WelcomeController::setIsDemoMode(demo);
    BaseStationStore::instance()->setIsBaseStationAvailable(baseStationAvailable);

    QQuickItem *page = openPage(landscape ? landscapeWindow : portraitWindow);
    QVERIFY(page);
    QVERIFY2(_harness->errors().isEmpty(), qPrintable(_harness->errors().join('\n')));
    QCOMPARE(_harness->find(QStringLiteral("titleText"))->property("text").toString(), QStringLiteral("Volume Levels"));
    QVERIFY(shows(_harness->find(QStringLiteral("mixerDivider"))));
    // Compares with == and not just for the expected rows, so a listed row that is hidden and an
    // unlisted row that is shown both fail. The message names the row.
    for (const QString &row : allRows)
        QVERIFY2(shows(_harness->find(row)) == rows.contains(row), qPrintable(row));
    // Rows top to bottom in the listed order.
    for (qsizetype i = 1; i < rows.size(); ++i)
        QVERIFY(_harness->find(rows[i])->y() > _harness->find(rows[i - 1])->y());

    QQuickItem *label = _harness->find(firstLabel);
    QVERIFY(shows(label));
    QVERIFY(isInside(label, QStringLiteral("firstInputRow")));
    // The All Mics label comes with either a picture or a badge, never both: the picture with the
    // longer row set, the badge with the shorter one. The presence of usbRow in the expected list
    // tells the two apart.
    if (firstLabel == QLatin1String("allMicsLabel")) {
        QCOMPARE(child(label, QStringLiteral("rowText"))->property("text").toString(), QStringLiteral("All Mics"));
        const bool corvel = rows.contains(QStringLiteral("usbRow"));
        QCOMPARE(shows(child(label, QStringLiteral("rowIcon"))), corvel);
        QCOMPARE(shows(child(label, QStringLiteral("rowBadge"))), !corvel);
    }

    QQuickItem *save = _harness->find(QStringLiteral("saveButton"));
    QQuickItem *revert = _harness->find(QStringLiteral("revertButton"));
    if (saveRevert == QLatin1String("none")) {
        QVERIFY(!shows(save) && !shows(revert));
    } else if (saveRevert == QLatin1String("rows")) {
        QVERIFY(isInside(save, QStringLiteral("usbRow")));
        QVERIFY(isInside(revert, QStringLiteral("bluetoothRow")));
    } else {
        QVERIFY(isInside(save, QStringLiteral("endButtons")));
        QVERIFY(isInside(revert, QStringLiteral("endButtons")));
        // Scene coordinates are used because x() and y() are relative to an item's own parent, and
        // the two buttons need not share one. In landscape they stand side by side with Save on
        // the left, in portrait Save is above Revert.
        const QPointF savePlace = save->mapToScene({0, 0});
        const QPointF revertPlace = revert->mapToScene({0, 0});
        if (landscape)
            QVERIFY(qFuzzyCompare(savePlace.y(), revertPlace.y()) && savePlace.x() < revertPlace.x());
        else
            QVERIFY(savePlace.y() < revertPlace.y());
    }
    if (saveRevert != QLatin1String("none")) {
        QCOMPARE(save->property("label").toString(), QStringLiteral("Save My Setup"));
        QCOMPARE(revert->property("label").toString(), QStringLiteral("Revert to Saved Setup"));
    }
    // The data tag keeps the pictures apart: "RQ-2K landscape" becomes "mixer-RQ-2K-landscape".
    shoot(QStringLiteral("mixer-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
}

// Changes the model first and the window second, to show that only the turn from landscape to
// portrait makes the page read the model again. After the turn the USB row is gone, Audio In 3 is
// there, and Save has moved to the end.
void TestSliderScreen::resizingRebuildsTheArrangement()
{
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
    QVERIFY(openPage(landscapeWindow));
    QVERIFY(isInside(_harness->find(QStringLiteral("saveButton")), QStringLiteral("usbRow")));
    // A model change shows only when the page builds again.
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-410"));
    // Gives the page a chance to react to the new model before checking that it has not: the USB
    // row of the old model must still be there.
    _harness->settle();
    QVERIFY(shows(_harness->find(QStringLiteral("usbRow"))));

    _harness->resize(portraitWindow);
    QVERIFY(!shows(_harness->find(QStringLiteral("usbRow"))));
    QVERIFY(shows(_harness->find(QStringLiteral("audioIn3Row"))));
    QVERIFY(isInside(_harness->find(QStringLiteral("saveButton")), QStringLiteral("endButtons")));
    // Portrait: the label line stands above the slider.
    QQuickItem *speakers = _harness->find(QStringLiteral("speakersRow"));
    QQuickItem *slider = child(speakers, QStringLiteral("rowSlider"));
    QQuickItem *mute = child(speakers, QStringLiteral("muteButton"));
    QVERIFY(shows(slider) && shows(mute));
    // Compares the bottom edge of the mute button with the top edge of the slider. The extra pixel
    // allows for fractional positions in the layout.
    QVERIFY(mute->mapToScene({0, mute->height()}).y() <= slider->mapToScene({0, 0}).y() + 1);
}

// The slider runs from 0 to 30 and the command carries a percentage. The value is rounded to a
// whole step first and then converted: 17.4 becomes 17, and 17 / 30 is 56.7 %, sent as 57, where
// converting 17.4 directly would give 58. Likewise 14.6 becomes 15 and is sent as 50, not 49.
void TestSliderScreen::releaseSendsTheLevelThenReadsTheChannel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("query");

    QTest::newRow("speakers at 17.4") << "RQ-410" << int(Channel::Master) << 17.4 << QByteArray("#AUD1[M0,V57];")
                                      << QByteArray("#AUD1[];");
    QTest::newRow("speakers at 0") << "RQ-410" << int(Channel::Master) << 0.0 << QByteArray("#AUD1[M0,V0];")
                                   << QByteArray("#AUD1[];");
    QTest::newRow("line out at 30") << "RQ-2K" << int(Channel::LineOut) << 30.0 << QByteArray("#AOT1[O1,L100];")
                                    << QByteArray("#AOT1[O1];");
    QTest::newRow("first input, other model, at 14.6")
        << "RQ-410" << int(Channel::AudioIn1) << 14.6 << QByteArray("#AIN1[I1,L50];") << QByteArray("#AIN1[I1];");
    QTest::newRow("microphones at 29") << "Q-2K" << int(Channel::Microphones) << 29.0 << QByteArray("#AIN1[I6,L97];")
                                       << QByteArray("#AIN1[I6];");
    QTest::newRow("USB at 2") << "RQ-2K" << int(Channel::Usb) << 2.0 << QByteArray("#AIN1[I4,L7];")
                              << QByteArray("#AIN1[I4];");
    QTest::newRow("Bluetooth at 1") << "RQ-2K" << int(Channel::Bluetooth) << 1.0 << QByteArray("#AIN1[I5,L3];")
                                    << QByteArray("#AIN1[I5];");
    QTest::newRow("Audio In 3 at 15") << "WV-OLP" << int(Channel::AudioIn3) << 15.0 << QByteArray("#AIN1[I3,L50];")
                                      << QByteArray("#AIN1[I3];");
}

void TestSliderScreen::releaseSendsTheLevelThenReadsTheChannel()
{
    QFETCH(QString, model);
    QFETCH(int, channel);
    QFETCH(double, value);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, query);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    QVERIFY(openPage(landscapeWindow));
    settleChain();

    // The release is called on the page's state object and not made with the mouse, since a drag
    // could not hit a value such as 17.4 exactly. Only one object of this type is expected, so it
    // is found by type without a name.
    auto *state = _harness->root()->findChild<SliderScreenState *>();
    QVERIFY(state);
    state->sliderReleased(channel, value);
    // The order matters as well as the content: the level goes out first, so the answer to the
    // query already reflects it.
    QVERIFY(_station->waitForDatagrams(2));
    // Only this one channel is read again; no chain follows.
    QUIET_COMPARE(_station->payloads(), (QList<QByteArray>{command, query}), 50);
}

void TestSliderScreen::liveDrag()
{
    QVERIFY(openPage(landscapeWindow));
    settleChain();
    QQuickItem *row = _harness->find(QStringLiteral("audioIn2Row"));
    QQuickItem *slider = child(row, QStringLiteral("rowSlider"));
    QVERIFY(shows(slider));

    // Goes from 10 % to 70 % of the track at half height. The moves in between are what makes the
    // page send levels while the thumb is still held.
    _harness->drag(
        slider, {slider->width() * 0.1, slider->height() / 2}, {slider->width() * 0.7, slider->height() / 2});
    // One level command per move and one at the release, then the channel's query.
    TRY_VERIFY(_station->received().size() >= 3 && _station->payloads().last() == QByteArray("#AIN1[I2];"));
    const QList<QByteArray> sent = _station->payloads();
    QCOMPARE(sent.last(), QByteArray("#AIN1[I2];"));
    // The digits are captured so that the level of the last command can be read back further down.
    const QRegularExpression levelCommand(QStringLiteral("^#AIN1\\[I2,L(\\d+)\\];$"));
    // Stops one short of the end, since the last datagram is the query and not a level.
    for (qsizetype i = 0; i < sent.size() - 1; ++i)
        QVERIFY2(levelCommand.match(QString::fromLatin1(sent[i])).hasMatch(), sent[i].constData());
    // The scripted reply to the query ("X 0 45") set the level; the release carried the drag's end.
    TRY_COMPARE(controller()->audioIn2Level(), 14.0);
    // The last but one datagram is the release. There are at least three by now, so the index is
    // valid. The drag ended near 70 %, and the range of 60 to 80 leaves room for the thumb's width
    // and for rounding to whole steps.
    const int released = levelCommand.match(QString::fromLatin1(sent[sent.size() - 2])).captured(1).toInt();
    QVERIFY2(released >= 60 && released <= 80, qPrintable(QString::number(released)));
    QCOMPARE(child(row, QStringLiteral("rowNumber"))->property("text").toString(), QStringLiteral("14"));
}

// Press and release at one spot must not send the level twice, once for the move and once for the
// release. The exact level is left open, because only the number and order of the datagrams matter
// here.
void TestSliderScreen::tapSendsOneLevelCommand()
{
    QVERIFY(openPage(landscapeWindow));
    settleChain();
    QQuickItem *slider = child(_harness->find(QStringLiteral("audioIn2Row")), QStringLiteral("rowSlider"));
    QVERIFY(shows(slider));

    // A tap on the track puts the thumb there and lets it go in the same moment.
    _harness->click(slider, {slider->width() * 0.5, slider->height() / 2});
    // Waits for the two expected datagrams first and then checks that the count stays at two,
    // since a duplicate could arrive a little later.
    QVERIFY(_station->waitForDatagrams(2));
    QUIET_COMPARE(_station->payloads().size(), 2, 100);
    const QList<QByteArray> sent = _station->payloads();
    QCOMPARE(sent.size(), 2);
    QVERIFY2(QRegularExpression(QStringLiteral("^#AIN1\\[I2,L\\d+\\];$"))
                 .match(QString::fromLatin1(sent.first()))
                 .hasMatch(),
        sent.first().constData());
    QCOMPARE(sent.last(), QByteArray("#AIN1[I2];"));
}

void TestSliderScreen::offlineDragLeavesTheThumb()
{
    QVERIFY(openPage(landscapeWindow));
    settleChain();
    // Set after settleChain(), as the opening answers would otherwise put 14 here. 6 is neither
    // that value nor near the drag's end, which would be about 27, so a thumb that moved is easy
    // to tell from one that stayed.
    controller()->setMasterLevel(6);
    // An empty set of connection kinds means offline. The change is noticed only when
    // checkStatus() reads it, and the visible strip confirms that the page knows before the drag
    // starts.
    _network->kinds = {};
    ConnectionUtil::instance()->checkStatus();
    _harness->settle();
    QVERIFY(shows(_harness->find(QStringLiteral("mixerBottomStrips"))));

    QQuickItem *slider = child(_harness->find(QStringLiteral("speakersRow")), QStringLiteral("rowSlider"));
    _harness->drag(
        slider, {slider->width() * 0.2, slider->height() / 2}, {slider->width() * 0.9, slider->height() / 2});
    QUIET_COMPARE(controller()->masterLevel(), 6.0, 60);
    // The slider's own value is checked besides the controller's: the thumb must not stay where
    // the mouse left it while the stored level is unchanged.
    QCOMPARE(slider->property("value").toDouble(), 6.0);
    // Mute, Save and Revert do nothing either.
    _harness->click(child(_harness->find(QStringLiteral("speakersRow")), QStringLiteral("muteButton")));
    _harness->click(_harness->find(QStringLiteral("saveButton")));
    _harness->click(_harness->find(QStringLiteral("revertButton")));
    // The record was cleared by settleChain(), so anything in it now would have come from the drag
    // or from one of the three clicks.
    QUIET_VERIFY(_station->received().isEmpty(), 60);
}

void TestSliderScreen::demoDrag()
{
    // Demo mode and the stored mute are set before the page opens. settleChain() is not used,
    // because in demo mode no query is sent for it to wait on; the last check of this test
    // confirms that the station heard nothing.
    WelcomeController::setIsDemoMode(true);
    DemoVolumeStore::setMuted(true);
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
    QVERIFY(openPage(landscapeWindow));
    TRY_VERIFY(controller()->isMuted());

    // An input row leaves the mute alone.
    QQuickItem *usb = child(_harness->find(QStringLiteral("usbRow")), QStringLiteral("rowSlider"));
    _harness->drag(usb, {usb->width() * 0.1, usb->height() / 2}, {usb->width() * 0.5, usb->height() / 2});
    // Half of the track is 15 of 30 steps, and the limits leave room on both sides for the thumb's
    // width.
    QVERIFY(controller()->usbLevel() > 10 && controller()->usbLevel() < 20);
    QVERIFY(controller()->isMuted());
    QVERIFY(DemoVolumeStore::muted());

    // The speakers end the mute and carry the rounded level to the home screen's store.
    QQuickItem *speakers = child(_harness->find(QStringLiteral("speakersRow")), QStringLiteral("rowSlider"));
    _harness->drag(speakers, {speakers->width() * 0.1, speakers->height() / 2},
        {speakers->width() * 0.33, speakers->height() / 2});
    // A third of the track is about 10 steps. The value is kept so that the line-out drag further
    // down can be shown to leave the master alone. The controller may hold a fraction, while the
    // store gets the rounded number.
    const double level = controller()->masterLevel();
    QVERIFY(level > 5 && level < 15);
    QCOMPARE(DemoVolumeStore::masterLevel(), std::round(level));
    QVERIFY(!controller()->isMuted());
    QVERIFY(!DemoVolumeStore::muted());

    // Line out likewise, and the master stays.
    QQuickItem *lineOut = child(_harness->find(QStringLiteral("lineOutRow")), QStringLiteral("rowSlider"));
    _harness->drag(
        lineOut, {lineOut->width() * 0.5, lineOut->height() / 2}, {lineOut->width() * 0.9, lineOut->height() / 2});
    QCOMPARE(DemoVolumeStore::lineOutLevel(), std::round(controller()->lineOutLevel()));
    QCOMPARE(DemoVolumeStore::masterLevel(), std::round(level));
    QUIET_VERIFY(_station->received().isEmpty(), 60);
}

void TestSliderScreen::muteDimsSlidersNumbersAndInputIcons()
{
    GetIpAddressFromTextfeild::setAudioDevice(QStringLiteral("RQ-2K"));
    QVERIFY(openPage(landscapeWindow));
    settleChain();
    QQuickItem *speakers = _harness->find(QStringLiteral("speakersRow"));
    QQuickItem *muteIcon = child(child(speakers, QStringLiteral("muteButton")), QStringLiteral("muteIcon"));
    // The opening answer carried flag 0, so the page starts unmuted with the speaker picture.
    // Without this check the change of picture after the tap would prove nothing.
    QVERIFY(muteIcon->property("source").toString().endsWith(QStringLiteral("volume_speaker_img.svg")));

    // The tap asks the base station to toggle, then reads the master; the picture follows its answer.
    _station->script("#AUD1[];", {{"AUD1 1 50"}});
    _harness->click(child(speakers, QStringLiteral("muteButton")));
    QVERIFY(_station->waitForDatagrams(2));
    // Only the first two datagrams are compared: the toggle and the master query that follows it.
    // The toggle does not say which state results, so the page has to ask.
    QCOMPARE(_station->payloads().mid(0, 2), (QList<QByteArray>{"#AUD1[M+];", "#AUD1[];"}));
    TRY_VERIFY(controller()->isMuted());
    _harness->settle();
    QVERIFY(muteIcon->property("source").toString().endsWith(QStringLiteral("mute_Icon.svg")));
    QCOMPARE(muteIcon->opacity(), 0.5);

    for (const char *row : {"speakersRow", "lineOutRow", "firstInputRow", "audioIn2Row", "bluetoothRow"}) {
        QQuickItem *item = _harness->find(QString::fromLatin1(row));
        QCOMPARE(child(item, QStringLiteral("rowNumber"))->opacity(), 0.5);
        // The track is dimmed through the alpha of its colour, while the number beside it is
        // dimmed through the item's opacity, so the two are read differently. QColor keeps alpha
        // in integer steps and 0.5 does not come back exactly, hence the comparison in whole per
        // cent.
        const QColor track = child(child(item, QStringLiteral("rowSlider")), QStringLiteral("sliderTrack"))
                                 ->property("color")
                                 .value<QColor>();
        QCOMPARE(qRound(track.alphaF() * 100), 50);
    }
    QCOMPARE(child(_harness->find(QStringLiteral("bluetoothLabel")), QStringLiteral("rowIcon"))->opacity(), 0.5);
    QCOMPARE(child(_harness->find(QStringLiteral("usbLabel")), QStringLiteral("rowIcon"))->opacity(), 0.5);
    QCOMPARE(child(_harness->find(QStringLiteral("allMicsLabel")), QStringLiteral("rowIcon"))->opacity(), 0.5);
    // Badges, output pictures, texts and editors stay white.
    QCOMPARE(child(speakers, QStringLiteral("rowIcon"))->opacity(), 1.0);
    QCOMPARE(child(_harness->find(QStringLiteral("audioIn2Label")), QStringLiteral("rowBadge"))->opacity(), 1.0);
    QCOMPARE(child(_harness->find(QStringLiteral("bluetoothLabel")), QStringLiteral("rowText"))->opacity(), 1.0);
    shoot(QStringLiteral("mixer-RQ-2K-muted"));

    // Now the station reports flag 0, and the controller is told to read the master without any
    // tap. This shows that the dimming follows the station's answer in both directions and is not
    // tied to the button.
    _station->script("#AUD1[];", {{"AUD1 0 50"}});
    controller()->getMasterVolumeData(false);
    TRY_VERIFY(!controller()->isMuted());
    _harness->settle();
    QCOMPARE(child(_harness->find(QStringLiteral("usbLabel")), QStringLiteral("rowIcon"))->opacity(), 1.0);
}

void TestSliderScreen::saveAndRevert_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("command");
    QTest::newRow("Save") << "saveButton" << QByteArray("#CFG[U5];");
    QTest::newRow("Revert") << "revertButton" << QByteArray("#CFG[R5];");
}

// Runs in portrait with the RQ-410 from init(), where both buttons stand at the end of the page.
// Five datagrams are expected: the command and then the model's four queries, since all levels may
// have changed on the station.
void TestSliderScreen::saveAndRevert()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, command);
    QVERIFY(openPage(portraitWindow));
    settleChain();
    // Raised by hand so that the two buttons can be told apart at the end: Revert must have
    // cleared the flag, Save must have left it as it was.
    controller()->setIsLoading(true);

    _harness->click(_harness->find(button));
    // One datagram, then the whole chain.
    QVERIFY(_station->waitForDatagrams(5));
    QUIET_COMPARE(
        _station->payloads(), (QList<QByteArray>{command, "#AUD1[];", "#AIN1[I1];", "#AIN1[I2];", "#AIN1[I3];"}), 60);
    QCOMPARE(controller()->isLoading(), button != QLatin1String("revertButton"));
}

// The second room is a copy of the first with only the ID changed from 31 to 32. As both start
// with the same names, a name written to the wrong room shows up at once. Index 1 selects the
// second room, so code that simply took the first one would fail.
void TestSliderScreen::openWithTwoRooms(const QString &model)
{
    RoomListModel lab(QStringLiteral("Ana"), QStringLiteral("Lab"), QStringLiteral("School, Lab"), model, {}, 31);
    RoomListModel hall = lab;
    hall.roomID = 32;
    SelectRoomController::editDeviceDetails([&](QList<RoomListModel> &rooms) { rooms = {lab, hall}; });
    SelectRoomController::setSelectedIndex(1);
    GetIpAddressFromTextfeild::setAudioDevice(model);
    QVERIFY(openPage(landscapeWindow));
    settleChain();
}

void TestSliderScreen::nameEditorsWriteTheSelectedRoom()
{
    openWithTwoRooms();
    // A QVERIFY that fails inside a helper leaves only the helper. The test has to ask and return
    // by itself, or it would go on with a page that may not exist.
    if (QTest::currentTestFailed())
        return;

    QQuickItem *usbEditor = child(_harness->find(QStringLiteral("usbLabel")), QStringLiteral("rowEditor"));
    QCOMPARE(usbEditor->property("text").toString(), QStringLiteral("USB"));
    _harness->click(usbEditor);
    usbEditor->forceActiveFocus();
    // The click put the cursor wherever it landed in the text; End moves it behind "USB" so that
    // the new text is appended.
    QTest::keyClick(_harness->window(), Qt::Key_End);
    // Going through QByteArray leaves out the terminating zero. Looping over the bare literal
    // would send it as an eighth key.
    for (char key : QByteArray(" Laptop"))
        QTest::keyClick(_harness->window(), key);
    _harness->settle();
    QCOMPARE(SelectRoomController::deviceDetails().at(1).usbName, QStringLiteral("USB Laptop"));
    // The room that is not selected has to keep its old name.
    QCOMPARE(SelectRoomController::deviceDetails().at(0).usbName, QStringLiteral("USB"));
    QCOMPARE(controller()->usbName(), QStringLiteral("USB Laptop"));
    // "USB Laptop" has 10 characters, so the cursor is still at the end. If the stored name were
    // written back into the editor at each key and reset the cursor, letters would land in the
    // wrong place.
    QCOMPARE(usbEditor->property("cursorPosition").toInt(), 10);

    // Cleared, the name is stored empty.
    QQuickItem *audio2 = child(_harness->find(QStringLiteral("audioIn2Label")), QStringLiteral("rowEditor"));
    audio2->forceActiveFocus();
    QTest::keyClick(_harness->window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(_harness->window(), Qt::Key_Backspace);
    _harness->settle();
    QCOMPARE(SelectRoomController::deviceDetails().at(1).audioIn2Name, QString());
    QCOMPARE(audio2->property("text").toString(), QString());
    QVERIFY2(_station->received().isEmpty(), "names stay on this machine");
}

// Three ways to get a long name into the editor. A row fills in only the steps it needs: an empty
// text or a key of 0 means that the step is left out.
void TestSliderScreen::longNamesReachTheRoomWhole_data()
{
    QTest::addColumn<QString>("pasted"); // at the end of "USB", then
    QTest::addColumn<QString>("typed"); // key by key, then
    QTest::addColumn<int>("key"); // this key, then
    QTest::addColumn<QString>("typedAfter"); // key by key
    QTest::addColumn<QString>("expected");
    // The alphabet over and over, 3,000 letters long. As neighbouring letters differ, a lost or
    // swapped key changes the result, which a run of one letter would not show for a swap.
    QString letters;
    for (int i = 0; i < 3000; ++i)
        letters += QLatin1Char(char('a' + i % 26));
    QTest::newRow("3,000 characters typed")
        << QString() << letters << 0 << QString() << QStringLiteral("USB") + letters;
    QTest::newRow("pasted, then Home and typing")
        << letters << QString() << int(Qt::Key_Home) << QStringLiteral("Lab ") << QStringLiteral("Lab USB") + letters;
    // Modifier and key are packed into one int to fit the column, and the test unpacks them with
    // fromCombined(). Typing over the selection must leave just "Mic", with nothing of the long
    // text behind it.
    QTest::newRow("pasted, then Select All and typing")
        << letters << QString() << (Qt::ControlModifier | Qt::Key_A).toCombined() << QStringLiteral("Mic")
        << QStringLiteral("Mic");
}

void TestSliderScreen::longNamesReachTheRoomWhole()
{
    QFETCH(QString, pasted);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, typedAfter);
    QFETCH(QString, expected);
    openWithTwoRooms();
    if (QTest::currentTestFailed())
        return;
    QQuickItem *usbEditor = child(_harness->find(QStringLiteral("usbLabel")), QStringLiteral("rowEditor"));
    usbEditor->forceActiveFocus();
    QQuickWindow *window = _harness->window();
    QTest::keyClick(window, Qt::Key_End);
    if (!pasted.isEmpty()) {
        // The paste goes through the real clipboard and Ctrl+V, so the editor gets the whole text
        // in one change and not in 3,000 small ones.
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    }
    // toLatin1() is enough here because the table holds plain ASCII only; typeKeys() is the way
    // for other scripts.
    for (QChar c : typed)
        QTest::keyClick(window, c.toLatin1());
    if (key) {
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        QTest::keyClick(window, combination.key(), combination.keyboardModifiers());
    }
    for (QChar c : typedAfter)
        QTest::keyClick(window, c.toLatin1());
    _harness->settle();
    // The name has to agree in three places, the selected room, the controller and the editor,
    // while the other room keeps "USB".
    QCOMPARE(SelectRoomController::deviceDetails().at(1).usbName, expected);
    QCOMPARE(SelectRoomController::deviceDetails().at(0).usbName, QStringLiteral("USB"));
    QCOMPARE(controller()->usbName(), expected);
    QCOMPARE(usbEditor->property("text").toString(), expected);
}

// Four kinds of text times three click targets make 12 rows. The names are 300 to 375 UTF-16 units
// long, and the last three kinds are ones where units, characters and drawn glyphs do not match
// one to one or the text runs the other way.
void TestSliderScreen::aClickAfterTypingActs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("click");
    const QList<std::pair<const char *, QString>> names{
        {"Latin", QStringLiteral("abcdefghij").repeated(30)},
        {"CJK with emoji", QStringLiteral("ab\u65e5\U0001F600").repeated(75)},
        {"right to left", QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 ").repeated(30)},
        {"combining marks", QStringLiteral("e\u0301a\u0308o\u0323\u0302").repeated(50)},
    };
    for (const auto &[kind, name] : names)
        for (const char *click : {"back arrow", "slider", "other field"})
            QTest::addRow("%s, then the %s", kind, click) << name << QString::fromLatin1(click);
}

void TestSliderScreen::aClickAfterTypingActs()
{
    QFETCH(QString, name);
    QFETCH(QString, click);
    // The RQ-410 is used because it has both Audio In 2 and Audio In 3; the RQ-2K has no Audio In
    // 3 row.
    openWithTwoRooms(QStringLiteral("RQ-410"));
    if (QTest::currentTestFailed())
        return;
    QQuickWindow *window = _harness->window();
    QQuickItem *audio2 = child(_harness->find(QStringLiteral("audioIn2Label")), QStringLiteral("rowEditor"));
    QQuickItem *audio3 = child(_harness->find(QStringLiteral("audioIn3Label")), QStringLiteral("rowEditor"));
    QVERIFY(shows(audio2) && shows(audio3));

    _harness->click(audio2);
    QVERIFY(audio2->hasActiveFocus());
    // Selects the default name, so the first key typed replaces it and the stored name must equal
    // the typed text exactly.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    typeKeys(name);
    _harness->settle();
    // Checked before the click, so a failure further down is due to the click and not to the
    // typing.
    QCOMPARE(SelectRoomController::deviceDetails().at(1).audioIn2Name, name);

    if (click == QLatin1String("back arrow")) {
        // Read before the click, because the arrow changes it. One click must be enough: it may
        // not be spent on just taking the focus from the editor.
        const int depth = Router::instance()->depth();
        _harness->click(_harness->find(QStringLiteral("titleBackTapBox")));
        TRY_COMPARE(Router::instance()->depth(), depth - 1);
        // Leaving hands the edited rooms to the signed-in user's list.
        QCOMPARE(SelectRoomController::userDetails().rooms.value(1).audioIn2Name, name);
    } else if (click == QLatin1String("slider")) {
        QQuickItem *slider = child(_harness->find(QStringLiteral("audioIn3Row")), QStringLiteral("rowSlider"));
        // The slider belongs to another row than the editor, so the click has to end the typing
        // and move the thumb at the same time.
        _harness->click(slider, {slider->width() * 0.8, slider->height() / 2});
        // The query follows the level command, so once it is there the first recorded datagram is
        // the level. value(0) gives an empty array on an empty list, which then fails the match
        // instead of stopping the program.
        QVERIFY(_station->waitForPayload("#AIN1[I3];"));
        QVERIFY2(QRegularExpression(QStringLiteral("^#AIN1\\[I3,L\\d+\\];$"))
                     .match(QString::fromLatin1(_station->payloads().value(0)))
                     .hasMatch(),
            _station->payloads().value(0).constData());
        QVERIFY(!audio2->hasActiveFocus());
    } else {
        _harness->click(audio3);
        QVERIFY(audio3->hasActiveFocus() && !audio2->hasActiveFocus());
        // The click may have put the cursor inside "Audio In 3"; End makes sure " Lab" is added
        // behind it.
        QTest::keyClick(window, Qt::Key_End);
        typeKeys(QStringLiteral(" Lab"));
        _harness->settle();
        QCOMPARE(SelectRoomController::deviceDetails().at(1).audioIn3Name, QStringLiteral("Audio In 3 Lab"));
        // Typing in the second field must change neither the stored name nor the shown text of the
        // first.
        QCOMPARE(SelectRoomController::deviceDetails().at(1).audioIn2Name, name);
        QCOMPARE(audio2->property("text").toString(), name);
        // Takes the part of the tag before the comma, so "Latin, then the other field" gives
        // "mixer-typed-Latin". One picture per kind of text is made, as only this branch takes
        // one.
        shoot(QStringLiteral("mixer-typed-") + QString::fromLatin1(QTest::currentDataTag()).section(u',', 0, 0));
    }
}

// Unlike the other typing tests, this one leaves real time between the keys, so timers and redraws
// run while the name is half typed. A thousand keys at 50 ms take about 50 seconds.
void TestSliderScreen::typingAtAPersonsPaceComesOutWhole()
{
    openWithTwoRooms();
    if (QTest::currentTestFailed())
        return;
    QQuickItem *usbEditor = child(_harness->find(QStringLiteral("usbLabel")), QStringLiteral("rowEditor"));
    _harness->click(usbEditor);
    QTest::keyClick(_harness->window(), Qt::Key_A, Qt::ControlModifier);
    QString typed;
    for (int i = 0; i < 1000; ++i)
        typed += QLatin1Char(char('a' + i % 26));
    // 20 keys a second, each on its own beat of the test's clock, the page drawing between them.
    QElapsedTimer clock;
    clock.start();
    for (qsizetype key = 0; key < typed.size(); ++key) {
        // The due time is counted from the start and not from the key before, so small delays do
        // not add up: key 999 is due at 49,950 ms whatever happened earlier. A key that is already
        // late goes out at once. qWait() keeps the event loop running, which is what lets the page
        // draw.
        const qint64 due = key * 50;
        if (clock.elapsed() < due)
            QTest::qWait(int(due - clock.elapsed()));
        typeKeys(typed.mid(key, 1));
    }
    _harness->settle();
    QCOMPARE(SelectRoomController::deviceDetails().at(1).usbName, typed);
    QCOMPARE(usbEditor->property("text").toString(), typed);
}

void TestSliderScreen::strips()
{
    QVERIFY(openPage(landscapeWindow));
    settleChain();
    QQuickItem *strip = _harness->find(QStringLiteral("communicationErrorStrip"));
    // The strip has to be hidden while the station still answers, otherwise its appearance later
    // would say nothing.
    QVERIFY(!shows(strip));
    // With the default answers taken away the station stays silent, so the next query runs into
    // its timeout. The network itself is still up at this point, which is why the offline strip
    // must not show yet.
    _station->scriptDefault({});
    controller()->getMasterVolumeData(false);
    TRY_VERIFY(shows(strip));
    QCOMPARE(child(strip, QStringLiteral("errorStripText"))->property("text").toString(),
        QStringLiteral("Cannot communicate with the Audio device. Please contact your IT admin."));
    QQuickItem *bottom = _harness->find(QStringLiteral("mixerBottomStrips"));
    QVERIFY(!shows(bottom));
    // The error strip stands above the offline strip.
    _network->kinds = {};
    ConnectionUtil::instance()->checkStatus();
    _harness->settle();
    QVERIFY(shows(bottom));
    // The y axis points down, so the smaller value is the higher strip. Both must be visible
    // together, each for its own cause: a silent station and a lost connection.
    QVERIFY(strip->mapToScene({0, 0}).y() < bottom->mapToScene({0, 0}).y());
    shoot(QStringLiteral("mixer-RQ-410-silent-offline"));
}

// Provides main() with a GUI application, which the window, the key events and the clipboard need.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestSliderScreen)
#include "tst_slider_screen.moc"
