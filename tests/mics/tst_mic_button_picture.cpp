// The picture area of the teacher-microphone page: the labels pinned next to the programmed
// buttons, what the area shows, the zoom it takes from the window, and the phone's zoom and pan.

#include "model_Class/JsonNode.h"
#include "model_Class/JsonNodeParser.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/SizeConfig.h"
#include "view_models/MicEventStore.h"
#include "views/TeachersMic/DoubleTapSequence.h"
#include "views/TeachersMic/MicButtonLabels.h"
#include "views/TeachersMic/TeacherMicButtonPicture.h"
#include "views/TeachersMic/TeacherMicPictureLayout.h"
#include "views/TeachersMic/TeacherMicZoom.h"
#include "views/welcome/WelcomeController.h"

#include <QSignalSpy>
#include <QTest>

using Row = MicButtonLabels::Row;
using PictureMode = TeacherMicButtonPicture::Mode;
// QTest keeps table cells as QVariant values, so a type of the project's own that serves as a data
// column, such as the QList<Row> in labelRows_data(), has to be known to the metatype system
// before addColumn and QFETCH can use it. The declarations stand outside the anonymous namespace
// because the macro must be expanded at global scope.
Q_DECLARE_METATYPE(Buttons)
Q_DECLARE_METATYPE(QList<Row>)

namespace {
// Builds one record from literal JSON. The text must parse and must form a valid record, since
// both optionals are dereferenced straight after the asserts.
Buttons button(const QByteArray &json)
{
    const std::optional<JsonNode> node = JsonNodeParser::parse(QString::fromUtf8(json));
    Q_ASSERT(node);
    const std::optional<Buttons> record = Buttons::fromJson(*node);
    Q_ASSERT(record);
    return *record;
}

// Same as button(), but for a whole event document. The JSON must be one that MicEventModel
// accepts, even where it holds no buttons, as "{}" does in the area test.
MicEventModel document(const QByteArray &json)
{
    const std::optional<JsonNode> node = JsonNodeParser::parse(QString::fromUtf8(json));
    Q_ASSERT(node);
    return *MicEventModel::fromJson(*node);
}

// Compares all 16 elements with an absolute tolerance, so that rounding in the float matrix of a
// finished animation does not count as a difference.
bool fuzzyEqual(const QMatrix4x4 &a, const QMatrix4x4 &b)
{
    for (int i = 0; i < 16; ++i) {
        if (std::abs(a.constData()[i] - b.constData()[i]) > 1e-4f)
            return false;
    }
    return true;
}

// The expected matrix for a zoom that keeps the point (x, y) where it is.
QMatrix4x4 zoomedAround(qreal x, qreal y, qreal scale)
{
    QMatrix4x4 matrix;
    // The scale is multiplied in after the translation and so acts on a point first. With x = 100
    // and scale 2 the shift is -100, and the point 100 goes to 200 - 100 = 100.
    matrix.translate(float(-x * (scale - 1)), float(-y * (scale - 1)));
    matrix.scale(float(scale), float(scale), 1);
    return matrix;
}
} // namespace

// QTest runs the private slots as tests and takes the rows for a slot from the one with the same
// name plus _data. The event store, the demo mode and the window size are static state shared by
// the tests, so init() puts them back before each run.
class TestMicButtonPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    void init()
    {
        // Some tests end with demo mode on, a filled store or a phone-sized window. Without these
        // resets the result of the next test would depend on the running order.
        MicEventStore::resetForTesting();
        WelcomeController::setIsDemoMode(false);
        SizeConfig::resetForTesting();
        // The starting size is a wide window at pixel ratio 1. labelsInDrawingOrder() relies on it
        // for the offsets it reads before it switches to a phone.
        SizeConfig::init(MediaQueryData{QSizeF(1600, 950), {}, 1.0});
    }

    void eventNames_data();
    void eventNames();
    void offsets_data();
    void offsets();
    void labelRows_data();
    void labelRows();
    void alertLabel_data();
    void alertLabel();

    void areaFollowsTheButtonDocument();
    void labelsInDrawingOrder();
    void zoomFromTheWindow_data();
    void zoomFromTheWindow();

    void doubleTapsAtAPersonsRhythm_data();
    void doubleTapsAtAPersonsRhythm();
    void doubleTapZoomsAroundThePointAndBack();
    void pinchStaysWithinItsScales();
    void panOnlyWhileZoomedAndWithinTheEdges();
};

