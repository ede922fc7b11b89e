/*
 * Loads the stored room name when the page becomes ready and opens the pages behind the settings
 * rows. Both ways of opening ask the router first whether the page exists; an absent one is logged
 * and answered with false. The background page is pushed with a callback, so that its result
 * reaches this screen.
 */
#include "views/settings/SettingsController.h"

#include "routes/ControllerRegistry.h"
#include "routes/PagePaths.h"
#include "routes/Router.h"
#include "utilities/AppLog.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BackgroundChooser.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<SettingsController>();

const QString backgroundImageScreen = QString::fromLatin1(PagePaths::backgroundImage);
} // namespace

SettingsController::SettingsController(QObject *parent) : ControllerWithBackground(parent) { }

void SettingsController::onReady()
{
    initializePrefs();
    ControllerWithBackground::onReady();
}

void SettingsController::initializePrefs()
{
    const QString name
        = PreferencesStore::holdAppPreferences()->getString(PreferenceKeys::roomName).value_or(QString());
    // An unchanged name emits nothing, so calling this again does not disturb the bindings.
    if (_roomName == name)
        return;
    _roomName = name;
    emit roomNameChanged();
}

bool SettingsController::openPage(const QString &page)
{
    if (!Router::hasPage(page)) {
        AppLog::diagnostic(QStringLiteral("Settings: %1 is not part of this build").arg(page));
        return false;
    }
    Router::instance()->push(page);
    return true;
}

bool SettingsController::openBackgroundImage()
{
    // The registry may hold no chooser; the page is opened all the same.
    if (auto *chooser = ControllerRegistry::instance()->findImplementation<BackgroundChooser>())
        chooser->updateImageAfterClearCache();
    // For an absent page, openPage does the logging and returns false.
    if (!Router::hasPage(backgroundImageScreen))
        return openPage(backgroundImageScreen);
    // The chooser may change the background: this page shows the new one as soon as it is back.
    Router::instance()->push(backgroundImageScreen, {}, this, [this](const QVariant &) { getBackgroundImage(); });
    return true;
}
