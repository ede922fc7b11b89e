// Runs the real Veloran on the test's X server against a fake base station and works the mixer
// from outside with the pointer, as a teacher would. Where to point is taken from the same pages
// laid out in this process in a window of the program's size.

#include "network_call/UserDetailsCheck.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/FakeBaseStationUdp.h"
#include "support/ProgramRunner.h"
#include "support/QmlHarness.h"
#include "support/SplashChoices.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BaseStationStore.h"
#include "view_models/base_station/BaseStationCommand.h"
#include "view_models/session/RoomSelection.h"
#include "views/welcome/WelcomeController.h"

#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.243"));
const QSize windowSize = WindowDriver::programWindowSize;

const QByteArray master("#AUD1[];");
QByteArray input(int number)
{
    return "#AIN1[I" + QByteArray::number(number) + "];";
}
const QSet<QByteArray> channelQueries{master, "#AOT1[O1];", input(1), input(2), input(3), input(4), input(5), input(6)};

// Where the run of payloads begins in the list; -1 when it is not there.
qsizetype indexOfRun(const QList<QByteArray> &payloads, const QList<QByteArray> &run)
{
    for (qsizetype at = 0; at + run.size() <= payloads.size(); ++at)
        if (payloads.mid(at, run.size()) == run)
            return at;
    return -1;
}

// Whether the payloads hold the wanted ones in their order, with others between them.
bool inOrder(const QList<QByteArray> &payloads, const QList<QByteArray> &wanted)
{
    qsizetype next = 0;
    for (const QByteArray &payload : payloads)
        if (next < wanted.size() && payload == wanted.at(next))
            ++next;
    return next == wanted.size();
}

QByteArray joined(const QList<QByteArray> &payloads)
{
    return payloads.join(" | ");
}

// Where the program draws an item: the page laid out here in a window of the program's size.
struct Layout
{
    QImage home;
    QPointF mixerIcon;
    QRectF speakersSlider;
    QPointF save;
    QPointF revert;
    QPointF divider;
    QPointF audioIn2Editor;
    QPointF audioIn3Slider;
    QPointF back;
};

bool isRed(QRgb pixel)
{
    return qRed(pixel) > qGreen(pixel) + 60 && qRed(pixel) > qBlue(pixel) + 60;
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}
} // namespace

class TestMixerEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void liveMixer_data();
    void liveMixer();
    void demoModeSendsNothing();
    void clicksActAfterALongName();

private:
    // Lays the home page and the mixer out here for the program's window.
    static Layout layoutFor(const QString &model, bool demo);
    void startVeloran(const QJsonObject &preferences);
    QList<QByteArray> received(const QSet<QByteArray> &only = {}) const;
    // Whether the mixer's divider is drawn at its place in the window.
    bool showsMixer(const Layout &layout) const;

    std::unique_ptr<FakeBaseStationUdp> _station;
    std::unique_ptr<ProgramRunner> _program;
    std::unique_ptr<WindowDriver> _window;
};

void TestMixerEndToEnd::initTestCase()
{
    TestEnvironment::setUpApplication();
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
}

void TestMixerEndToEnd::init()
{
    QFile::remove(PreferencesStore::defaultFilePath());
    PreferencesStore::resetForTesting(PreferencesStore::defaultFilePath());
    _station = StationSession::listenUdp(stationAddress);
    QVERIFY(_station);
}

void TestMixerEndToEnd::cleanup()
{
    if (_program) {
        _program->stop();
        if (QTest::currentTestFailed())
            qWarning().noquote() << QString::fromLocal8Bit(_program->tail());
    }
    _window.reset();
    _program.reset();
    _station.reset();
}

