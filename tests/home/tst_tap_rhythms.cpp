// The real Veloran on the test's X server, signed in to a room whose base station is a loopback
// fake, pressed from outside (xdotool) at a person's rhythms: quick taps, holds shorter and
// longer than the platform's press-and-hold time, a press that slides off, double clicks.
// Controls that send a command are counted by the datagrams they send: every press let go on the
// control acts once, and quick taps are not taken for double taps. Controls that open or close a
// page are judged by the page the window shows afterwards, and the new page must take nothing
// from the rest of the click sequence. Where to press, and what each page looks like, is learnt
// from the same pages laid out in this process at the window's size.

#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "support/FakeBaseStationUdp.h"
#include "support/PageLayout.h"
#include "support/PictureCompare.h"
#include "support/ProgramRunner.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BaseStationStore.h"
#include "view_models/session/RoomSelection.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/welcome/WelcomeController.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTest>

#include <limits>
#include <memory>

namespace {
const QHostAddress stationAddress(QStringLiteral("127.0.0.157"));
// Its microphone buttons show without the base station's status page.
const QString model = QStringLiteral("RQ-ZORLA");
const QByteArray masterQuery("#AUD1[];");
const QByteArray volumeUp("#AUD1[M0,V+];");
const QByteArray volumeDown("#AUD1[M0,V-];");
const QByteArray muteToggle("#AUD1[M+];");

enum class Page { Home, HomeWithHelp, Mixer, Settings, Clock, StudentMic };

const char *nameOf(Page page)
{
    switch (page) {
    case Page::Home:
        return "home";
    case Page::HomeWithHelp:
        return "home with its help";
    case Page::Mixer:
        return "mixer";
    case Page::Settings:
        return "settings";
    case Page::Clock:
        return "clock";
    case Page::StudentMic:
        return "student microphones";
    }
    return "?";
}

// A place to press: a control of a page, by its objectName there.
struct Place
{
    Page page;
    QString objectName;
};

// A control that sends a command.
struct Control
{
    QString name;
    Place place;
    QByteArray command;
};

const QList<Control> controls{
    {QStringLiteral("home up arrow"), {Page::Home, QStringLiteral("volumeUpArrow")}, volumeUp},
    {QStringLiteral("home down arrow"), {Page::Home, QStringLiteral("volumeDownArrow")}, volumeDown},
    {QStringLiteral("home mute"), {Page::Home, QStringLiteral("muteIcon")}, muteToggle},
    {QStringLiteral("mixer mute"), {Page::Mixer, QStringLiteral("muteButton")}, muteToggle},
};

// A control that opens or closes a page. A double tap does nothing on the home screen's feature
// buttons, so that there only odd numbers of quick taps open the page. A popup's shade closes the
// popup at the press.
struct Opener
{
    QString name;
    Place place;
    Page opens;
    bool doubleTapDoesNothing = false;
    bool actsOnPress = false;
};

const QList<Opener> openers{
    {QStringLiteral("home mixer icon"), {Page::Home, QStringLiteral("mixerIcon")}, Page::Mixer},
    {QStringLiteral("home person icon"), {Page::Home, QStringLiteral("personIcon")}, Page::Settings},
    {QStringLiteral("home clock icon"), {Page::Home, QStringLiteral("clockIcon")}, Page::Clock},
    {QStringLiteral("home help icon"), {Page::Home, QStringLiteral("helpIcon")}, Page::HomeWithHelp},
    {QStringLiteral("home Student Mic"), {Page::Home, QStringLiteral("studentMicButton")}, Page::StudentMic, true},
    {QStringLiteral("mixer back arrow"), {Page::Mixer, QStringLiteral("titleBackTapBox")}, Page::Home},
    // Over the home screen's person icon.
    {QStringLiteral("help shade"), {Page::HomeWithHelp, QStringLiteral("personIcon")}, Page::Home, false, true},
};

// The way back to the home screen from each page: a press there, or Escape for the help.
const QHash<Page, QString> backTo{
    {Page::Mixer, QStringLiteral("titleBackTapBox")},
    {Page::Settings, QStringLiteral("titleBackTapBox")},
    {Page::Clock, QStringLiteral("clockBackArrow")},
    {Page::StudentMic, QStringLiteral("titleBackTapBox")},
};

// How the pointer goes down and up on a control.
struct Rhythm
{
    enum Kind { Taps, Hold, SlideOff };
    Kind kind = Taps;
    int count = 1;
    int ms = 0;

