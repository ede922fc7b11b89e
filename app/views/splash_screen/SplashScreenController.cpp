#include "SplashScreenController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<SplashScreenController>();
}

SignInState *SignInState::instance()
{
    static SignInState *state = new SignInState;
    return state;
}

void SignInState::setIsLogin(bool value)
{
    if (_isLogin.set(value))
        emit isLoginChanged();
}

void SplashScreenController::initializePrefs()
{
    PreferencesStore *prefs = PreferencesStore::holdAppPreferences();
    auto text = [prefs](const char *key) { return prefs->getString(QString::fromLatin1(key)).value_or(QString()); };
    using Session = GetIpAddressFromTextfeild;
    Session::setHostAddess(text("ipAddress"));
    Session::setName(text("name"));
    Session::setdravikServerValue(text("dravikServerValue"));
    Session::setvistrelValue(text("vistrelValue"));
    Session::setEmail(text("email"));
    Session::setRoomName(text("roomName"));
    Session::setUserId(text("userId"));
    Session::setToken(text("token"));
    Session::setAudioDevice(prefs->getString(QStringLiteral("audioDevice"))
                                .value_or(QString::fromLatin1(Session::defaultAudioDevice)));
}