Layout TestMixerEndToEnd::layoutFor(const QString &model, bool demo)
{
    // No base-station address: the pages laid out here send nothing.
    GetIpAddressFromTextfeild::clearSession();
    GetIpAddressFromTextfeild::setAudioDevice(model);
    WelcomeController::setIsDemoMode(demo);
    // Nothing answers the program's status-page check; in demo mode the check says available.
    BaseStationStore::instance()->setIsBaseStationAvailable(demo);

    Layout layout;
    {
        QmlHarness harness(windowSize);
        harness.load(QStringLiteral("views/home/HomePage.qml"));
        harness.settle();
        layout.mixerIcon = QmlHarness::sceneCentre(harness.find(QStringLiteral("mixerIcon")));
        layout.home = harness.grab();
    }
    ControllerRegistry::instance()->clearForTesting();
    {
        QmlHarness harness(windowSize);
        harness.load(QStringLiteral("views/volumeLevels/SliderScreen.qml"));
        harness.settle();
        QQuickItem *slider = harness.find(QStringLiteral("speakersRow"))->findChild<QQuickItem *>("rowSlider");
        layout.speakersSlider = QRectF(slider->mapToScene({0, 0}), slider->size());
        layout.save = QmlHarness::sceneCentre(harness.find(QStringLiteral("saveButton")));
        layout.revert = QmlHarness::sceneCentre(harness.find(QStringLiteral("revertButton")));
        QQuickItem *divider = harness.find(QStringLiteral("mixerDivider"));
        layout.divider = divider->mapToScene(QPointF(divider->width() / 2, 0));
        if (QQuickItem *label = harness.find(QStringLiteral("audioIn2Label")))
            layout.audioIn2Editor = QmlHarness::sceneCentre(label->findChild<QQuickItem *>("rowEditor"));
        // Shown on the models other than the Corvel ones.
        const QQuickItem *row = harness.find(QStringLiteral("audioIn3Row"));
        if (const QQuickItem *bar = row ? row->findChild<QQuickItem *>("rowSlider") : nullptr)
            layout.audioIn3Slider = bar->mapToScene(QPointF(bar->width() * 0.8, bar->height() / 2));
        layout.back = QmlHarness::sceneCentre(harness.find(QStringLiteral("titleBackTapBox")));
    }
    ControllerRegistry::instance()->clearForTesting();
    Router::instance()->resetForTesting();
    RoomSelection::instance()->resetForTesting();
    WelcomeController::setIsDemoMode(false);
    BaseStationStore::resetForTesting();
    return layout;
}

void TestMixerEndToEnd::startVeloran(const QJsonObject &preferences)
{
    _program = std::make_unique<ProgramRunner>(preferences);
    _window = std::make_unique<WindowDriver>(*_program, QStringLiteral("mixer-e2e"));
    QVERIFY2(_window->waitForWindow(), _program->tail().constData());
}

bool TestMixerEndToEnd::showsMixer(const Layout &layout) const
{
    return isWhite(_window->picture(QStringLiteral("mixer")).pixel(layout.divider.toPoint()));
}

QList<QByteArray> TestMixerEndToEnd::received(const QSet<QByteArray> &only) const
{
    QList<QByteArray> payloads;
    for (const QByteArray &payload : _station->payloads()) {
        if (only.isEmpty() || only.contains(payload))
            payloads.append(payload);
    }
    return payloads;
}

void TestMixerEndToEnd::liveMixer_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<QByteArray>>("chain");
    QTest::addColumn<bool>("staysSilent");

    const QList<QByteArray> corvel{master, "#AOT1[O1];", input(1), input(2), input(4), input(5), input(6)};
    const QList<QByteArray> others{master, input(1), input(2), input(3)};
    QTest::newRow("RQ-410") << "RQ-410" << others << true;
    QTest::newRow("RQ-2K") << "RQ-2K" << corvel << false;
    QTest::newRow("Q-2K") << "Q-2K" << corvel << false;
    QTest::newRow("RQ-ZORLA") << "RQ-ZORLA" << others << false;
    QTest::newRow("WV-OLP") << "WV-OLP" << others << false;
}

