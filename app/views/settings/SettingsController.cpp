#include "SettingsController.h"

#include "routes/ControllerRegistry.h"
#include "routes/Router.h"
#include "utilities/AppLog.h"
#include "utilities/PreferencesStore.h"
#include "views/background_image/BackgroundImageController.h"

#include <QFile>

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<SettingsController>();

const QString backgroundImageScreen = QStringLiteral("views/background_image/BackgroundImageScreen.qml");
} // namespace

SettingsController::SettingsController(QObject *parent) : BackgroundPageController(parent) { }

void SettingsController::onReady()
{
    initializePrefs();
    getBackgroundImage();
}

void SettingsController::initializePrefs()
{
    const QString name
        = PreferencesStore::holdAppPreferences()->getString(QStringLiteral("roomName")).value_or(QString());
    if (_roomName == name)
        return;
    _roomName = name;
    emit roomNameChanged();
}

bool SettingsController::isPageBuilt(const QString &page)
{
    // The module's QML files lie in the resources under the prefix the Router builds its URLs on.
    return QFile::exists(QStringLiteral(":/Veloran/") + page);
}

bool SettingsController::openPage(const QString &page)
{
    if (!isPageBuilt(page)) {
        AppLog::diagnostic(QStringLiteral("Settings: %1 is not part of this build").arg(page));
        return false;
    }
    Router::instance()->push(page);
    return true;
}

bool SettingsController::openBackgroundImage()
{
    if (auto *chooser = ControllerRegistry::instance()->find<BackgroundImageController>())
        chooser->updateImageAfterClearCache();
    return openPage(backgroundImageScreen);
}
