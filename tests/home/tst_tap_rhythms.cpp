// The real Veloran on the test's X server, signed in to a room whose base station is a loopback
// fake: the controls that act on every tap, tapped at a person's rhythms from outside (xdotool),
// each tap counted as the datagram it sends. Quick taps must not be taken for double taps.
// Where to tap is learnt from the same pages laid out in this process at the window's size.

#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/FakeBaseStationUdp.h"
#include "support/ProgramRunner.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BaseStationStore.h"
#include "view_models/session/RoomSelection.h"
#include "views/welcome/WelcomeController.h"

#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QStyleHints>
#include <QTest>

#include <memory>

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.157"));
const QString model = QStringLiteral("RQ-410");
const QByteArray masterQuery("#AUD1[];");
const QByteArray volumeUp("#AUD1[M0,V+];");
const QByteArray volumeDown("#AUD1[M0,V-];");
const QByteArray muteToggle("#AUD1[M+];");

// The page a control is on; the mixer is opened from the home screen and never left.
enum class Page { Home, Mixer };

struct Control
{
    QString name;
    Page page;
    QString objectName;
    QByteArray command;
};

const QList<Control> controls{
    {QStringLiteral("home up arrow"), Page::Home, QStringLiteral("volumeUpArrow"), volumeUp},
    {QStringLiteral("home down arrow"), Page::Home, QStringLiteral("volumeDownArrow"), volumeDown},
    {QStringLiteral("home mute"), Page::Home, QStringLiteral("muteIcon"), muteToggle},
    {QStringLiteral("mixer mute"), Page::Mixer, QStringLiteral("muteButton"), muteToggle},
};
} // namespace

class TestTapRhythms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyTapActs_data();
    void everyTapActs();

private:
    // The centres of the controls, and the mixer's divider, in a window of the program's size.
    void layOut();
    bool showsMixer() const;
    qsizetype received(const QByteArray &payload) const;

    QHash<QString, QPointF> _centres;
    QPointF _mixerIcon;
    QPointF _divider;
    std::unique_ptr<FakeBaseStationUdp> _station;
    std::unique_ptr<ProgramRunner> _program;
    std::unique_ptr<WindowDriver> _window;
};

void TestTapRhythms::initTestCase()
{
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
    TestEnvironment::setUpApplication();
    layOut();
    QFile::remove(PreferencesStore::defaultFilePath());
    PreferencesStore::resetForTesting(PreferencesStore::defaultFilePath());
    _station = std::make_unique<FakeBaseStationUdp>(stationAddress);
    QVERIFY(_station->isListening());
    _station->scriptDefault({{"X 0 45"}});
    _station->script(masterQuery, {{"AUD1 0 15"}});
    _program = std::make_unique<ProgramRunner>(ProgramRunner::signedInSession(stationAddress.toString(), model));
    _window = std::make_unique<WindowDriver>(*_program, QStringLiteral("tap-rhythms"));
    QVERIFY2(_window->waitForWindow(), _program->tail().constData());
    // The home screen asks for the master level once it is ready for taps.
    QVERIFY2(_station->waitForPayload(masterQuery, ProgramRunner::startTimeoutMs),
        (_station->payloads().join(" | ") + "\n" + _program->tail()).constData());
}

void TestTapRhythms::cleanupTestCase()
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

void TestTapRhythms::layOut()
{
    // No base-station address: the pages laid out here send nothing.
    GetIpAddressFromTextfeild::clearSession();
    GetIpAddressFromTextfeild::setAudioDevice(model);
    WelcomeController::setIsDemoMode(false);
    const auto centres = [this](QmlHarness &harness, Page page) {
        for (const Control &control : controls)
            if (control.page == page)
                _centres.insert(control.name, QmlHarness::sceneCentre(harness.find(control.objectName)));
    };
    {
        QmlHarness harness(WindowDriver::programWindowSize);
        harness.load(QStringLiteral("views/home/HomePage.qml"));
        harness.settle();
        centres(harness, Page::Home);
        _mixerIcon = QmlHarness::sceneCentre(harness.find(QStringLiteral("mixerIcon")));
    }
    ControllerRegistry::instance()->clearForTesting();
    {
        QmlHarness harness(WindowDriver::programWindowSize);
        harness.load(QStringLiteral("views/volumeLevels/SliderScreen.qml"));
        harness.settle();
        centres(harness, Page::Mixer);
        QQuickItem *divider = harness.find(QStringLiteral("mixerDivider"));
        _divider = divider->mapToScene(QPointF(divider->width() / 2, 0));
    }
    ControllerRegistry::instance()->clearForTesting();
    Router::instance()->resetForTesting();
    RoomSelection::instance()->resetForTesting();
    BaseStationStore::resetForTesting();
}

bool TestTapRhythms::showsMixer() const
{
    const QRgb pixel = _window->picture(QStringLiteral("mixer")).pixel(_divider.toPoint());
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

qsizetype TestTapRhythms::received(const QByteArray &payload) const
{
    return _station->payloads().count(payload);
}

void TestTapRhythms::everyTapActs_data()
{
    QTest::addColumn<int>("controlIndex");
    QTest::addColumn<int>("taps");
    QTest::addColumn<int>("intervalMs");
    // Quicker and slower than the double-click interval (400 ms here).
    for (int control = 0; control < controls.size(); ++control)
        for (int taps : {2, 5})
            for (int intervalMs : {80, 150, 250, 450})
                QTest::addRow("%s, %d taps %d ms apart", qPrintable(controls.at(control).name), taps, intervalMs)
                    << control << taps << intervalMs;
}

void TestTapRhythms::everyTapActs()
{
    QFETCH(int, controlIndex);
    QFETCH(int, taps);
    QFETCH(int, intervalMs);
    const Control &control = controls.at(controlIndex);
    QVERIFY(_program && _program->isRunning());
    if (control.page == Page::Mixer && !showsMixer())
        QVERIFY(_window->tapUntil(
            _mixerIcon, [&] { return showsMixer(); }, [&] { return !showsMixer(); }));

    _station->clear();
    _window->tapRepeatedly(_centres.value(control.name), taps, intervalMs);
    TRY_VERIFY2(received(control.command) >= taps,
        qPrintable(QStringLiteral("%1 of %2 taps sent %3")
                       .arg(received(control.command))
                       .arg(taps)
                       .arg(QString::fromLatin1(control.command))));
    // A tap held back for a double tap would come once the interval is over.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    QCOMPARE(received(control.command), qsizetype(taps));
}

QTEST_MAIN(TestTapRhythms)
#include "tst_tap_rhythms.moc"