    QString describe() const
    {
        switch (kind) {
        case Taps:
            return QStringLiteral("%1 taps %2 ms apart").arg(count).arg(ms);
        case Hold:
            return QStringLiteral("held %1 ms").arg(ms);
        case SlideOff:
            return QStringLiteral("slid off");
        }
        return {};
    }
    // How many times a control acts on it.
    int acts() const { return kind == Taps ? count : kind == Hold ? 1 : 0; }
    int presses() const { return kind == Taps ? count : 1; }
};

// Either side of the double-click interval (400 ms here) and of the press-and-hold time (800 ms).
const QList<Rhythm> everyRhythm{
    {Rhythm::Taps, 2, 60},
    {Rhythm::Taps, 2, 150},
    {Rhythm::Taps, 2, 300},
    {Rhythm::Taps, 2, 500},
    {Rhythm::Taps, 5, 60},
    {Rhythm::Taps, 5, 150},
    {Rhythm::Taps, 5, 300},
    {Rhythm::Taps, 5, 500},
    {Rhythm::Hold, 1, 300},
    {Rhythm::Hold, 1, 900},
    {Rhythm::Hold, 1, 1500},
    {Rhythm::Hold, 1, 3000},
    {Rhythm::SlideOff},
};
// An opener pressed in a double click, held just past the press-and-hold time, or slid off: the
// controls above take every rhythm through the same tap, and the guard's own test takes longer
// click sequences.
const QList<Rhythm> openerRhythms{
    {Rhythm::Taps, 2, 120},
    {Rhythm::Hold, 1, 900},
    {Rhythm::SlideOff},
};

int doubleClickInterval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// Queries carry no argument but a channel ("#AUD1[];", "#AIN1[I1];"); every other datagram
// changes something on the base station. (The pages pressed here fire no event.)
bool isCommand(const QByteArray &payload)
{
    static const QRegularExpression query(QStringLiteral("^#[A-Z]+[0-9]*\\[([A-Z][0-9]+)?\\];$"));
    return !query.match(QString::fromLatin1(payload)).hasMatch();
}
} // namespace

Q_DECLARE_METATYPE(Rhythm)

class TestTapRhythms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyPressActsOnce_data();
    void everyPressActsOnce();
    void openersActOnce_data();
    void openersActOnce();

private:
    // The places and the pictures of the pages, in a window of the program's size.
    void layOut();
    // The page the window looks most like.
    Page shownPage(const QString &name) const;
    // Brings the window to that page (the home screen, the mixer or the help) from wherever it is.
    bool goTo(Page page);
    bool showing(Page page) const { return shownPage(QString::fromLatin1(nameOf(page))) == page; }
    void press(const Place &place, const Rhythm &rhythm);
    // On the place's page, with what the base station received so far forgotten; false when the
    // program has ended or the page cannot be reached.
    bool pressOnItsPage(const Place &place, const Rhythm &rhythm);
    // A press right after the last one could be taken for its double click.
    void startNewSequence();
    qsizetype received(const QByteArray &payload) const;
    QList<QByteArray> commands() const;

    QHash<QString, QRect> _areas;
    QHash<Page, QImage> _pictures;
    QElapsedTimer _sinceLastPress;
    std::unique_ptr<FakeBaseStationUdp> _station;
    std::unique_ptr<ProgramRunner> _program;
    std::unique_ptr<WindowDriver> _window;
};

namespace {
QString key(const Place &place)
{
    return QString::number(int(place.page)) + QLatin1Char('/') + place.objectName;
}
} // namespace