void TestMixerEndToEnd::liveMixer()
{
    QFETCH(QString, model);
    QFETCH(QList<QByteArray>, chain);
    QFETCH(bool, staysSilent);
    const Layout layout = layoutFor(model, false);
    _station->script(master, {{"AUD1 0 50"}});
    _station->script("#AOT1[O1];", {{"AOT1 60"}});
    for (int n = 1; n <= 6; ++n)
        _station->script(input(n), {{"AIN1 I" + QByteArray::number(n) + " 40"}});

    // The session the program finds at its start: signed in, a room with this base station.
    startVeloran(ProgramRunner::signedInSession(stationAddress.toString(), model));
    if (QTest::currentTestFailed())
        return;
    // The home screen asks for the master level once it is ready for taps.
    QVERIFY(_station->waitForDatagrams(1, ProgramRunner::startTimeoutMs));
    _station->clear();

    // The mixer's chain. A query of the home page that left before the mixer opened may come
    // first, so the chain is found where it lies among the channel queries.
    QVERIFY(_window->tapUntil(
        layout.mixerIcon, [&] { return showsMixer(layout); }, [&] { return !showsMixer(layout); }));
    TRY_VERIFY2_WITHIN(
        indexOfRun(received(channelQueries), chain) >= 0, joined(received(channelQueries)).constData(), 10000);
    _window->picture(QStringLiteral("mixer-") + model);

    // A drag sends the master level at each move and at the release, then reads the master. The
    // mixer's 5 s poll may come during the drag: the read is looked for after the last level
    // command, where a poll's queries may come too.
    _station->clear();
    const QRectF slider = layout.speakersSlider;
    _window->drag({slider.left() + slider.width() * 0.2, slider.center().y()},
        {slider.left() + slider.width() * 0.8, slider.center().y()}, 12);
    const QRegularExpression levelCommand(QStringLiteral("^#AUD1\\[M0,V(\\d+)\\];$"));
    const auto lastLevelCommand = [&](const QList<QByteArray> &payloads) {
        for (qsizetype at = payloads.size() - 1; at >= 0; --at)
            if (levelCommand.match(QString::fromLatin1(payloads.at(at))).hasMatch())
                return at;
        return qsizetype(-1);
    };
    const auto readAfterLastCommand = [&] {
        const QList<QByteArray> payloads = received();
        const qsizetype last = lastLevelCommand(payloads);
        return last >= 0 && payloads.mid(last + 1).contains(master);
    };
    TRY_VERIFY2_WITHIN(readAfterLastCommand(), joined(received()).constData(), 5000);
    // And no level command after it.
    QUIET_VERIFY2(readAfterLastCommand(), joined(received()).constData(), 200);
    const QList<QByteArray> dragged = received();
    QSet<int> allowed;
    for (int steps = 0; steps <= 30; ++steps)
        allowed.insert(*BaseStationCommand::levelPercent(steps));
    qsizetype commands = 0;
    for (const QByteArray &payload : dragged) {
        const QRegularExpressionMatch match = levelCommand.match(QString::fromLatin1(payload));
        if (!match.hasMatch())
            continue;
        ++commands;
        // Rounded to a whole step before it is scaled to per cent.
        QVERIFY2(allowed.contains(match.captured(1).toInt()), payload.constData());
    }
    QVERIFY2(commands >= 3, qPrintable(QString::number(commands)));
    QVERIFY2(dragged.mid(lastLevelCommand(dragged) + 1).contains(master), joined(dragged).constData());

    // Save and Revert: one datagram each, each followed by the whole chain. The mixer's 5 s poll
    // may come before the command or beside the chain, so the chain is looked for in order in what
    // came after the command.
    for (const auto &[button, command] :
        {std::pair{layout.save, QByteArray("#CFG[U5];")}, std::pair{layout.revert, QByteArray("#CFG[R5];")}}) {
        _station->clear();
        _window->tap(button);
        const auto chainAfterCommand = [&] {
            const QList<QByteArray> sent = received();
            const qsizetype at = sent.indexOf(command);
            QList<QByteArray> queries;
            for (const QByteArray &payload : sent.mid(at + 1))
                if (channelQueries.contains(payload))
                    queries.append(payload);
            return at >= 0 && inOrder(queries, chain);
        };
        TRY_VERIFY2_WITHIN(chainAfterCommand(), joined(received()).constData(), 5000);
        QCOMPARE(received().count(command), 1);
    }

    if (!staysSilent)
        return;
    // The base station falls silent: the strip appears once the master query has gone unanswered.
    const QPoint stripPoint(windowSize.width() / 2, windowSize.height() - 8);
    QVERIFY(!isRed(_window->picture(QStringLiteral("mixer-answering")).pixel(stripPoint)));
    _station.reset();
    _station = std::make_unique<FakeBaseStationUdp>(stationAddress);
    QVERIFY(_window->waitUntil([&](const QImage &now) { return isRed(now.pixel(stripPoint)); },
        QStringLiteral("mixer-silent-base-station"), 12000));
}

