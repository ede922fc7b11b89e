// Runs the real Veloran on the test's X server against a fake base station and works the mixer
// from outside with the pointer, as a teacher would. Where to point is taken from the same pages
// laid out in this process in a window of the program's size.

#include "network_call/UserDetailsCheck.h"
#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/FakeBaseStationUdp.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BaseStationState.h"
#include "view_models/base_station/BaseStationCommand.h"
#include "view_models/session/RoomSelection.h"
#include "views/welcome/WelcomeController.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.243"));
const QSize windowSize(1100, 750);
constexpr int startTimeoutMs = 60000;

const QByteArray master("#AUD1[];");
QByteArray input(int number)
{
    return "#AIN1[I" + QByteArray::number(number) + "];";
}
const QSet<QByteArray> channelQueries{master, "#AOT1[O1];", input(1), input(2), input(3), input(4), input(5), input(6)};

// The pointer and the screen of the X server, through the desktop's own tools.
class Desktop
{
public:
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(15000))
            return {};
        return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    }

    static QString veloranWindow()
    {
        return run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Veloran$"}).split('\n').value(0);
    }

    static void click(const QString &window, QPointF at)
    {
        run(QStringLiteral("xdotool"),
            {"mousemove", "--window", window, QString::number(qRound(at.x())), QString::number(qRound(at.y())), "click",
                "1"});
    }

    static void drag(const QString &window, QPointF from, QPointF to, int steps)
    {
        QStringList arguments{"mousemove", "--window", window, QString::number(qRound(from.x())),
            QString::number(qRound(from.y())), "mousedown", "1"};
        for (int step = 1; step <= steps; ++step) {
            const QPointF point = from + (to - from) * step / steps;
            arguments << "sleep"
                      << "0.02"
                      << "mousemove"
                      << "--window" << window << QString::number(qRound(point.x()))
                      << QString::number(qRound(point.y()));
        }
        arguments << "sleep"
                  << "0.05"
                  << "mouseup"
                  << "1";
        run(QStringLiteral("xdotool"), arguments);
    }

    static QImage grab(const QString &window)
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("window.png"));
        run(QStringLiteral("import"), {"-window", window, file});
        return QImage(file);
    }
};

// Where the program draws an item: the page laid out here in a window of the program's size.
struct Layout
{
    QPointF mixerIcon;
    QRectF speakersSlider;
    QPointF save;
    QPointF revert;
    QPointF divider;
};

QPointF centreOf(QQuickItem *item)
{
    return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF(-1, -1);
}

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

private:
    // The session the program finds at its start: signed in, a room with this base station.
    static void storeSignedInSession(const QString &model);
    // Lays the home page and the mixer out here for the program's window.
    static Layout layoutFor(const QString &model, bool demo);
    void startVeloran();
    void shoot(const QString &name);
    QList<QByteArray> received(const QSet<QByteArray> &only = {}) const;

    std::unique_ptr<FakeBaseStationUdp> _station;
    std::unique_ptr<QProcess> _veloran;
    QString _window;
};

void TestMixerEndToEnd::initTestCase()
{
    TestEnvironment::setUpApplication();
    QVERIFY2(!Desktop::run(QStringLiteral("xdotool"), {"version"}).isEmpty(), "the test needs xdotool");
}

void TestMixerEndToEnd::init()
{
    QFile::remove(PreferencesStore::defaultFilePath());
    PreferencesStore::resetForTesting(PreferencesStore::defaultFilePath());
    _station = std::make_unique<FakeBaseStationUdp>(stationAddress);
    QVERIFY(_station->isListening());
}

void TestMixerEndToEnd::cleanup()
{
    if (_veloran) {
        _veloran->terminate();
        if (!_veloran->waitForFinished(10000))
            _veloran->kill();
        _veloran->waitForFinished(5000);
        if (QTest::currentTestFailed())
            qWarning().noquote() << QString::fromLocal8Bit(_veloran->readAll()).right(4000);
    }
    _veloran.reset();
    _station.reset();
}