void TestTapRhythms::initTestCase()
{
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
    TestEnvironment::setUpApplication();
    // The holds of 0.3 and 0.9 s lie either side of the platform's press-and-hold time (0.8 s).
    const int pressAndHold = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    QVERIFY2(pressAndHold > 300 && pressAndHold < 900, qPrintable(QString::number(pressAndHold)));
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
    QVERIFY2(TestTimeouts::waitFor([this] { return showing(Page::Home); }, WindowDriver::pageTimeoutMs),
        "the home screen is not drawn");
    _sinceLastPress.start();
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
    TestEnvironment::installFakeConnectivity();
    GetIpAddressFromTextfeild::clearSession();
    GetIpAddressFromTextfeild::setAudioDevice(model);
    WelcomeController::setIsDemoMode(false);
    SplashScreenController::setIsLogin(true);
    const QHash<Page, QString> files{
        {Page::Home, QStringLiteral("views/home/HomePage.qml")},
        {Page::Mixer, QStringLiteral("views/volumeLevels/SliderScreen.qml")},
        {Page::Settings, QStringLiteral("views/settings/SettingScreen.qml")},
        {Page::Clock, QStringLiteral("views/clock/ClockScreen.qml")},
        {Page::StudentMic, QStringLiteral("views/student_mic/StudentMic.qml")},
    };
    QList<Place> places;
    for (const Control &control : controls)
        places.append(control.place);
    for (const Opener &opener : openers)
        places.append(opener.place);
    for (auto back = backTo.cbegin(); back != backTo.cend(); ++back)
        places.append({back.key(), back.value()});
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        PageLayout layout(file.value());
        QVERIFY2(layout.isLoaded(), qPrintable(layout.errors().join(u'\n')));
        for (const Place &place : places) {
            // The help lies over the home screen: its places are the home screen's.
            if (place.page == file.key() || (file.key() == Page::Home && place.page == Page::HomeWithHelp)) {
                const QRect area = layout.rectOf(place.objectName);
                QVERIFY2(!area.isEmpty(), qPrintable(key(place)));
                _areas.insert(key(place), area);
            }
        }
        _pictures.insert(file.key(), layout.picture());
        if (file.key() == Page::Home) {
            QObject *help = layout.harness().findObject(QStringLiteral("homeHelpDialog"));
            QVERIFY(help && QMetaObject::invokeMethod(help, "open"));
            _pictures.insert(Page::HomeWithHelp, layout.picture());
        }
    }
    ControllerRegistry::instance()->clearForTesting();
    Router::instance()->resetForTesting();
    RoomSelection::instance()->resetForTesting();
    BaseStationStore::resetForTesting();
}

Page TestTapRhythms::shownPage(const QString &name) const
{
    const QImage now = _window->picture(name);
    Page nearest = Page::Home;
    double best = std::numeric_limits<double>::max();
    for (auto picture = _pictures.cbegin(); picture != _pictures.cend(); ++picture) {
        const double distance = PictureCompare::distance(now, picture.value());
        if (distance < best) {
            best = distance;
            nearest = picture.key();
        }
    }
    return nearest;
}

void TestTapRhythms::startNewSequence()
{
    const qint64 left = doubleClickInterval() + 100 - _sinceLastPress.elapsed();
    if (left > 0)
        QTest::qWait(int(left));
}

bool TestTapRhythms::goTo(Page page)
{
    const Page shown = shownPage(QStringLiteral("before"));
    if (shown == page)
        return true;
    if (shown != Page::Home) {
        startNewSequence();
        bool back = false;
        if (shown == Page::HomeWithHelp) {
            _window->pressKeys({QStringLiteral("Escape")});
            back = TestTimeouts::waitFor([&] { return showing(Page::Home); }, WindowDriver::pageTimeoutMs);
        } else {
            back = _window->tapUntil(
                QRectF(_areas.value(key({shown, backTo.value(shown)}))).center(), [&] { return showing(Page::Home); },
                [&] { return showing(shown); });
        }
        _sinceLastPress.restart();
        if (!back)
            return false;
    }
    if (page == Page::Home)
        return true;
    // The other pages on which a control is pressed here.
    const QString opener = page == Page::Mixer ? QStringLiteral("mixerIcon") : QStringLiteral("helpIcon");
    startNewSequence();
    const bool reached = _window->tapUntil(
        QRectF(_areas.value(key({Page::Home, opener}))).center(), [&] { return showing(page); },
        [&] { return showing(Page::Home); });
    _sinceLastPress.restart();
    return reached;
}

