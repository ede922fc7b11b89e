// The event-buttons page against a fake base station on 127.0.0.230: the labels, the grid, the
// loading and empty states, demo mode, and the datagram each button fires.

#include "../documents/DocumentTestSupport.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "views/controls/ControlPageController.h"
#include "views/welcome/WelcomeController.h"

#include <QQuickItem>
#include <QTest>

#include <limits>
#include <memory>

using Reply = FakeBaseStationHttp::Reply;

namespace {
// init() gives this one address to both the session and the fixture, so the page under test talks
// to the fake station.
const QString host = QStringLiteral("127.0.0.230");
const QString eventsPath = QStringLiteral("/events");

// Four buttons (one without an id) and an event the page does not offer.
const QByteArray fourButtons = R"({"events":[
    {"id":3,"name":"*HDMI 1"},
    {"id":5,"name":"Lights"},
    {"id":12,"name":"**Projector"},
    {"name":"*No id"},
    {"id":7,"name":"*Power On"}]})";

// Reduces the buttons to their texts, so that one QCOMPARE checks number, order and wording
// together.
QStringList labels(const QList<ControlPageButton> &buttons)
{
    QStringList list;
    for (const ControlPageButton &button : buttons)
        list.append(button.label);
    return list;
}
} // namespace

class TestControlPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    void init();
    void cleanup();

    void buttonForEvent_data();
    void buttonForEvent();
    void gridOfEventsFiresTheirIds_data();
    void gridOfEventsFiresTheirIds();
    void demoButtonsAreInert();
    void spinnerWhileFetchingThenNoEvents();
    void eachOpeningFetchesAgain();

private:
    // Created in init() and destroyed in cleanup(), so request counts and received datagrams start
    // anew for each test and each data row.
    std::unique_ptr<BaseStationFixture> _station;
};

void TestControlPage::init()
{
    DocumentTestSupport::resetSession(host, QStringLiteral("Q-2K"));
    _station = std::make_unique<BaseStationFixture>(host);
    // A failure here makes Qt Test skip the test function, so no test runs against a station that
    // is not listening.
    QVERIFY(_station->isListening());
}

// The state is reset while the station still exists; the station goes last.
void TestControlPage::cleanup()
{
    TestEnvironment::resetState();
    _station.reset();
}

// The id, name and fires columns are QVariant so that an invalid value can stand for a missing
// field, which is different from 0 or an empty text.
void TestControlPage::buttonForEvent_data()
{
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QVariant>("fires");

    const QVariant none;
    // The first star is dropped wherever it stands and later ones stay: "**Strobe" gives
    // "*Strobe", and "Doc*Cam*" gives "DocCam*".
    QTest::newRow("one star") << QVariant(4) << QVariant("*HDMI 1") << "HDMI 1" << QVariant(4);
    QTest::newRow("two stars keep one") << QVariant(4) << QVariant("**Strobe") << "*Strobe" << QVariant(4);
    QTest::newRow("star inside") << QVariant(9) << QVariant("Doc*Cam*") << "DocCam*" << QVariant(9);
    QTest::newRow("no name fires its id") << QVariant(2) << none << "" << QVariant(2);
    QTest::newRow("no id is inert") << none << QVariant("*Bell") << "Bell" << none;
    // The cast comes before the addition, as int arithmetic would overflow. The row tests
    // 2147483648, one more than an int can hold: the label is still made, but the button has no id
    // to fire.
    QTest::newRow("id beyond the command is inert")
        << QVariant(qint64(std::numeric_limits<int>::max()) + 1) << QVariant("*Far") << "Far" << none;
}

void TestControlPage::buttonForEvent()
{
    QFETCH(QVariant, id);
    QFETCH(QVariant, name);
    QFETCH(QString, label);
    QFETCH(QVariant, fires);

    CorvelEvents event;
    // The field is set only for a valid value; otherwise the event keeps it as constructed, like a
    // reply that lacks the key.
    if (id.isValid())
        event.id = id.toLongLong();
    if (name.isValid())
        event.name = name.toString();
    const ControlPageButton button = ControlPageButton::forEvent(event);
    QCOMPARE(button.label, label);
    // QCOMPARE leaves the function on a mismatch, so eventId is dereferenced below only when the
    // button is active.
    QCOMPARE(button.isActive(), fires.isValid());
    if (fires.isValid())
        QCOMPARE(*button.eventId, fires.toInt());
}

void TestControlPage::gridOfEventsFiresTheirIds_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("landscape") << QSize(1280, 800);
    QTest::newRow("portrait") << QSize(800, 1200);
}