void TestMicButtonPicture::eventNames_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("modifier");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << QByteArray(R"({"events":[{"modifier":"short","name":"Alert"}]})") << "short" << true
                           << "Alert";
    // Only the leading star goes; the second one, inside the name, stays.
    QTest::newRow("first star removed") << QByteArray(R"({"events":[{"modifier":"long","name":"*Call*Office"}]})")
                                        << "long" << true << "Call*Office";
    // Removing the star leaves an empty name, and an event with an empty name counts as not
    // available.
    QTest::newRow("star only is not available")
        << QByteArray(R"({"events":[{"modifier":"medium","name":"*"}]})") << "medium" << false << "";
    // The first event with the modifier decides. The second "short" event has a name, but it is
    // not used as a replacement.
    QTest::newRow("first of two without a name")
        << QByteArray(R"({"events":[{"modifier":"short"},{"modifier":"short","name":"Later"}]})") << "short" << false
        << "";
    QTest::newRow("modifier compared exactly")
        << QByteArray(R"({"events":[{"modifier":"Short","name":"Alert"}]})") << "short" << false << "";
    QTest::newRow("no events") << QByteArray(R"({"type":"up"})") << "short" << false << "";
}

void TestMicButtonPicture::eventNames()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, modifier);
    QFETCH(bool, available);
    QFETCH(QString, name);
    const Buttons subject = button(json);
    QCOMPARE(MicButtonLabels::isEventAvailable(subject, modifier), available);
    // value_or makes a missing name and an empty one look the same, so the expected "" in the
    // table covers both.
    QCOMPARE(MicButtonLabels::getEventNameByModifier(subject, modifier).value_or(QString()), name);
}

void TestMicButtonPicture::offsets_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("phonePortrait");
    QTest::addColumn<QPointF>("offset");

    // Two available events, shared by several rows. The vertical offset depends on how many events
    // are available, so the same pair gives a comparable case for each button type.
    const QByteArray shortAndLong = R"("events":[{"modifier":"short","name":"A"},{"modifier":"long","name":"B"}])";
    QTest::newRow("up, short and long") << QByteArray(R"({"type":"up",)" + shortAndLong + "}") << false
                                        << QPointF(0.38, -0.24);
    QTest::newRow("up, none") << QByteArray(R"({"type":"up"})") << false << QPointF(0.38, -0.28);
    // The height gives the count away: for "up" it is -0.28 with no events, -0.24 with two and
    // -0.19 here, so the medium event named "*" is left out of the count.
    QTest::newRow("up, star-only medium does not count")
        << QByteArray(R"({"type":"up","events":[{"modifier":"short","name":"A"},{"modifier":"medium","name":"*"}]})")
        << false << QPointF(0.38, -0.19);
    QTest::newRow("down, one") << QByteArray(R"({"type":"down","events":[{"modifier":"long","name":"B"}]})") << false
                               << QPointF(0.38, 0.357);
    QTest::newRow("circle, three") << QByteArray(
        R"({"type":"circle","events":[{"modifier":"short","name":"A"},{"modifier":"medium","name":"M"},)"
        R"({"modifier":"long","name":"B"}]})")
                                   << false << QPointF(0.38, 0.58);
    QTest::newRow("diamond, two") << QByteArray(R"({"type":"diamond",)" + shortAndLong + "}") << false
                                  << QPointF(-0.89, 0.6);
    // Portrait on a phone changes only the horizontal part, from -0.89 to -0.87; the height for
    // two events stays 0.6.
    QTest::newRow("diamond on a phone in portrait")
        << QByteArray(R"({"type":"diamond",)" + shortAndLong + "}") << true << QPointF(-0.87, 0.6);
    QTest::newRow("alert") << QByteArray(R"({"type":"alert",)" + shortAndLong + "}") << false << QPointF(-0.97, -0.55);
    // The alert height is -0.55 both with two events and with none, so unlike "up" it does not
    // follow the event count here.
    QTest::newRow("alert on a phone in portrait") << QByteArray(R"({"type":"alert"})") << true << QPointF(-0.92, -0.55);
    // Types are compared exactly, and an unknown or missing type gives the zero offset even when
    // the button has events.
    QTest::newRow("capital Up is unknown")
        << QByteArray(R"({"type":"Up",)" + shortAndLong + "}") << false << QPointF(0, 0);
    QTest::newRow("no type") << QByteArray(R"({})") << false << QPointF(0, 0);
}

