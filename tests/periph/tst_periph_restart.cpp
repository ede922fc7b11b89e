// The real Veloran on an X server of the test's own, after a background and a date format were chosen: the
// way into demo mode and to the clock, clicked as a teacher would. Where to click is read from the
// same pages laid out in this process at the window's size. Pictures of the window are kept in the
// build folder.

#include "PeriphTestSupport.h"
#include "database/DatabaseHelper.h"
#include "routes/ControllerRegistry.h"
#include "support/FakeBaseStationHttp.h"
#include "support/FakeBaseStationUdp.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "utilities/DateUtilities.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "views/background_image/BackgroundImageController.h"
#include "views/welcome/WelcomeController.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QQuickItem>
#include <QtTest>

namespace {
const QString stationAddress = QStringLiteral("127.0.0.223");

// An X server of the test's own, so that no other test's window covers the program's.
class PrivateXServer
{
public:
    PrivateXServer()
    {
        for (int number = 120; number < 140 && _display.isEmpty(); ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                continue;
            _server.start(QStringLiteral("Xvfb"),
                {QStringLiteral(":%1").arg(number), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
            if (!_server.waitForStarted())
                return;
            if (QTest::qWaitFor(
                    [number] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)); }, 5000)
                && _server.state() == QProcess::Running)
                _display = QStringLiteral(":%1").arg(number);
            else
                stop();
        }
    }
    ~PrivateXServer() { stop(); }

    QString display() const { return _display; }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), _display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

private:
    void stop()
    {
        if (_server.state() == QProcess::NotRunning)
            return;
        _server.terminate();
        if (!_server.waitForFinished(3000))
            _server.kill();
        _server.waitForFinished(1000);
    }

    QProcess _server;
    QString _display;
};

QProcessEnvironment xEnvironment;

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(xEnvironment);
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The viewable top-level window titled "Veloran", or empty.
QString veloranWindow()
{
    const QStringList ids = run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Veloran$"})
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return ids.isEmpty() ? QString() : ids.first();
}

QImage shootWindow(const QString &window, const QString &file)
{
    run(QStringLiteral("import"), {"-window", window, file});
    return QImage(file).convertToFormat(QImage::Format_RGB32);
}

// A picture drawn the way the pages draw their background: scaled to cover, centred.
QImage covering(const QString &assetPath, const QSize &size)
{
    const QImage picture(QStringLiteral(":/") + assetPath);
    QImage out(size, QImage::Format_RGB32);
    QPainter painter(&out);
    const QSize scaled = picture.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    painter.drawImage(
        QRect(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2), scaled), picture);
    return out;
}

// Mean distance per pixel between two pictures of one size, on a coarse grid.
double distance(const QImage &a, const QImage &b)
{
    double sum = 0;
    int samples = 0;
    for (int y = 0; y < a.height(); y += 8) {
        for (int x = 0; x < a.width(); x += 8) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
            ++samples;
        }
    }
    return samples ? sum / samples : 0;
}

// Where on the screen a point of the real window is.
struct WindowPlace
{
    QString id;
    QPoint origin;
    QSize size;
};

WindowPlace placeOf(const QString &window)
{
    WindowPlace place{window, {}, {}};
    const QStringList lines = run(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", window}).split('\n');
    QHash<QString, int> values;
    for (const QString &line : lines) {
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (at > 0)
            values.insert(line.left(at), line.mid(at + 1).toInt());
    }
    place.origin = QPoint(values.value("X"), values.value("Y"));
    place.size = QSize(values.value("WIDTH"), values.value("HEIGHT"));
    return place;
}

void clickAt(const WindowPlace &place, QPointF at)
{
    const QPoint screen = place.origin + at.toPoint();
    run(QStringLiteral("xdotool"),
        {"mousemove", QString::number(screen.x()), QString::number(screen.y()), "click", "1"});
}

QPointF centreOf(QQuickItem *item)
{
    return item ? item->mapToScene(QPointF(item->width() / 2, item->height() / 2)) : QPointF(-1, -1);
}

QRect sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}
} // namespace

class PeriphRestartTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    void demoModeShowsTheChoicesAndContactsNoDevice()
    {
        // The choices, made by the chooser and the clock settings on the program's own files,
        // with the room's base station in the stored session.
        PeriphTestSupport::freshState();
        QVERIFY(PeriphTestSupport::seedBackgrounds());
        auto *chooser = ControllerRegistry::instance()->put<BackgroundImageController>();
        QTRY_COMPARE(chooser->images().size(), 9);
        int row = 0;
        while (!chooser->images().at(row).imageUrl.endsWith(QLatin1String("appbackground_Purple.png")))
            ++row;
        chooser->insertAndUpdateImageList(row);
        const QString chosen = SelectedBackground::selectedBackgroundImagePath();
        PreferencesStore *prefs = PreferencesStore::instance();
        prefs->setInt(QStringLiteral("dateFormatListIndex"), 6);
        prefs->setString(QStringLiteral("selectedDateFormat"), QStringLiteral("yyyy-MM-dd"));
        prefs->setString(QStringLiteral("ipAddress"), stationAddress);
        ControllerRegistry::instance()->clearForTesting();
        DatabaseHelper::instance()->waitForIdle();
        PreferencesStore::resetForTesting();
        DatabaseHelper::resetForTesting();

        // The base station of the stored session: demo mode must not reach it.
        FakeBaseStationUdp udp{QHostAddress(stationAddress)};
        FakeBaseStationHttp http(stationAddress);
        QVERIFY(udp.isListening());
        QVERIFY(http.isListening());
        // What demo mode sends is counted from the choice on.
        http.answerStartRecovery();

        PrivateXServer x;
        QVERIFY(!x.display().isEmpty());
        xEnvironment = x.environment();
        QProcess veloran;
        veloran.setProcessEnvironment(xEnvironment);
        veloran.setProcessChannelMode(QProcess::ForwardedChannels);
        veloran.start(QStringLiteral(VELORAN_EXECUTABLE), {});
        QVERIFY(veloran.waitForStarted());
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = veloranWindow()).isEmpty(), 30000);
        const WindowPlace place = placeOf(window);
        QVERIFY(place.size.isValid());
        QVERIFY(QDir().mkpath(QStringLiteral(PERIPH_SHOTS_DIR)));
        const auto shotPath
            = [](const char *name) { return QStringLiteral(PERIPH_SHOTS_DIR "/real-%1.png").arg(name); };
        http.forgetStartRecovery();

        // "DEMO MODE", then the popup's OK.
        QmlHarness splash(place.size);
        QVERIFY(splash.load(QStringLiteral("views/splash_screen/SplashScreen.qml")));
        const QPointF demoButton = centreOf(splash.find(QStringLiteral("demoModeButton")));
        splash.click(splash.find(QStringLiteral("demoModeButton")));
        QTRY_VERIFY(splash.find(QStringLiteral("demoModeOkButton")));
        QTest::qWait(800);
        const QPointF okButton = centreOf(splash.find(QStringLiteral("demoModeOkButton")));
        // The start picture is up once two pictures a second apart agree; the popup is open once
        // the picture has changed after the click.
        QImage before = shootWindow(window, shotPath("splash"));
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QImage now = shootWindow(window, shotPath("splash"));
                const bool steady = !now.isNull() && now.size() == before.size() && distance(now, before) < 1;
                before = now;
                return steady;
            },
            20000));
        clickAt(place, demoButton);
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QImage now = shootWindow(window, shotPath("demo-popup"));
                return !now.isNull() && now.size() == before.size() && distance(now, before) > 10;
            },
            10000));
        QTest::qWait(1000);

        // The home screen draws the chosen background (OK is clicked again while the popup is
        // still there: a click while it was opening may go unseen).
        const QImage chosenPicture = covering(chosen, place.size);
        const QImage defaultPicture = covering(QLatin1String(SelectedBackground::defaultPath), place.size);
        double toChosen = 0, toDefault = 0;
        const auto homeShows = [&] {
            const QImage home = shootWindow(window, shotPath("home-demo"));
            toChosen = distance(home, chosenPicture);
            toDefault = distance(home, defaultPicture);
            if (!home.isNull() && toChosen < toDefault)
                return true;
            clickAt(place, okButton);
            QTest::qWait(1500);
            return false;
        };
        QVERIFY2(QTest::qWaitFor(homeShows, 25000),
            qPrintable(QStringLiteral("%1 against %2").arg(toChosen).arg(toDefault)));

        // The clock icon; the date line in the chosen format, drawn here the same way.
        WelcomeController::setIsDemoMode(true);
        QmlHarness home(place.size);
        QVERIFY(home.load(QStringLiteral("views/home/HomePage.qml")));
        home.settle();
        const QPointF clockIcon = centreOf(home.find(QStringLiteral("clockIcon")));
        QmlHarness clockLayout(place.size);
        QVERIFY(clockLayout.load(QStringLiteral("views/clock/ClockScreen.qml")));
        QQuickItem *date = clockLayout.find(QStringLiteral("clockDate"));
        QTRY_VERIFY_WITH_TIMEOUT(date->isVisible(), 3000);
        const QRect line = sceneRect(date).intersected(QRect(QPoint(0, 0), place.size));
        date->setProperty("text", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        clockLayout.settle();
        const QImage expected = clockLayout.grab().convertToFormat(QImage::Format_RGB32).copy(line);
        date->setProperty("text", DateUtilities::getDate(QStringLiteral("MMMMEEEEd")));
        clockLayout.settle();
        const QImage otherFormat = clockLayout.grab().convertToFormat(QImage::Format_RGB32).copy(line);

        clickAt(place, clockIcon);
        double toExpected = 0, toOther = 0;
        const auto clockShows = [&] {
            const QImage shown = shootWindow(window, shotPath("clock-demo")).copy(line);
            toExpected = distance(shown, expected);
            toOther = distance(shown, otherFormat);
            return !shown.isNull() && toExpected < toOther;
        };
        QVERIFY2(QTest::qWaitFor(clockShows, 20000),
            qPrintable(QStringLiteral("%1 against %2").arg(toExpected).arg(toOther)));

        // Nothing went to the base station of the session.
        QTest::qWait(1000);
        QCOMPARE(udp.payloads(), QList<QByteArray>());
        QCOMPARE(http.requests().size(), 0);

        veloran.terminate();
        if (!veloran.waitForFinished(5000))
            veloran.kill();
        veloran.waitForFinished(2000);
    }
};

QTEST_MAIN(PeriphRestartTest)
#include "tst_periph_restart.moc"
