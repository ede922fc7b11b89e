#include "database/DatabaseHelper.h"
#include "main/StartUp.h"
#include "platform/MediaPlayer.h"
#include "plugins/media_kit/MediaKitPlugin.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "utilities/AppLog.h"
#include "views/vistrel/VideoPlayerController.h"

#include <QSignalSpy>
#include <QtTest>

#include <clocale>

class TestMediaKit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    void init()
    {
        TestEnvironment::installFakeConnectivity();
        TestEnvironment::resetState();
        _lines.clear();
        AppLog::setPrintSink([this](const QString &line) { _lines.append(line); });
    }

    void cleanup() { AppLog::setPrintSink(nullptr); }

    // Without the video library the application says so in one line and starts all the same.
    void startsWithoutTheMediaKit()
    {
        auto *startUp = new StartUp(nullptr, qApp); // the start's seeding outlives this test
        QSignalSpy started(startUp, &StartUp::rootObjectStarted);
        startUp->run();
        QVERIFY(started.wait(TestTimeouts::scaled(20000)));
        // The start's seeding runs on the database's worker; it is done once a later query is.
        QFuture<QList<PresetModelClass>> presets = DatabaseHelper::instance()->getPresetList();
        TRY_VERIFY_WITHIN(presets.isFinished(), 20000);
        QCOMPARE(_lines.filter(QStringLiteral("Video player library")),
            QStringList{QStringLiteral("Video player library is not available; the camera video is off")});

        // The camera page's player then reports why it has no video, and nothing else breaks.
        VideoPlayerController controller;
        QSignalSpy errors(&controller, &VideoPlayerController::errorOccurred);
        controller.open(QStringLiteral("rtsp://127.0.0.161:554/live/av0"));
        controller.pause();
        controller.play();
        controller.stop();
        controller.dispose();
        QCOMPARE(controller.state(), VideoPlayerController::State::Failed);
        QVERIFY(controller.errorText().startsWith(QStringLiteral("Video player is not available")));
        QVERIFY(!controller.currentPlayer());
        QCOMPARE(errors.size(), 0);
    }

    void missingModuleIsReported()
    {
        MediaKitPlugin media(QStringLiteral("/nonexistent/libveloran_media.so"));
        QString error;
        QVERIFY(!media.ensureInitialized(&error));
        QCOMPARE(error, QStringLiteral("/nonexistent/libveloran_media.so is missing"));
        error.clear();
        QVERIFY(!media.createPlayer(&error));
        QCOMPARE(error, QStringLiteral("/nonexistent/libveloran_media.so is missing"));
    }

    // libmpv refuses to start under a numeric locale other than "C"; the application object sets
    // one from the environment.
    void playerStartsUnderAnyNumericLocale()
    {
        QVERIFY(std::setlocale(LC_NUMERIC, "C.UTF-8"));
        MediaKitPlugin media(QStringLiteral(VELORAN_MEDIA_MODULE));
        QString error;
        QVERIFY2(media.ensureInitialized(&error), qPrintable(error));
        QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), QByteArray("C"));

        std::setlocale(LC_NUMERIC, "C.UTF-8");
        std::unique_ptr<MediaPlayer> player = media.createPlayer(&error);
        QVERIFY2(player, qPrintable(error));
    }

private:
    QStringList _lines;
};

QTEST_MAIN(TestMediaKit)
#include "tst_media_kit.moc"