void TestMicButtonPicture::offsets()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, phonePortrait);
    QFETCH(QPointF, offset);
    const Buttons subject = button(json);
    QCOMPARE(MicButtonLabels::getOffsetForButton(subject.type.value_or(QString()), subject, phonePortrait), offset);
}

void TestMicButtonPicture::labelRows_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QList<Row>>("rows");

    // The JSON lists long before short, yet the rows come out short first: the order is fixed by
    // modifier, not by the document. The star is removed here too.
    QTest::newRow("up: short then long") << QByteArray(
        R"({"type":"up","events":[{"modifier":"long","name":"B"},{"modifier":"short","name":"*A"}]})")
                                         << QList<Row>{{"short", "A", "assets/images/Bit_1.svg", 19, false},
                                                {"long", "B", "assets/images/Bit_3.svg", 5, false}};
    // The last field is true for the diamond and false for the other types in this table.
    QTest::newRow("diamond reads name first")
        << QByteArray(R"({"type":"diamond","events":[{"modifier":"medium","name":"M"}]})")
        << QList<Row>{{"medium", "M", "assets/images/Bit_2.svg", 12, true}};
    // An unknown type still gets its rows, although getOffsetForButton() gives it a zero offset.
    QTest::newRow("capital Up like any other")
        << QByteArray(R"({"type":"Up","events":[{"modifier":"short","name":"A"}]})")
        << QList<Row>{{"short", "A", "assets/images/Bit_1.svg", 19, false}};
    QTest::newRow("no usable names") << QByteArray(R"({"type":"down","events":[{"modifier":"short","name":""}]})")
                                     << QList<Row>{};
}

void TestMicButtonPicture::labelRows()
{
    QFETCH(QByteArray, json);
    QFETCH(QList<Row>, rows);
    QCOMPARE(MicButtonLabels::rows(button(json)), rows);
}

void TestMicButtonPicture::alertLabel_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");

    // Two differences from getEventNameByModifier(): a long event without a name is passed over in
    // favour of a later one that has a name, and the star is kept.
    QTest::newRow("long name kept as stored")
        << QByteArray(R"({"type":"alert","events":[{"modifier":"long"},{"modifier":"long","name":"*Lockdown"}]})")
        << "*Lockdown";
    // Only long events supply the alert text; a named short event still leads to the fallback.
    QTest::newRow("only a short event") << QByteArray(R"({"type":"alert","events":[{"modifier":"short","name":"A"}]})")
                                        << "No Action";
    QTest::newRow("no events") << QByteArray(R"({"type":"alert"})") << "No Action";
}

void TestMicButtonPicture::alertLabel()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, text);
    QCOMPARE(MicButtonLabels::alertText(button(json)), text);
}

