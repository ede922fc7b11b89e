// The real Veloran on the test's X server: signed in to a room whose base station is a fake, the
// teacher-microphone page with its documents (the stored copy first, then the live one), Locate
// and the two option switches, and the student-microphone page with the list of the live
// document; and, entered from the splash screen, demo mode, in which both pages show their demo
// content and nothing reaches the base station of the stored session. Where to click, and what
// each page looks like, comes from the same pages laid out in this process first.
//
// With VELORAN_TEST_SHOTS naming a folder, the window is saved there at each step.

#include "../documents/DocumentTestSupport.h"
#include "MicsEndToEnd.h"
#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"
#include "support/ProgramRunner.h"
#include "support/SplashChoices.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BaseStationStore.h"
#include "view_models/base_station/documents/MicDocumentCache.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"
#include "widgets/mic_widgets/MicrophoneDisplay.h"

#include <QQuickItem>
#include <QTest>

namespace {
const QString signedInStation = QStringLiteral("127.0.0.213");
const QString demoStation = QStringLiteral("127.0.0.214");

const QByteArray cachedMics = R"({"micinfo":[{"id":5,"type":"teacher","state":"active","fwversion":"1.10"}]})";
const QByteArray liveMics = R"({"micinfo":[{"id":5,"type":"teacher","state":"active","fwversion":"2.10"},)"
                            R"({"id":9,"type":"student","state":"active","fwversion":"1.40"},)"
                            R"({"id":11,"type":"student","state":"inactive"}]})";
const QByteArray noMics = R"({"micinfo":[]})";
const QByteArray options = R"({"options":{"fnd":{"parameters":{"enable":{"default":"on"}}}}})";
const QByteArray buttons
    = R"({"mictypes":[{"buttons":[{"type":"up","events":[{"modifier":"short","name":"Volume up"}]}]}]})";

const QString teacherPage = QStringLiteral("views/TeachersMic/TeacherMic.qml");
const QString studentPage = QStringLiteral("views/student_mic/StudentMic.qml");

// The session of the program, set here for the pages laid out in this process, with the stored
// documents the pages show first. No address here: these pages send nothing.
void layOutAs(const QByteArray &storedMics, bool demo)
{
    DocumentTestSupport::resetSession(QString(), QStringLiteral("RQ-2K"));
    // The rows follow the new device state.
    MicrophoneDisplay::resetForTesting();
    GetIpAddressFromTextfeild::setRoomName(demo ? QStringLiteral("Room") : QStringLiteral("Lab 4"));
    GetIpAddressFromTextfeild::setName(demo ? QStringLiteral("Your name") : QStringLiteral("Ana"));
    SplashScreenController::setIsLogin(!demo);
    WelcomeController::setIsDemoMode(demo);
    // The base station answered the program's start (demo mode asks none).
    BaseStationStore::instance()->setIsBaseStationAvailable(true);
    MicDocumentCache::write(MicDocumentCache::micInfoKey, QString::fromUtf8(storedMics));
    MicDocumentCache::write(MicDocumentCache::micOptionsKey, QString::fromUtf8(options));
    MicDocumentCache::write(MicDocumentCache::micEventKey, QString::fromUtf8(buttons));
}

// The home page with its two microphone buttons.
struct Home
{
    QPointF teacherMicButton;
    QPointF studentMicButton;
    QImage picture;
};

Home homeAsShown()
{
    const std::unique_ptr<PageLayout> layout = MicsEndToEnd::homePageWithBaseStation();
    const QPointF teacher = layout->centreOf(QStringLiteral("teacherMicButton"));
    const QPointF student = layout->centreOf(QStringLiteral("studentMicButton"));
    return {teacher, student, layout->picture()};
}

QImage pictureOf(const QString &page, const QString &readyItem)
{
    PageLayout layout(page);
    if (!layout.waitFor(readyItem))
        qWarning() << page << "shows no" << readyItem << layout.errors();
    return layout.picture();
}
} // namespace

class TestMicsEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void teacherMicDocumentsLocateAndOptions();
    void studentMicShowsTheLiveList();
    void demoModeShowsTheMicPagesAndSendsNothing();
};

void TestMicsEndToEnd::initTestCase()
{
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
    TestEnvironment::setUpApplication();
    TestEnvironment::installFakeConnectivity();
}