void TestMixerEndToEnd::storeSignedInSession(const QString &model)
{
    PreferencesStore *store = PreferencesStore::instance();
    store->setString(QStringLiteral("token"), QStringLiteral("end-to-end-token"));
    store->setString(QStringLiteral("userId"), QStringLiteral("4242"));
    store->setString(QStringLiteral("tokenExpireTime"), UserDetailsCheck::expiryTextFor(QDateTime::currentDateTime()));
    store->setString(QStringLiteral("ipAddress"), stationAddress.toString());
    store->setString(QStringLiteral("audioDevice"), model);
    store->setString(QStringLiteral("name"), QStringLiteral("Ms. Alvarez"));
    store->setString(QStringLiteral("roomName"), QStringLiteral("Room 204"));
    store->setString(QStringLiteral("email"), QStringLiteral("alvarez@school.example"));
}

Layout TestMixerEndToEnd::layoutFor(const QString &model, bool demo)
{
    // No base-station address: the pages laid out here send nothing.
    GetIpAddressFromTextfeild::clearSession();
    GetIpAddressFromTextfeild::setAudioDevice(model);
    WelcomeController::setIsDemoMode(demo);
    // Nothing answers the program's status-page check; in demo mode the check says available.
    BaseStationState::instance()->setIsBaseStationAvailable(demo);

    Layout layout;
    {
        QmlHarness harness(windowSize);
        harness.load(QStringLiteral("views/home/HomePage.qml"));
        harness.settle();
        layout.mixerIcon = centreOf(harness.find(QStringLiteral("mixerIcon")));
    }
    ControllerRegistry::instance()->clearForTesting();
    {
        QmlHarness harness(windowSize);
        harness.load(QStringLiteral("views/volumeLevels/SliderScreen.qml"));
        harness.settle();
        QQuickItem *slider = harness.find(QStringLiteral("speakersRow"))->findChild<QQuickItem *>("rowSlider");
        layout.speakersSlider = QRectF(slider->mapToScene({0, 0}), slider->size());
        layout.save = centreOf(harness.find(QStringLiteral("saveButton")));
        layout.revert = centreOf(harness.find(QStringLiteral("revertButton")));
        QQuickItem *divider = harness.find(QStringLiteral("mixerDivider"));
        layout.divider = divider->mapToScene(QPointF(divider->width() / 2, 0));
    }
    ControllerRegistry::instance()->clearForTesting();
    Router::instance()->resetForTesting();
    RoomSelection::instance()->resetForTesting();
    WelcomeController::setIsDemoMode(false);
    BaseStationState::resetForTesting();
    return layout;
}

void TestMixerEndToEnd::startVeloran()
{
    _veloran = std::make_unique<QProcess>();
    _veloran->setProcessChannelMode(QProcess::MergedChannels);
    _veloran->start(QStringLiteral(VELORAN_EXECUTABLE), {});
    QVERIFY(_veloran->waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!(_window = Desktop::veloranWindow()).isEmpty(), startTimeoutMs);
}

void TestMixerEndToEnd::shoot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
    if (!folder.isEmpty())
        Desktop::grab(_window).save(QDir(folder).filePath(name + QStringLiteral(".png")));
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
    storeSignedInSession(model);
    _station->script(master, {{"AUD1 0 50"}});
    _station->script("#AOT1[O1];", {{"AOT1 60"}});
    for (int n = 1; n <= 6; ++n)
        _station->script(input(n), {{"AIN1 I" + QByteArray::number(n) + " 40"}});

    startVeloran();
    // The home screen asks for the master level when it starts; let its start traffic pass.
    QVERIFY(_station->waitForDatagrams(1, startTimeoutMs));
    QTest::qWait(2500);
    _station->clear();

    Desktop::click(_window, layout.mixerIcon);
    QTRY_VERIFY_WITH_TIMEOUT(received(channelQueries).size() >= chain.size(), 10000);
    QTest::qWait(200);
    QCOMPARE(received(channelQueries).mid(0, chain.size()), chain);
    QTest::qWait(500);
    shoot(QStringLiteral("end-to-end-mixer-") + model);

    // A drag sends the master level at each move and at the release, then reads the master.
    _station->clear();
    const QRectF slider = layout.speakersSlider;
    Desktop::drag(_window, {slider.left() + slider.width() * 0.2, slider.center().y()},
        {slider.left() + slider.width() * 0.8, slider.center().y()}, 12);
    QTRY_VERIFY_WITH_TIMEOUT(received().contains(master), 5000);
    QTest::qWait(200);
    const QList<QByteArray> dragged = received();
    const QRegularExpression levelCommand(QStringLiteral("^#AUD1\\[M0,V(\\d+)\\];$"));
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
    QCOMPARE(dragged.last(), master);
    QVERIFY(levelCommand.match(QString::fromLatin1(dragged.at(dragged.size() - 2))).hasMatch());

    // Save and Revert: one datagram each, each followed by the whole chain.
    for (const auto &[button, command] :
        {std::pair{layout.save, QByteArray("#CFG[U5];")}, std::pair{layout.revert, QByteArray("#CFG[R5];")}}) {
        _station->clear();
        Desktop::click(_window, button);
        QTRY_VERIFY_WITH_TIMEOUT(received(channelQueries).size() >= chain.size(), 5000);
        QTest::qWait(100);
        const QList<QByteArray> sent = received();
        QCOMPARE(sent.count(command), 1);
        QCOMPARE(sent.first(), command);
        QCOMPARE(received(channelQueries).mid(0, chain.size()), chain);
    }

    if (!staysSilent)
        return;
    // The base station falls silent: the strip appears once the master query has gone unanswered.
    const QPoint stripPoint(windowSize.width() / 2, windowSize.height() - 8);
    QVERIFY(!isRed(Desktop::grab(_window).pixel(stripPoint)));
    _station.reset();
    _station = std::make_unique<FakeBaseStationUdp>(stationAddress);
    QTRY_VERIFY_WITH_TIMEOUT(isRed(Desktop::grab(_window).pixel(stripPoint)), 12000);
    shoot(QStringLiteral("end-to-end-mixer-silent-base-station"));
}

