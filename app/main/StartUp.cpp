#include "main/StartUp.h"

#include "database/DatabaseRetry.h"
#include "main/BackgroundSeeding.h"
#include "main/FirstPageReady.h"
#include "main/FontsOnFirstNeed.h"
#include "main/NetworkRecovery.h"
#include "main/SeedingFailure.h"
#include "main/SessionLibraries.h"
#include "main/StartPicture.h"
#include "main/StartUpTimings.h"
#include "platform/MediaKit.h"
#include "platform/Platform.h"
#include "platform/WindowManager.h"
#include "routes/PagePaths.h"
#include "routes/Router.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/CrashReporting.h"
#include "utilities/PreferencesStore.h"
#include "utilities/StorageWarning.h"
#include "view_models/VistrelPresetViewModel.h"
#include "widgets/AppTheme.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>

namespace {
QUrl rootFile()
{
    return QUrl(QStringLiteral("qrc:/Veloran/main/MyApp.qml"));
}

// Whether the preferences file names a stored sign-in: a look at the start of the file for the
// key, not a reading (the store reads it when the splash screen asks).
bool storedSignInLikely()
{
    QFile file(PreferencesStore::defaultFilePath());
    constexpr qint64 lookBytes = 64 * 1024;
    return file.open(QIODevice::ReadOnly) && file.read(lookBytes).contains("\"token\"");
}
} // namespace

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
    const bool signedIn = storedSignInLikely();
    // Decoded while the program waits and sets the window up, ready when the start screen asks.
    // A stored sign-in goes on from the start screen before it is shown: its picture is not
    // needed then (and is decoded when asked, should the start screen stay).
    if (_view && !signedIn)
        StartPicture::readAhead(windowOptions().size, _view->effectiveDevicePixelRatio());
    if (signedIn) {
        // A stored sign-in opens its secrets and asks the base station at once, and its home
        // screen lays text out before its first frame: the fonts' set-up is read ahead. The engine's
        // loader thread loads the files of the root, the start screen and the home screen with
        // their imports and plug-ins meanwhile, in the order they are made, so the home screen's
        // are ready when the start decision opens it instead of being loaded then.
        SessionLibraries::loadAhead();
        AppTheme::prepareAhead();
        if (_view) {
            for (const QUrl &file : {rootFile(), Router::pageUrl(QString::fromLatin1(PagePaths::splashScreen)),
                     Router::pageUrl(QString::fromLatin1(PagePaths::home))})
                _filesAhead.append(new QQmlComponent(_view->engine(), file, QQmlComponent::Asynchronous, this));
        }
    }
    QTimer::singleShot(StartUpTimings::current().firstWaitMs, this, &StartUp::afterFirstWait);
}

void StartUp::afterFirstWait()
{
    if (WindowManager *windowManager = Platform::service<WindowManager>()) {
        windowManager->ensureInitialized();
        // Not awaited: the window is shown and focused once the manager has applied the options,
        // and its first page can be drawn whole.
        windowManager->waitUntilReadyToShow(windowOptions(), [this, windowManager] {
            FirstPageReady::whenReady(_view, [this, windowManager] {
                // The loaded files stay with the engine's types while their pages are shown.
                qDeleteAll(std::exchange(_filesAhead, {}));
                windowManager->show();
                windowManager->focus();
                StorageWarning::windowShown();
            });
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

    // The root reads the preferences, whose sealed session opens with the keys being looked up
    // ahead: waited for here in the event loop, where the engine's loader thread meanwhile has the
    // answers it asks this thread for while it loads the pages' files.
    SessionLibraries::whenKeysLookedUp(this, [this] { runRootObject(); });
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
    FontsOnFirstNeed::watch(&AppTheme::install, _view);
    if (_view) {
        _view->setTitle(QStringLiteral("Veloran"));
        _view->setResizeMode(QQuickView::SizeRootObjectToView);

        _view->setSource(rootFile());
    }
    emit rootObjectStarted();
}