// Spinner while the first button fetch runs without a cached copy; the labelled picture for a
// document with buttons (not in demo mode); the static picture otherwise.
void TestMicButtonPicture::areaFollowsTheButtonDocument()
{
    MicEventStore *state = MicEventStore::instance();
    TeacherMicButtonPicture picture;
    QCOMPARE(picture.mode(), PictureMode::StaticPicture);

    state->setIsLoadingMicEvent(true);
    QCOMPARE(picture.mode(), PictureMode::Spinner);
    state->setMicEventResponse(document(R"({"mictypes":[{"buttons":[{"type":"up"}]}]})"));
    // The test does not switch the loading flag off itself. Once a local copy counts as loaded,
    // the labelled picture may show in place of the spinner.
    state->setHasLocalMicDataLoaded(true);
    QCOMPARE(picture.mode(), PictureMode::ButtonPicture);
    // One button gives two labels, because the mute label is added to those of the document. The
    // button counts even though it has no events.
    QCOMPARE(picture.labels().size(), 2);

    // Four documents without usable buttons: an empty list, a first entry with an empty button
    // list, a first entry without one, and no list at all. In the third, the second entry does
    // have a button, which shows that only the first entry is read.
    for (const QByteArray &json : {QByteArray(R"({"mictypes":[]})"), QByteArray(R"({"mictypes":[{"buttons":[]}]})"),
             QByteArray(R"({"mictypes":[{}, {"buttons":[{"type":"up"}]}]})"), QByteArray(R"({})")}) {
        state->setMicEventResponse(document(json));
        QCOMPARE(picture.mode(), PictureMode::StaticPicture);
        QVERIFY(picture.labels().isEmpty());
    }

    // The loop leaves a document without buttons, which would show the static picture anyway.
    // Buttons are put back first so that demo mode is the only reason for the result.
    state->setMicEventResponse(document(R"({"mictypes":[{"buttons":[{"type":"up"}]}]})"));
    WelcomeController::setIsDemoMode(true);
    QCOMPARE(picture.mode(), PictureMode::StaticPicture);
}

void TestMicButtonPicture::labelsInDrawingOrder()
{
    // The store is filled before the picture is created, so the picture must take up the state it
    // finds and not only later changes.
    MicEventStore::instance()->setHasLocalMicDataLoaded(true);
    MicEventStore::instance()->setMicEventResponse(
        document(R"({"mictypes":[{"buttons":[{"type":"alert","events":[{"modifier":"long","name":"Call"}]},)"
                 R"({"type":"diamond","events":[{"modifier":"short","name":"Lights"}]}]}]})"));
    TeacherMicButtonPicture picture;
    QVariantList labels = picture.labels();
    QCOMPARE(labels.size(), 3);
    QCOMPARE(labels.at(0).toMap().value("kind").toString(), QStringLiteral("alert"));
    QCOMPARE(labels.at(0).toMap().value("text").toString(), QStringLiteral("Call"));
    // With a single event the diamond label sits at 0.68; the two-event row in offsets_data()
    // expects 0.6.
    QCOMPARE(labels.at(1).toMap().value("offset").toPointF(), QPointF(-0.89, 0.68));
    QVERIFY(labels.at(1).toMap().value("alignRight").toBool());
    // The mute label is not in the document. It comes last, after the buttons in document order.
    QCOMPARE(labels.at(2).toMap().value("text").toString(), QStringLiteral("Mute/Unmute"));
    QCOMPARE(labels.at(2).toMap().value("offset").toPointF(), QPointF(-0.88, 0.075));

    // A phone in portrait moves the left-hand labels in.
    QSignalSpy relabelled(&picture, &TeacherMicButtonPicture::labelsChanged);
    SizeConfig::init(MediaQueryData{QSizeF(400, 700), {}, 1.0});
    QVERIFY(SizeConfig::isPhone());
    // No event loop runs between the resize and this check, so the signal has to be emitted during
    // SizeConfig::init(), and exactly once.
    QCOMPARE(relabelled.size(), 1);
    // The list is a copy taken before the resize, so it must be read again to see the new offsets.
    labels = picture.labels();
    QCOMPARE(labels.at(0).toMap().value("offset").toPointF(), QPointF(-0.92, -0.55));
    QCOMPARE(labels.at(2).toMap().value("offset").toPointF(), QPointF(-0.85, 0.075));
}

void TestMicButtonPicture::zoomFromTheWindow_data()
{
    QTest::addColumn<QSizeF>("window");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("otherDevice");
    QTest::addColumn<qreal>("phone");

    QTest::newRow("1600 x 950") << QSizeF(1600, 950) << 1.0 << 0.12 << 0.473;
    QTest::newRow("1100 x 750") << QSizeF(1100, 750) << 1.0 << 0.13 << 0.97;
    // At the same window size, a pixel ratio of 1.5 raises the value for other devices from 0.13
    // to 0.28, while the phone value stays 0.97.
    QTest::newRow("1100 x 750 at 1.5") << QSizeF(1100, 750) << 1.5 << 0.28 << 0.97;
    QTest::newRow("portrait") << QSizeF(800, 1280) << 1.0 << 0.28 << 0.97;
}