void TestControlPage::gridOfEventsFiresTheirIds()
{
    QFETCH(QSize, window);
    // The answer must be in place before load(), because opening the page starts the fetch.
    _station->http().answer(eventsPath, FakeBaseStationHttp::json(fourButtons));

    QmlHarness harness(window);
    QVERIFY2(harness.load(QStringLiteral("views/controls/ControlPage.qml")), qPrintable(harness.errors().join('\n')));
    TRY_VERIFY(harness.find(QStringLiteral("eventGrid"))->isVisible());
    auto *controller = ControllerRegistry::instance()->find<ControlPageController>();
    QVERIFY(controller);
    // "Lights" has no star and is left out. The others keep the order of the reply, and
    // "**Projector" loses one star only.
    QCOMPARE(labels(controller->buttons()), (QStringList{"HDMI 1", "*Projector", "No id", "Power On"}));
    QVERIFY(!harness.find(QStringLiteral("noEventsText"))->isVisible());
    QVERIFY(!harness.find(QStringLiteral("controlPageSpinner"))->isVisible());

    // Three columns whatever the orientation on a large display: a row of three, then one.
    QList<QQuickItem *> cells;
    for (int i = 0; i < 4; ++i)
        cells.append(harness.find(QStringLiteral("eventButton%1").arg(i)));
    QCOMPARE(cells[0]->y(), cells[2]->y());
    QVERIFY(cells[0]->x() < cells[1]->x() && cells[1]->x() < cells[2]->x());
    QCOMPARE(cells[3]->x(), cells[0]->x());
    // The second row starts 40 below the bottom edge of the first, so the expected y follows the
    // cell height instead of a fixed number.
    QCOMPARE(cells[3]->y(), cells[0]->y() + cells[0]->height() + 40);
    const qreal ratio = window.width() > window.height() ? 5.5 : 4.090909090909091;
    // The ratio is compared to two decimals, 550 or 409 after rounding, so small differences in
    // the laid-out size do not matter.
    QCOMPARE(qRound(cells[0]->width() / cells[0]->height() * 100), qRound(ratio * 100));

    // Each tap fires its event; the button without an id sends nothing.
    auto tap = [&](int i) { harness.click(cells[i]); };
    // The button without an id is tapped first. If it sent anything, that datagram would stand
    // ahead of the three expected ones, which follow the order of the taps: ids 3, 12 and 7.
    tap(2);
    tap(0);
    tap(1);
    tap(3);
    QVERIFY(_station->udp().waitForDatagrams(3));
    QUIET_COMPARE(_station->udp().payloads(), (QList<QByteArray>{"#EVT3[];", "#EVT12[];", "#EVT7[];"}), 100);
    QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
}

void TestControlPage::demoButtonsAreInert()
{
    // Demo mode is set before the page loads, so that the page already opens with the demo
    // buttons. No answer is registered for the events, as none should be asked for.
    WelcomeController::setIsDemoMode(true);
    QmlHarness harness;
    QVERIFY(harness.load(QStringLiteral("views/controls/ControlPage.qml")));
    TRY_VERIFY(harness.find(QStringLiteral("eventGrid"))->isVisible());
    auto *controller = ControllerRegistry::instance()->find<ControlPageController>();
    QCOMPARE(labels(controller->buttons()), (QStringList{"HDMI 1", "DocCam", "Strobe", "Power On"}));
    for (int i = 0; i < 4; ++i) {
        QQuickItem *cell = harness.find(QStringLiteral("eventButton%1").arg(i));
        harness.click(cell);
        // The direct call goes round the cell, so it shows that the controller itself sends
        // nothing, whatever the tap does.
        controller->fireEvent(i);
    }
    QVERIFY(harness.find(QStringLiteral("exitDemoModeStrip")));
    QUIET_VERIFY(_station->udp().received().isEmpty(), 200);
    QCOMPARE(_station->http().count(eventsPath), 0);
}

void TestControlPage::spinnerWhileFetchingThenNoEvents()
{
    // The only event has no star, so the fetch succeeds and still yields no button. This is the
    // empty state after a good reply, not after an error.
    Reply slow = FakeBaseStationHttp::json(R"({"events":[{"id":1,"name":"Not a button"}]})");
    // The delay keeps the request open long enough for the spinner to be seen.
    slow.delayMs = 400;
    _station->http().answer(eventsPath, slow);

    QmlHarness harness;
    QVERIFY(harness.load(QStringLiteral("views/controls/ControlPage.qml")));
    TRY_VERIFY(harness.find(QStringLiteral("controlPageSpinner"))->isVisible());
    QVERIFY(!harness.find(QStringLiteral("eventGrid"))->isVisible());
    QVERIFY(!harness.find(QStringLiteral("noEventsText"))->isVisible());
    TRY_VERIFY(harness.find(QStringLiteral("noEventsText"))->isVisible());
    QVERIFY(!harness.find(QStringLiteral("controlPageSpinner"))->isVisible());
    QCOMPARE(_station->http().count(eventsPath), 1);
}

void TestControlPage::eachOpeningFetchesAgain()
{
    _station->http().answer(eventsPath, FakeBaseStationHttp::json(R"({"events":[{"id":1,"name":"*A"}]})"));
    // The loop counter is also the expected total of requests, because the station outlives both
    // passes: 1 after the first opening, 2 after the second.
    for (int opening = 1; opening <= 2; ++opening) {
        {
            // The harness ends with the inner block, so the page is gone before the registry drops
            // its controller.
            QmlHarness harness;
            QVERIFY(harness.load(QStringLiteral("views/controls/ControlPage.qml")));
            TRY_COMPARE(_station->http().count(eventsPath), opening);
            TRY_VERIFY(harness.find(QStringLiteral("eventGrid"))->isVisible());
            QCOMPARE(harness.find(QStringLiteral("eventGrid"))->property("contentY").toReal(), 0.0);
        }
        // The page's controller goes with its route.
        ControllerRegistry::instance()->clearForTesting();
    }
}

QTEST_MAIN(TestControlPage)
#include "tst_control_page.moc"
