#include "view_models/session/SessionSignOut.h"

#include "database/DatabaseHelper.h"
#include "model_Class/UserDetailsModel.h"
#include "routes/PagePaths.h"
#include "routes/Router.h"
#include "utilities/AppLog.h"
#include "utilities/DeviceStateReset.h"
#include "utilities/FutureSteps.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/LoginDataStore.h"
#include "utilities/PreferencesStore.h"
#include "utilities/UserProfileSingleton.h"
#include "view_models/session/DemoModeStore.h"
#include "view_models/session/RoomSelection.h"

namespace {
void emptyRoomList()
{
    RoomSelection::instance()->editDeviceDetails([](QList<RoomListModel> &rooms) { rooms.clear(); });
}

// The in-memory copy forgets each key at once; a file that cannot be rewritten must not keep the
// user signed in on this run, so the sign-out goes on and says so.
void removeSessionPreferences()
{
    PreferencesStore *prefs = PreferencesStore::holdAppPreferences();
    bool written = true;
    for (const PreferenceKeys::Key *key : PreferenceKeys::sessionKeys())
        written = prefs->remove(*key) && written;
    if (!written)
        AppLog::print(QStringLiteral("Sign-out could not rewrite the preferences file; the session is ended for "
                                     "this run only"));
}

void finish()
{
    UserProfileSingleton::instance()->resetAccountDetails();
    DeviceStateReset::run();
    RoomSelection::instance()->setSelectedIndex(-1);
    Router::instance()->offAllNamed(QString::fromLatin1(PagePaths::Route::start));
}
} // namespace

void SessionSignOut::run(const Options &options)
{
    RoomSelection *rooms = RoomSelection::instance();
    if (options.replaceUserDetails) {
        emptyRoomList();
        rooms->replaceUserDetails(UserDetailsModel());
    }
    removeSessionPreferences();
    DemoModeStore::instance()->setIsDemoMode(false);
    GetIpAddressFromTextfeild::clearSession(options.keepRoomName);
    if (options.clearLoginDataStore)
        LoginDataStore::instance()->email.clear();
    rooms->setAddresses({}, {}, {});
    emptyRoomList();

    // The rows go before the start route opens; a database error is no reason to stay signed in.
    FutureSteps::after(
        DatabaseHelper::instance()->deleteProfileData(), Router::instance(), [](const QFuture<void> &) { finish(); });
}