void TestMixerEndToEnd::demoModeSendsNothing()
{
    const Layout layout = layoutFor(QStringLiteral("RQ-410"), true);
    // The splash screen without a stored token offers the sign-in choices.
    const SplashChoices splash = SplashChoices::layOut(windowSize);
    QVERIFY(splash.isComplete());
    ControllerRegistry::instance()->clearForTesting();
    Router::instance()->resetForTesting();
    WelcomeController::setIsDemoMode(false);
    GetIpAddressFromTextfeild::clearSession();

    // A base station is known from an earlier session: demo mode must still leave it alone.
    startVeloran({{QStringLiteral("ipAddress"), stationAddress.toString()}});
    if (QTest::currentTestFailed())
        return;
    // A network found up at the start has the recovery ask the stored base station before any
    // choice: what demo mode sends is counted from the choice on.
    QVERIFY(_window->waitUntilShows(splash.page, splash.popup, QStringLiteral("mixer-demo-splash")));
    _station->clear();
    QVERIFY(_window->tapUntilShows(splash.demoMode, splash.page, splash.popup, QStringLiteral("mixer-demo-popup")));
    QVERIFY(_window->tapUntilShows(splash.ok, splash.popup, layout.home, QStringLiteral("mixer-demo-home")));
    QVERIFY(!showsMixer(layout));
    // The mixer shows: its divider is drawn.
    QVERIFY(_window->tapUntil(
        layout.mixerIcon, [&] { return showsMixer(layout); }, [&] { return !showsMixer(layout); }));
    _window->picture(QStringLiteral("mixer-demo"));

    const QRectF slider = layout.speakersSlider;
    _window->drag({slider.left() + slider.width() * 0.2, slider.center().y()},
        {slider.left() + slider.width() * 0.7, slider.center().y()}, 8);
    _window->tap(layout.save);
    _window->tap(layout.revert);
    // A while with nothing sent: a poll would have gone by now.
    QUIET_VERIFY2(_station->received().isEmpty(), _station->payloads().value(0).constData(), 5500);
}

void TestMixerEndToEnd::clicksActAfterALongName()
{
    const QString model = QStringLiteral("RQ-410");
    const Layout layout = layoutFor(model, false);
    QVERIFY(!layout.audioIn2Editor.isNull() && !layout.audioIn3Slider.isNull());
    _station->scriptDefault({{"AIN1 I1 40"}});
    _station->script(master, {{"AUD1 0 50"}});
    startVeloran(ProgramRunner::signedInSession(stationAddress.toString(), model));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(_station->waitForDatagrams(1, ProgramRunner::startTimeoutMs));
    QVERIFY(_window->tapUntil(
        layout.mixerIcon, [&] { return showsMixer(layout); }, [&] { return !showsMixer(layout); }));
    TRY_VERIFY_WITHIN(received().contains(input(3)), 10000);

    // A name of 300 characters of CJK and emoji typed into Audio In 2, then a tap on the Audio In
    // 3 slider: it sends that channel's level and reads the channel.
    _window->tap(layout.audioIn2Editor);
    _window->pressKeys({QStringLiteral("ctrl+a")});
    _window->type(QStringLiteral("ab\u65e5\U0001F600").repeated(75));
    _station->clear();
    _window->tap(layout.audioIn3Slider);
    // The program may still be taking the typed keys in when the tap comes; the 5 s poll may ask
    // the channel meanwhile.
    const QRegularExpression levelCommand(QStringLiteral("^#AIN1\\[I3,L\\d+\\];$"));
    const auto levelAt = [&] {
        const QList<QByteArray> sent = received();
        for (qsizetype at = 0; at < sent.size(); ++at)
            if (levelCommand.match(QString::fromLatin1(sent.at(at))).hasMatch())
                return at;
        return qsizetype(-1);
    };
    TRY_VERIFY2_WITHIN(levelAt() >= 0, joined(received()).constData(), 10000);
    TRY_VERIFY2_WITHIN(received().mid(levelAt() + 1).contains(input(3)), joined(received()).constData(), 5000);
    _window->picture(QStringLiteral("mixer-long-name"));

    // The back arrow leaves at once.
    _window->tap(layout.back);
    QVERIFY(_window->waitUntil([&](const QImage &) { return !showsMixer(layout); }, QStringLiteral("mixer-left")));
}

QTEST_MAIN(TestMixerEndToEnd)
#include "tst_mixer_end_to_end.moc"