void TestTapRhythms::press(const Place &place, const Rhythm &rhythm)
{
    const QRect area = _areas.value(key(place));
    const QPointF at = QRectF(area).center();
    startNewSequence();
    switch (rhythm.kind) {
    case Rhythm::Taps:
        _window->tapRepeatedly(at, rhythm.count, rhythm.ms);
        break;
    case Rhythm::Hold:
        _window->press(at);
        QTest::qWait(rhythm.ms);
        _window->release();
        break;
    case Rhythm::SlideOff: {
        // Sideways, where the page does not scroll, to the side with room.
        const qreal off = area.width() / 2.0 + 30;
        const QPointF to = at + QPointF(area.left() > off + 10 ? -off : off, 0);
        _window->drag(at, to, 8);
        break;
    }
    }
    _sinceLastPress.restart();
}

qsizetype TestTapRhythms::received(const QByteArray &payload) const
{
    return _station->payloads().count(payload);
}

QList<QByteArray> TestTapRhythms::commands() const
{
    QList<QByteArray> found;
    for (const QByteArray &payload : _station->payloads())
        if (isCommand(payload))
            found.append(payload);
    return found;
}

namespace {
// One row for each rhythm on each control.
template <typename Pressed> void addRows(const QList<Pressed> &pressed, const QList<Rhythm> &rhythms)
{
    QTest::addColumn<int>("index");
    QTest::addColumn<Rhythm>("rhythm");
    for (int index = 0; index < pressed.size(); ++index)
        for (const Rhythm &rhythm : rhythms)
            QTest::addRow("%s, %s", qPrintable(pressed.at(index).name), qPrintable(rhythm.describe()))
                << index << rhythm;
}
} // namespace

bool TestTapRhythms::pressOnItsPage(const Place &place, const Rhythm &rhythm)
{
    if (!_program->isRunning() || !goTo(place.page))
        return false;
    _station->clear();
    press(place, rhythm);
    return true;
}

void TestTapRhythms::everyPressActsOnce_data()
{
    addRows(controls, everyRhythm);
}

void TestTapRhythms::everyPressActsOnce()
{
    QFETCH(int, index);
    QFETCH(Rhythm, rhythm);
    const Control &control = controls.at(index);
    QVERIFY2(pressOnItsPage(control.place, rhythm), nameOf(control.place.page));
    const qsizetype acts = rhythm.acts();
    TRY_VERIFY2(received(control.command) >= acts,
        qPrintable(QStringLiteral("%1 of %2 presses sent %3")
                       .arg(received(control.command))
                       .arg(acts)
                       .arg(QString::fromLatin1(control.command))));
    // A tap held back for a double tap would come once the interval is over.
    QUIET_COMPARE(received(control.command), acts, doubleClickInterval() + 100);
}

void TestTapRhythms::openersActOnce_data()
{
    addRows(openers, openerRhythms);
}

void TestTapRhythms::openersActOnce()
{
    QFETCH(int, index);
    QFETCH(Rhythm, rhythm);
    const Opener &opener = openers.at(index);
    QVERIFY2(pressOnItsPage(opener.place, rhythm), nameOf(opener.place.page));
    const int acts = opener.actsOnPress ? rhythm.presses() : rhythm.acts();
    const bool opens = opener.doubleTapDoesNothing ? acts % 2 == 1 : acts > 0;
    const Page expected = opens ? opener.opens : opener.place.page;
    const QString name = QStringLiteral("%1-%2").arg(index).arg(rhythm.describe());
    // The look is costly: waited for, not tried again for a report.
    (void)TestTimeouts::waitFor([&] { return shownPage(name) == expected; }, WindowDriver::pageTimeoutMs);
    QCOMPARE(nameOf(shownPage(name)), nameOf(expected));
    // The rest of the sequence sends nothing from the page it brought, and leaves it shown; a tap
    // held back for a double tap would act once the interval is over.
    QUIET_VERIFY2(commands().isEmpty(), commands().join(" | ").constData(), doubleClickInterval() + 600);
    QCOMPARE(nameOf(shownPage(name)), nameOf(expected));
}

QTEST_MAIN(TestTapRhythms)
#include "tst_tap_rhythms.moc"