void TestMixerEndToEnd::demoModeSendsNothing()
{
    const Layout layout = layoutFor(QStringLiteral("RQ-410"), true);
    QPointF demoButton;
    QPointF demoOk;
    {
        // The splash screen without a stored token offers the sign-in choices.
        QmlHarness harness(windowSize);
        harness.load(QStringLiteral("views/splash_screen/SplashScreen.qml"));
        harness.settle();
        QTRY_VERIFY(harness.find(QStringLiteral("demoModeButton"))
            && harness.find(QStringLiteral("demoModeButton"))->isVisible());
        demoButton = centreOf(harness.find(QStringLiteral("demoModeButton")));
        harness.click(harness.find(QStringLiteral("demoModeButton")));
        QTRY_VERIFY(harness.find(QStringLiteral("demoModeOkButton"))
            && harness.find(QStringLiteral("demoModeOkButton"))->isVisible());
        demoOk = centreOf(harness.find(QStringLiteral("demoModeOkButton")));
    }
    ControllerRegistry::instance()->clearForTesting();
    Router::instance()->resetForTesting();
    WelcomeController::setIsDemoMode(false);
    GetIpAddressFromTextfeild::clearSession();
    QFile::remove(PreferencesStore::defaultFilePath());
    PreferencesStore::resetForTesting(PreferencesStore::defaultFilePath());
    // A base station is known from an earlier session: demo mode must still leave it alone.
    PreferencesStore::instance()->setString(QStringLiteral("ipAddress"), stationAddress.toString());

    startVeloran();
    QTest::qWait(3000);
    // A network found up at the start has the recovery ask the stored base station before any
    // choice: what demo mode sends is counted from the choice on.
    _station->clear();
    Desktop::click(_window, demoButton);
    QTest::qWait(800);
    Desktop::click(_window, demoOk);
    QTest::qWait(2000);
    QVERIFY(!isWhite(Desktop::grab(_window).pixel(layout.divider.toPoint())));
    Desktop::click(_window, layout.mixerIcon);
    // The mixer shows: its divider is drawn.
    QTRY_VERIFY_WITH_TIMEOUT(isWhite(Desktop::grab(_window).pixel(layout.divider.toPoint())), 10000);
    shoot(QStringLiteral("end-to-end-mixer-demo"));

    const QRectF slider = layout.speakersSlider;
    Desktop::drag(_window, {slider.left() + slider.width() * 0.2, slider.center().y()},
        {slider.left() + slider.width() * 0.7, slider.center().y()}, 8);
    Desktop::click(_window, layout.save);
    Desktop::click(_window, layout.revert);
    QTest::qWait(5500);
    QVERIFY2(_station->received().isEmpty(), _station->payloads().value(0).constData());
}

QTEST_MAIN(TestMixerEndToEnd)
#include "tst_mixer_end_to_end.moc"