void TestMicsEndToEnd::teacherMicDocumentsLocateAndOptions()
{
    layOutAs(cachedMics, false);
    const Home home = homeAsShown();
    QRect firmware;
    QImage teacherCached;
    {
        PageLayout layout(teacherPage);
        firmware = layout.rectOf(QStringLiteral("micRowSubtitle"), QStringLiteral("micRow0"));
        teacherCached = layout.picture();
    }
    QPointF locate, kestivaBox, claruneBox, backArrow;
    QImage teacherLive;
    {
        layOutAs(liveMics, false);
        PageLayout layout(teacherPage);
        locate = layout.centreOf(QStringLiteral("micRowLocate"), QStringLiteral("micRow0"));
        kestivaBox = layout.centreOf(QStringLiteral("kestivaRowCheckBox"));
        claruneBox = layout.centreOf(QStringLiteral("claruneRowCheckBox"));
        backArrow = layout.centreOf(QStringLiteral("titleBackTapBox"));
        teacherLive = layout.picture();
    }
    for (const QPointF &place : {home.teacherMicButton, locate, kestivaBox, claruneBox, backArrow})
        QVERIFY(place.x() >= 0);
    QVERIFY(!firmware.isEmpty());

    BaseStationFixture station(signedInStation);
    QVERIFY(station.isListening());
    station.udp().script("#AUD1[];", {{"AUD1 M0 0 55"}});
    station.udp().script("#OPT1[P1];", {{"#OPT1 P1 1"}});
    station.udp().script("#OPT2[P1];", {{"#OPT2 P1 0"}});
    FakeBaseStationHttp::Reply slowMics = FakeBaseStationHttp::json(liveMics);
    slowMics.delayMs = 4'000;
    station.http().answer(QStringLiteral("/wms/mics"), slowMics);
    station.http().answer(QStringLiteral("/wms/options"), FakeBaseStationHttp::json(options));
    station.http().answer(QStringLiteral("/wms/mics/buttons"), FakeBaseStationHttp::json(buttons));
    station.http().answer(QStringLiteral("/kmicid.cgi"), FakeBaseStationHttp::status(200));
    station.http().answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"notpaired"})"));
    station.http().answer(QStringLiteral("/scripts/sableth.cgi"), FakeBaseStationHttp::text("var sablethMode = 1;"));

    QJsonObject session = MicsEndToEnd::signedInSession(signedInStation, QStringLiteral("RQ-2K"));
    session.insert(QStringLiteral("cachedMicInfo"), QString::fromUtf8(cachedMics));
    ProgramRunner program(session);
    WindowDriver window(program, QStringLiteral("mics-e2e"));
    QVERIFY2(MicsEndToEnd::waitForHome(program, window, station.udp()), program.tail().constData());
    window.picture(QStringLiteral("home"));
    QVERIFY(window.tapUntilShows(home.teacherMicButton, home.picture, teacherCached, QStringLiteral("teacher")));
    // The stored copy first, while the live list is on its way.
    QVERIFY(window.waitUntilShows(teacherCached, teacherLive, QStringLiteral("teacher-cached"), firmware, 10'000));
    // The three documents, the microphone list slowly; both option queries.
    // They leave together, each on its own connection, so they arrive in any order.
    for (const QString &path :
        {QStringLiteral("/wms/mics"), QStringLiteral("/wms/options"), QStringLiteral("/wms/mics/buttons")})
        QVERIFY2(TestTimeouts::waitFor([&] { return station.http().count(path) >= 1; }, 10'000),
            qPrintable(path + QLatin1Char('\n') + QString::fromUtf8(program.tail())));
    QVERIFY(station.udp().waitForPayload("#OPT2[P1];"));
    QVERIFY(station.udp().payloads().contains("#OPT1[P1];"));
    // Then the live firmware version, and the whole page as laid out with the live list.
    QVERIFY(window.waitUntilShows(teacherLive, teacherCached, QStringLiteral("teacher-live"), firmware));
    QVERIFY(window.waitUntilShows(teacherLive, teacherCached, QStringLiteral("teacher-live")));

    window.tap(locate);
    QVERIFY(TestTimeouts::waitFor([&] { return station.http().count(QStringLiteral("/kmicid.cgi")) == 1; }, 5'000));
    QCOMPARE(station.http().requestsFor(QStringLiteral("/kmicid.cgi")).first().query, QStringLiteral("hid=5"));

    station.udp().clear();
    window.tap(kestivaBox);
    QVERIFY(station.udp().waitForPayload("#OPT2[P1, B+];"));
    // The speech equaliser shows on (the base station said so): the tap turns it off.
    window.tap(claruneBox);
    QVERIFY(station.udp().waitForPayload("#OPT1[P1, I0];"));
    window.picture(QStringLiteral("teacher-after-taps"));

    QVERIFY(window.tapUntilShows(backArrow, teacherLive, home.picture, QStringLiteral("home-again")));
}

void TestMicsEndToEnd::studentMicShowsTheLiveList()
{
    layOutAs(noMics, false);
    const Home home = homeAsShown();
    const QImage withoutList = pictureOf(studentPage, QStringLiteral("studentMicPicture"));
    QRect list;
    QImage withList;
    {
        layOutAs(liveMics, false);
        PageLayout layout(studentPage);
        list = layout.rectOf(QStringLiteral("studentMicList"));
        QVERIFY(layout.waitFor(QStringLiteral("micRow1")));
        withList = layout.picture();
    }
    QVERIFY(home.studentMicButton.x() >= 0);
    QVERIFY(!list.isEmpty());

    BaseStationFixture station(signedInStation);
    station.udp().script("#AUD1[];", {{"AUD1 M0 0 55"}});
    QVERIFY(station.isListening());
    station.http().answer(QStringLiteral("/wms/mics"), FakeBaseStationHttp::json(liveMics));
    station.http().answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"notpaired"})"));
    station.http().answer(QStringLiteral("/scripts/sableth.cgi"), FakeBaseStationHttp::text("var sablethMode = 1;"));

    // No stored copy: the rows can only come from the base station's document.
    ProgramRunner program(MicsEndToEnd::signedInSession(signedInStation, QStringLiteral("RQ-2K")));
    WindowDriver window(program, QStringLiteral("mics-e2e"));
    QVERIFY2(MicsEndToEnd::waitForHome(program, window, station.udp()), program.tail().constData());
    QVERIFY(window.waitUntilShows(home.picture, withList, QStringLiteral("home-student")));
    const int fetched = station.http().count(QStringLiteral("/wms/mics"));
    QVERIFY(window.tapUntilShows(home.studentMicButton, home.picture, withList, QStringLiteral("student")));
    QVERIFY(TestTimeouts::waitFor([&] { return station.http().count(QStringLiteral("/wms/mics")) > fetched; }, 10'000));
    QVERIFY(window.waitUntilShows(withList, withoutList, QStringLiteral("student-list"), list));
    QVERIFY(program.isRunning());
}

void TestMicsEndToEnd::demoModeShowsTheMicPagesAndSendsNothing()
{
    // The splash screen's "DEMO MODE" and its popup's OK.
    layOutAs(noMics, false);
    const SplashChoices splash = SplashChoices::layOut();
    // The pages as demo mode shows them, and as they would show the stored documents.
    layOutAs(liveMics, true);
    const Home home = homeAsShown();
    QPointF backArrow;
    QImage teacherDemo, studentDemo;
    {
        PageLayout layout(teacherPage);
        backArrow = layout.centreOf(QStringLiteral("titleBackTapBox"));
        QVERIFY(layout.waitFor(QStringLiteral("teacherMicStaticImage")));
        QVERIFY(layout.waitFor(QStringLiteral("exitDemoModeStrip")));
        teacherDemo = layout.picture();
    }
    studentDemo = pictureOf(studentPage, QStringLiteral("exitDemoModeStrip"));
    layOutAs(liveMics, false);
    const QImage teacherLive = pictureOf(teacherPage, QStringLiteral("micRow0"));
    const QImage studentLive = pictureOf(studentPage, QStringLiteral("micRow0"));
    for (const QPointF &place : {splash.demoMode, splash.ok, home.teacherMicButton, home.studentMicButton, backArrow})
        QVERIFY(place.x() >= 0);

    // The room of an earlier session, with its documents stored: demo mode must not reach it.
    BaseStationFixture station(demoStation);
    QVERIFY(station.isListening());
    // What demo mode sends is counted from the choice on.
    station.http().answerStartRecovery();
    ProgramRunner program({{"ipAddress", demoStation}, {"roomName", "Lab 4"}, {"audioDevice", "RQ-2K"},
        {"cachedMicInfo", QString::fromUtf8(liveMics)}, {"cachedMicOptions", QString::fromUtf8(options)},
        {"cachedMicEvent", QString::fromUtf8(buttons)}});
    WindowDriver window(program, QStringLiteral("mics-e2e"));
    QVERIFY2(window.waitForWindow(), program.tail().constData());
    QVERIFY2(program.waitForLogged(QStringLiteral("No token found: Starting login flow")), program.tail().constData());
    QVERIFY(window.waitUntilShows(splash.page, splash.popup, QStringLiteral("demo-splash")));
    station.http().forgetStartRecovery(FakeBaseStationHttp::StartModel::WithBluetooth);
    QVERIFY(window.tapUntilShows(splash.demoMode, splash.page, splash.popup, QStringLiteral("demo-popup")));
    QVERIFY(window.tapUntilShows(splash.ok, splash.popup, home.picture, QStringLiteral("demo-home")));
    QVERIFY(program.waitForLogged(QStringLiteral("Opening the home page"), 10'000));

    QVERIFY(window.tapUntilShows(home.teacherMicButton, home.picture, teacherDemo, QStringLiteral("demo-teacher")));
    QVERIFY(window.waitUntilShows(teacherDemo, teacherLive, QStringLiteral("demo-teacher")));
    QVERIFY(window.tapUntilShows(backArrow, teacherDemo, home.picture, QStringLiteral("demo-home-again")));
    QVERIFY(window.tapUntilShows(home.studentMicButton, home.picture, studentDemo, QStringLiteral("demo-student")));
    QVERIFY(window.waitUntilShows(studentDemo, studentLive, QStringLiteral("demo-student")));
    // A while on the pages with nothing sent: polls and document fetches would have gone by now.
    QUIET_VERIFY(station.udp().received().isEmpty() && station.http().requests().isEmpty(), 1'500);
    QCOMPARE(station.udp().payloads(), QList<QByteArray>());
    QCOMPARE(station.http().requests().size(), 0);
    QVERIFY(program.isRunning());
}

QTEST_MAIN(TestMicsEndToEnd)
#include "tst_mics_end_to_end.moc"
