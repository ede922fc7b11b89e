#include "main/StartUp.h"

#include "database/DatabaseRetry.h"
#include "main/BackgroundSeeding.h"
#include "main/FontsOnFirstNeed.h"
#include "main/NetworkRecovery.h"
#include "main/SeedingFailure.h"
#include "main/StartPicture.h"
#include "main/StartUpTimings.h"
#include "platform/MediaKit.h"
#include "platform/Platform.h"
#include "platform/WindowManager.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/CrashReporting.h"
#include "utilities/StorageWarning.h"
#include "view_models/VistrelPresetViewModel.h"
#include "widgets/AppTheme.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>

StartUp::StartUp(QQuickView *view, QObject *parent) : QObject(parent), _view(view) { }

WindowOptions StartUp::windowOptions()
{
    WindowOptions options;
    options.size = QSize(1100, 750);
    options.centred = true;
    options.minimumSize = QSize(1050, 700);
    options.maximumSize = QSize(1600, 950);
    options.backgroundColor = Qt::transparent;
    options.skipTaskbar = false;
    return options;
}

void StartUp::run()
{
    ConnectionUtil::instance()->setRecovery(&NetworkRecovery::run);
    // Decoded while the program waits and sets the window up, ready when the start screen asks.
    if (_view)
        StartPicture::readAhead(windowOptions().size, _view->effectiveDevicePixelRatio());
    QTimer::singleShot(StartUpTimings::current().firstWaitMs, this, &StartUp::afterFirstWait);
}

void StartUp::afterFirstWait()
{
    if (WindowManager *windowManager = Platform::service<WindowManager>()) {
        windowManager->ensureInitialized();
        // Not awaited: the window is shown and focused once the manager has applied the options.
        windowManager->waitUntilReadyToShow(windowOptions(), [windowManager] {
            windowManager->show();
            windowManager->focus();
            StorageWarning::windowShown();
        });
    }

    // Without the video library only the camera video is lost.
    QString videoError;
    MediaKit *media = Platform::service<MediaKit>();
    if (!media)
        AppLog::print(QStringLiteral("Video player library is not available; the camera video is off"));
    else if (!media->ensureInitialized(&videoError))
        AppLog::print(
            QStringLiteral("Video player library is not available (%1); the camera video is off").arg(videoError));

    // A desktop window has no system overlays and no orientation lock to ask for.

    seedDatabase();

    CrashReporting::initialise();
    if (_view)
        CrashReporting::installUiErrorHandler(_view->engine());

    runRootObject();
}

QList<QFuture<void>> StartUp::seedDatabase()
{
    const QString presets = QStringLiteral("vistrelpreset");
    return {BackgroundSeeding::generateBackgroundImageDatabase(),
        DatabaseRetry::whileLocked(
            QCoreApplication::instance(), [] { return VistrelPresetViewModel().generateBackgroundImageDatabase(); },
            [](bool) {}, [presets](const std::exception &error) { SeedingFailure::report(presets, error); },
            [presets](int attempt) { SeedingFailure::lockMet(presets, attempt); })};
}

void StartUp::runRootObject()
{
    BackgroundSeeding::loadDefaultImage();
    FontsOnFirstNeed::watch(&AppTheme::install);
    if (_view) {
        _view->setTitle(QStringLiteral("Veloran"));
        _view->setResizeMode(QQuickView::SizeRootObjectToView);

        _view->setSource(QUrl(QStringLiteral("qrc:/Veloran/main/MyApp.qml")));
    }
    emit rootObjectStarted();
}