void TestMicButtonPicture::zoomFromTheWindow()
{
    QFETCH(QSizeF, window);
    QFETCH(qreal, ratio);
    QFETCH(qreal, otherDevice);
    QFETCH(qreal, phone);
    // Both functions get the same window, whichever device it would suit, so each row pins down
    // two independent results.
    QCOMPARE(TeacherMicPictureLayout::zoomForOtherDevice(window.width(), window.height(), ratio), otherDevice);
    QCOMPARE(TeacherMicPictureLayout::zoomForPhone(window.width(), window.height(), ratio), phone);
}

void TestMicButtonPicture::doubleTapsAtAPersonsRhythm_data()
{
    // Presses and their ends in order, with a double-click interval of 400 ms and a distance of
    // 10: "p<ms>@<x>" a press, "t<ms>" its release as a tap, "c" its end without a tap.
    QTest::addColumn<QString>("events");
    // The taps that complete a double tap, by their place among the taps.
    QTest::addColumn<QList<int>>("doubleTaps");
    QTest::newRow("quick") << "p0@0 t60 p160@0 t220" << QList<int>{1};
    // How long a press is held does not matter. The interval runs from the release of the first
    // tap to the next press, here 160 - 60 = 100 ms.
    QTest::newRow("second press held 1.5 s") << "p0@0 t60 p160@0 t1660" << QList<int>{1};
    QTest::newRow("first press held 3 s") << "p0@0 t3000 p3100@0 t3160" << QList<int>{1};
    // The limit is inclusive: 460 - 60 is exactly 400 ms and still counts, while 461 in the next
    // row gives 401 and does not.
    QTest::newRow("second press just in time") << "p0@0 t60 p460@0 t520" << QList<int>{1};
    QTest::newRow("second press just late") << "p0@0 t60 p461@0 t520" << QList<int>{};
    // The distance limit is inclusive as well: 10 is near enough, 11 is not.
    QTest::newRow("second press just near") << "p0@0 t60 p160@10 t220" << QList<int>{1};
    QTest::newRow("second press too far") << "p0@0 t60 p160@11 t220" << QList<int>{};
    // A completed double tap uses up both taps. The third tap comes only 100 ms after the second,
    // yet it starts a new pair, which the fourth completes.
    QTest::newRow("four taps, two double taps") << "p0@0 t60 p160@0 t220 p320@0 t380 p480@0 t540" << QList<int>{1, 3};
    QTest::newRow("three taps, one double tap") << "p0@0 t60 p160@0 t220 p320@0 t380" << QList<int>{1};
    QTest::newRow("first press dragged off") << "p0@0 c p160@0 t220" << QList<int>{};
    // The last press comes 240 ms after the first tap's release, within the interval, but the
    // cancelled press in between has discarded that tap.
    QTest::newRow("second press dragged off") << "p0@0 t60 p160@0 c p300@0 t360" << QList<int>{};
}

void TestMicButtonPicture::doubleTapsAtAPersonsRhythm()
{
    QFETCH(QString, events);
    QFETCH(QList<int>, doubleTaps);
    DoubleTapSequence taps(400, 10);
    QList<int> completed;
    int tapIndex = 0;
    const QStringList steps = events.split(QLatin1Char(' '));
    for (const QString &step : steps) {
        // Without its letter, "p160@0" splits into "160" and "0", and "t60" into just "60". For
        // "c" one empty part is left, which is not read.
        const QStringList parts = step.mid(1).split(QLatin1Char('@'));
        if (step.startsWith(QLatin1Char('p'))) {
            // All presses have y = 0, so the distance between two of them is simply the difference
            // of their x values.
            taps.press(QPointF(parts.value(1).toDouble(), 0), parts.first().toLongLong());
        } else if (step.startsWith(QLatin1Char('t'))) {
            // tapped() reports whether this release completes a double tap. The index grows with
            // each tap but not with a cancelled press, so it matches the places given in the
            // table.
            if (taps.tapped(parts.first().toLongLong()))
                completed.append(tapIndex);
            ++tapIndex;
        } else {
            taps.cancelled();
        }
    }
    QCOMPARE(completed, doubleTaps);
}

