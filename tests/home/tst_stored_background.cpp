// The real Veloran started, after its first start, on a signed-in session whose stored
// background is none of the program's pictures: the home screen is drawn over the default
// background, and the stored value is set back to the default as a first start sets it (or,
// being of another type, left out).

#include "database/DatabaseHelper.h"
#include "main/BackgroundSeeding.h"
#include "routes/ControllerRegistry.h"
#include "support/ProgramRunner.h"
#include "support/QmlHarness.h"
#include "support/ScriptedUdpPeer.h"
#include "support/SplashChoices.h"
#include "support/TestEnvironment.h"
#include "support/WindowDriver.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "views/splash_screen/SplashScreenController.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
const QString stationAddress = QStringLiteral("127.0.0.137");

QJsonObject storedPreferences()
{
    QFile file(PreferencesStore::defaultFilePath());
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QJsonObject entry(const QJsonValue &value)
{
    const QString type = value.isString() ? QStringLiteral("string") : QStringLiteral("int");
    return {{QStringLiteral("type"), type}, {QStringLiteral("value"), value}};
}

// The files of a program that started before: its tables seeded, and the session's values (the
// token in the clear, as written before protection existed) with the background given.
bool startedBefore(const QJsonValue &background)
{
    QFile::remove(PreferencesStore::defaultFilePath());
    QFile::remove(DatabaseHelper::defaultFilePath());
    DatabaseHelper::resetForTesting();
    PreferencesStore::resetForTesting();
    QFuture<void> seeded = BackgroundSeeding::generateBackgroundImageDatabase();
    while (!seeded.isFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    DatabaseHelper::resetForTesting();

    QJsonObject file;
    const QJsonObject session = ProgramRunner::signedInSession(stationAddress, QStringLiteral("RQ-410"));
    for (auto it = session.begin(); it != session.end(); ++it)
        file.insert(it.key(), entry(*it));
    file.insert(QStringLiteral("backgroundImageKey"), entry(background));
    QFile out(PreferencesStore::defaultFilePath());
    return out.open(QIODevice::WriteOnly) && out.write(QJsonDocument(file).toJson()) > 0;
}

// The signed-in home screen over the default background, laid out here at the window's size
// (addressed to a host nobody serves: laying it out sends nothing to the fake).
QImage homeOverTheDefault(const QSize &size)
{
    ControllerRegistry::instance()->clearForTesting();
    SelectedBackground::setSelectedBackgroundImagePath(QLatin1String(SelectedBackground::defaultPath));
    GetIpAddressFromTextfeild::setHostAddess(QStringLiteral("127.0.0.138"));
    SplashScreenController::setIsLogin(true);
    QImage picture;
    {
        QmlHarness harness(size);
        if (harness.load(QStringLiteral("views/home/HomePage.qml")))
            harness.settle();
        picture = harness.grab();
    }
    ControllerRegistry::instance()->clearForTesting();
    return picture;
}
} // namespace

class TestStoredBackground : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    void pictureNotShippedGivesTheDefault_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::newRow("a name the program does not ship")
            << QJsonValue(QStringLiteral("assets/images/background/appbackground_Gone.png"));
        QTest::newRow("an absolute path to a missing file")
            << QJsonValue(QStringLiteral("/nonexistent/background.png"));
        QTest::newRow("empty") << QJsonValue(QString());
        QTest::newRow("a folder of the program's pictures") << QJsonValue(QStringLiteral("assets/images/background"));
        QTest::newRow("a folder on the disk") << QJsonValue(QDir::tempPath());
        QTest::newRow("a value of another type") << QJsonValue(5);
    }

    void pictureNotShippedGivesTheDefault()
    {
        QFETCH(QJsonValue, stored);
        // The room's base station is there; nothing it answers matters here.
        ScriptedUdpPeer station(QHostAddress(stationAddress), 7262);
        QVERIFY(startedBefore(stored));
        ProgramRunner::Options options;
        options.inTestHome = true;
        ProgramRunner veloran(options);
        WindowDriver window(veloran, QStringLiteral("stored-background"));
        QVERIFY2(window.waitForWindow(), veloran.tail().constData());
        const QSize size = window.size();

        // The home screen comes after the splash screen, over the default picture: not a window
        // left blank (white or black).
        const QImage home = homeOverTheDefault(size);
        QVERIFY2(window.waitUntilShows(home, SplashChoices::layOut(size).page, QStringLiteral("home")),
            veloran.tail().constData());
        for (const Qt::GlobalColor colour : {Qt::white, Qt::black}) {
            QImage blank(size, QImage::Format_RGB32);
            blank.fill(colour);
            QVERIFY2(window.waitUntilShows(home, blank, QStringLiteral("home-not-blank")), veloran.tail().constData());
        }

        // A value of another type is no value of the key's at all: it is left out of the file.
        const QJsonObject expected
            = stored.isString() ? entry(QLatin1String(SelectedBackground::defaultPath)) : QJsonObject();
        QCOMPARE(storedPreferences().value(QStringLiteral("backgroundImageKey")).toObject(), expected);
        veloran.stop();
    }
};

QTEST_MAIN(TestStoredBackground)
#include "tst_stored_background.moc"
