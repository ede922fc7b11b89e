// The real Veloran on an X server of the test's own, after a background and a date format were chosen: the
// way into demo mode and to the clock, clicked as a teacher would. Where to click is read from the
// same pages laid out (offscreen) in this process at the window's size. With VELORAN_TEST_SHOTS
// naming a folder, pictures of the window are kept there.

#include "PeriphTestSupport.h"
#include "database/DatabaseHelper.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/PictureCompare.h"
#include "support/ProgramRunner.h"
#include "support/QmlHarness.h"
#include "support/SplashChoices.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "utilities/DateUtilities.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "views/background_image/BackgroundImageController.h"
#include "views/welcome/WelcomeController.h"

#include <QDateTime>
#include <QImage>
#include <QQuickItem>
#include <QtTest>

namespace {
const QString stationAddress = QStringLiteral("127.0.0.223");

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

} // namespace

class TestPeriphRestart : public QObject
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
        TRY_COMPARE(chooser->images().size(), 9);
        int row = 0;
        while (!chooser->images().at(row).imageUrl.endsWith(QLatin1String("appbackground_Purple.png")))
            ++row;
        chooser->insertAndUpdateImageList(row);
        const QString chosen = SelectedBackground::selectedBackgroundImagePath();
        PreferencesStore *prefs = PreferencesStore::instance();
        prefs->setInt(PreferenceKeys::dateFormatListIndex, 6);
        prefs->setString(PreferenceKeys::selectedDateFormat, QStringLiteral("yyyy-MM-dd"));
        prefs->setString(PreferenceKeys::ipAddress, stationAddress);
        ControllerRegistry::instance()->clearForTesting();
        DatabaseHelper::instance()->waitForIdle();
        PreferencesStore::resetForTesting();
        DatabaseHelper::resetForTesting();

        // The base station of the stored session: demo mode must not reach it.
        BaseStationFixture station(stationAddress);
        QVERIFY(station.isListening());
        // What demo mode sends is counted from the choice on.
        station.http().answerStartRecovery();

        // The program runs in this test's home, where the choices were made, on the test's X server.
        ProgramRunner::Options options;
        options.inTestHome = true;
        ProgramRunner veloran(options);
        WindowDriver window(veloran, QStringLiteral("periph-e2e"));
        QVERIFY2(window.waitForWindow({}, QStringLiteral("Veloran"), 30000), veloran.tail().constData());
        const QSize size = window.size();
        QVERIFY(size.isValid());
        station.http().forgetStartRecovery();

        // "DEMO MODE", then the popup's OK.
        const SplashChoices splash = SplashChoices::layOut(size);
        QVERIFY(splash.isComplete());
        // The start picture is up once two pictures a moment apart agree; the popup is open once
        // the picture has changed after the click, and up once it is steady again.
        QVERIFY(window.waitUntilSteady(QStringLiteral("splash"), 20000));
        const QImage before = window.picture(QStringLiteral("splash"));
        window.tap(splash.demoMode);
        QVERIFY(window.waitUntil(
            [&](const QImage &now) { return now.size() == before.size() && distance(now, before) > 10; },
            QStringLiteral("demo-popup"), 10000));
        QVERIFY(window.waitUntilSteady(QStringLiteral("demo-popup"), 10000));

        // The home screen draws the chosen background (OK is clicked again while the popup is
        // still there: a click while it was opening may go unseen).
        const QImage chosenPicture = PictureCompare::covering(chosen, size);
        const QImage defaultPicture = PictureCompare::covering(QLatin1String(SelectedBackground::defaultPath), size);
        double toChosen = 0, toDefault = 0;
        const auto homeShows = [&] {
            const QImage home = window.picture(QStringLiteral("home-demo"));
            toChosen = distance(home, chosenPicture);
            toDefault = distance(home, defaultPicture);
            return !home.isNull() && toChosen < toDefault;
        };
        QVERIFY2(window.tapUntil(
                     splash.ok, homeShows, [&] { return !homeShows(); }, 25000),
            qPrintable(QStringLiteral("%1 against %2").arg(toChosen).arg(toDefault)));

        // The clock icon; the date line in the chosen format, drawn here the same way.
        WelcomeController::setIsDemoMode(true);
        QmlHarness home(size);
        QVERIFY(home.load(QStringLiteral("views/home/HomePage.qml")));
        home.settle();
        const QPointF clockIcon = QmlHarness::sceneCentre(home.find(QStringLiteral("clockIcon")));
        QmlHarness clockLayout(size);
        QVERIFY(clockLayout.load(QStringLiteral("views/clock/ClockScreen.qml")));
        QQuickItem *date = clockLayout.find(QStringLiteral("clockDate"));
        TRY_VERIFY_WITHIN(date->isVisible(), 3000);
        // The clock's ticks set its own date text, which would replace the ones set here: the first
        // in the default format, a later one in the chosen format once that is loaded. After that
        // it stays until the date changes.
        const QString chosenLine = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        TRY_COMPARE_WITHIN(date->property("text").toString(), chosenLine, 5000);
        // Where the line lies once the page is laid out for the texts the first tick set: the
        // column places its lines in its next polish, which a loaded machine may not have run
        // yet, and a picture of the old place shows no date at all. A grab polishes first.
        QRect line;
        QVERIFY(TestTimeouts::waitFor([&] {
            (void)clockLayout.grab();
            const QRect placed = QmlHarness::sceneRect(date).intersected(QRect(QPoint(0, 0), size));
            const bool settled = !placed.isEmpty() && placed == line;
            line = placed;
            return settled;
        }));
        const auto drawnLine = [&] { return clockLayout.grab().convertToFormat(QImage::Format_RGB32).copy(line); };
        const QImage expected = drawnLine();
        // The other format's line is taken once the window here has drawn it.
        const QString otherLine = DateUtilities::getDate(QStringLiteral("MMMMEEEEd"));
        date->setProperty("text", otherLine);
        QImage otherFormat;
        (void)TestTimeouts::waitFor([&] { return (otherFormat = drawnLine()) != expected; }, 5000);
        // The clock's tick changes its own date text only when the date changes; a text set here
        // stays until then.
        QCOMPARE(date->property("text").toString(), otherLine);
        QCOMPARE(QmlHarness::sceneRect(date).intersected(QRect(QPoint(0, 0), size)).topLeft(), line.topLeft());
        QVERIFY2(expected != otherFormat,
            qPrintable(QStringLiteral("date line %1,%2 %3x%4 drawn %5 as \"%6\"")
                           .arg(line.x())
                           .arg(line.y())
                           .arg(line.width())
                           .arg(line.height())
                           .arg(expected.isNull() ? QStringLiteral("nothing") : QStringLiteral("the same"),
                               date->property("text").toString())));

        // The clock is open once the date line looks nearer to it than to the home page there.
        const QImage homeLine = window.picture(QStringLiteral("home-demo")).copy(line);
        const auto clockOpen = [&] {
            const QImage shown = window.picture(QStringLiteral("clock-demo")).copy(line);
            return distance(shown, expected) < distance(shown, homeLine);
        };
        // Tapped again while it has not opened: a tap while the home page was settling may go unseen.
        QVERIFY(window.tapUntil(
            clockIcon, clockOpen, [&] { return !clockOpen(); }, 20000));
        double toExpected = 0, toOther = 0;
        const auto clockShows = [&](const QImage &now) {
            const QImage shown = now.copy(line);
            toExpected = distance(shown, expected);
            toOther = distance(shown, otherFormat);
            return !shown.isNull() && toExpected < toOther;
        };
        QVERIFY2(window.waitUntil(clockShows, QStringLiteral("clock-demo"), 20000),
            qPrintable(QStringLiteral("%1 against %2").arg(toExpected).arg(toOther)));

        // Nothing went to the base station of the session, a while on.
        QUIET_COMPARE(station.udp().payloads(), QList<QByteArray>(), 1000);
        QCOMPARE(station.http().requests().size(), 0);
        veloran.stop();
    }
};

QTEST_MAIN(TestPeriphRestart)
#include "tst_periph_restart.moc"