void TestMicButtonPicture::doubleTapZoomsAroundThePointAndBack()
{
    TeacherMicZoom zoom;
    zoom.setViewportSize(QSizeF(400, 300));
    // The point is handed over on the press and the zoom starts with doubleTap(), so the two calls
    // belong together in this order.
    zoom.doubleTapDown(QPointF(100, 50));
    zoom.doubleTap();
    // Half-way through, the zoom has not ended early.
    QVERIFY(TestTimeouts::expectQuiet(TeacherMicZoom::animationMs / 2, [&] { return zoom.scale() < 2; }));
    QVERIFY(zoom.scale() > 1 && zoom.scale() < 2);
    TRY_VERIFY(fuzzyEqual(zoom.transformation(), zoomedAround(100, 50, 2)));
    QVERIFY(zoom.isPanEnabled());
    // The tapped point stays where it was.
    QCOMPARE(zoom.transformation().map(QPointF(100, 50)), QPointF(100, 50));

    // The second double tap is at another point on purpose: while zoomed in, it leads back to the
    // identity and does not zoom around the new point.
    zoom.doubleTapDown(QPointF(300, 200));
    zoom.doubleTap();
    TRY_VERIFY(zoom.transformation().isIdentity());
    QVERIFY(!zoom.isPanEnabled());
}

void TestMicButtonPicture::pinchStaysWithinItsScales()
{
    TeacherMicZoom zoom;
    zoom.setViewportSize(QSizeF(400, 300));
    zoom.gestureStart();
    // Half of scale 1 would be 0.5, so the lower limit of 1 holds. The factor 10 below runs into
    // the upper limit of 4.
    zoom.gestureScale(0.5, QPointF(200, 150));
    QCOMPARE(zoom.scale(), 1.0);
    zoom.gestureScale(10, QPointF(200, 150));
    QCOMPARE(zoom.scale(), 4.0);
    QVERIFY(zoom.isPanEnabled());
    zoom.gestureEnd();
    QCOMPARE(zoom.scale(), 4.0);

    // Back to scale 1 away from the centre leaves a translation; the release clears it.
    zoom.gestureStart();
    // The factor applies to the scale at the start of this gesture, which the last one left at 4:
    // 4 * 0.25 = 1.
    zoom.gestureScale(0.25, QPointF(0, 0));
    QCOMPARE(zoom.scale(), 1.0);
    zoom.gestureEnd();
    QVERIFY(zoom.transformation().isIdentity());
    QVERIFY(!zoom.isPanEnabled());
}

void TestMicButtonPicture::panOnlyWhileZoomedAndWithinTheEdges()
{
    TeacherMicZoom zoom;
    zoom.setViewportSize(QSizeF(400, 300));
    zoom.gestureStart();
    // At scale 1 the content just fills the viewport, so a pan has no effect even during a
    // gesture.
    zoom.gesturePan(QPointF(-50, -50));
    QVERIFY(zoom.transformation().isIdentity());

    // Zooming around the origin adds no translation. The content is now 800 x 600 in a 400 x 300
    // viewport, so it can move between 0 and -400 across and between 0 and -300 down.
    zoom.gestureScale(2, QPointF(0, 0));
    zoom.gesturePan(QPointF(-150, -100));
    QCOMPARE(zoom.transformation().map(QPointF(0, 0)), QPointF(-150, -100));
    // No further than the content's far edges.
    zoom.gesturePan(QPointF(-1000, -1000));
    // The pan stops at (-400, -300). The far corner then maps to 2 * 400 - 400 = 400 and 2 * 300 -
    // 300 = 300, the corner of the viewport.
    QCOMPARE(zoom.transformation().map(QPointF(400, 300)), QPointF(400, 300));
    zoom.gesturePan(QPointF(5000, 5000));
    // In the other direction the translation stops at zero, so no gap opens at the left or top
    // edge.
    QCOMPARE(zoom.transformation().map(QPointF(0, 0)), QPointF(0, 0));
}

// Supplies main() with an application object. The moc file included below is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMicButtonPicture)
#include "tst_mic_button_picture.moc"
