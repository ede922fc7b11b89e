/*
 * Loads the stored session into the session holder and decides whether the splash page stays or
 * another page opens. With no stored token the page stays and waits for a sign-in; with a token,
 * control goes to room selection or home, depending on the stored base-station address. A sign-in
 * arrives from the web window, the login channel or the QR poll, and is written by
 * SignInSession::store before any page opens. Those paths are static and hang on the router or the
 * application, so they still work once this controller is gone.
 */
#include "views/splash_screen/SplashScreenController.h"

#include "database/DatabaseHelper.h"
#include "routes/ControllerRegistry.h"
#include "routes/HomeRoute.h"
#include "routes/RoomRoute.h"
#include "routes/Router.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/FutureSteps.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SnackBarMessage.h"
#include "utilities/UserProfileSingleton.h"
#include "view_models/session/DemoModeStore.h"
#include "views/splash_screen/LoginMessageChannel.h"
#include "views/splash_screen/SignInSession.h"
#include "views/splash_screen/SplashScreenTimings.h"
#include "views/splash_screen/WebSignIn.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSysInfo>
#include <QTimer>

#include <utility>

namespace {
// Only the call in the initialiser matters: it registers the factory during static initialisation,
// and the variable is not read afterwards.
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<SplashScreenController>();

using Session = GetIpAddressFromTextfeild;
} // namespace

SplashScreenController::SplashScreenController(QObject *parent) : Controller(parent), _qrSignIn(this)
{
    // The image lives in the QR member, so its change signal is passed on for the qrImageUrl
    // property to be read again.
    connect(&_qrSignIn, &QrSignIn::qrImageChanged, this, &SplashScreenController::qrImageChanged);
    connect(
        &_qrSignIn, &QrSignIn::signedIn, this, [](const QString &token, int accountId) { qrLogin(token, accountId); });
}

// An exception ends the sequence at the step that threw: the later steps are skipped and the
// message is logged. If loading the session throws, no start decision is taken.
void SplashScreenController::initializeApp()
{
    try {
        // The session comes first: a network found up runs the recovery, whose fetches use the
        // stored base-station address.
        initializePrefs();
        ConnectionUtil::instance()->initialise();
        checkLogin();
    } catch (const std::exception &error) {
        AppLog::print(
            QStringLiteral("Error during initialization: ") + QString::fromUtf8(error.what()) + QLatin1Char(','));
    }
}

// A missing key becomes an empty string, which welcome() relies on: an empty address or user id
// means that step is still to be done.
void SplashScreenController::initializePrefs()
{
    PreferencesStore *prefs = PreferencesStore::holdAppPreferences();
    auto text = [prefs](const PreferenceKeys::TextKey &key) { return prefs->getString(key).value_or(QString()); };
    Session::setHostAddess(text(PreferenceKeys::ipAddress));
    Session::setName(text(PreferenceKeys::name));
    Session::setdravikServerValue(text(PreferenceKeys::dravikServerValue));
    Session::setvistrelValue(text(PreferenceKeys::vistrelValue));
    Session::setEmail(text(PreferenceKeys::email));
    Session::setRoomName(text(PreferenceKeys::roomName));
    Session::setUserId(text(PreferenceKeys::userId));
    Session::setToken(text(PreferenceKeys::token));
    // Unlike the other values, an absent audio device gets a real default instead of an empty
    // string.
    Session::setAudioDevice(
        prefs->getString(PreferenceKeys::audioDevice).value_or(QString::fromLatin1(Session::defaultAudioDevice)));
}

// An absent token and an empty one count the same. Token "abc" without an address leads to room
// selection; with an address it leads home.
void SplashScreenController::checkLogin()
{
    PreferencesStore *prefs = PreferencesStore::instance();
    if (prefs->getString(PreferenceKeys::token).value_or(QString()).isEmpty()) {
        setIsLogin(false);
        AppLog::print(QStringLiteral("No token found: Starting login flow"));
        loginFlow();
        _deviceId = getDeviceId();
        // The test is a constant false here, so the area goes from QrPending to NoQr and no code
        // is requested.
        if (isNonPhoneAndroidDevice()) {
            setQrArea(QrBlock);
            generateQrCode(_deviceId.value_or(QString()));
        } else {
            setQrArea(NoQr);
            AppLog::print(QStringLiteral("Skipping QR code generation for phone or unsupported device."));
        }
        return;
    }

    setIsLogin(true);
    const QString address = prefs->getString(PreferenceKeys::ipAddress).value_or(QString());
    if (address.isEmpty()) {
        AppLog::print(QStringLiteral("Token but no IP: Going to SelectRoom"));
        // Set before the push, so the page already knows it is being left when the next one opens.
        handOn();
        RoomRoute::push(true, true);
        return;
    }
    AppLog::print(QStringLiteral("ipAddress---->") + address);
    AppLog::print(QStringLiteral("Token + IP found: Going to HomePage"));
    handOn();
    HomeRoute::push();
}

void SplashScreenController::handOn()
{
    // The exchange sets the flag and returns its old value, so the signal goes out at most once
    // per controller.
    if (std::exchange(_handedOn, true))
        return;
    emit handedOnChanged();
}

void SplashScreenController::welcome()
{
    // Done ahead of the network check, so even a press that fails offline leaves demo mode.
    DemoModeStore::instance()->setIsDemoMode(false);
    if (!ConnectionUtil::hasInternetConnection()) {
        SnackBarMessage::snackbarMessage(QStringLiteral("No Internet Connection. Please try again later!"));
        return;
    }
    // The furthest finished step wins. A stored address goes home; an empty address with user id
    // "42" opens room selection with its back button; with both empty, the web sign-in starts.
    if (!Session::getHostAddess().isEmpty()) {
        HomeRoute::push();
        return;
    }
    if (!Session::userId().isEmpty()) {
        openRoomPageSoon(false);
        return;
    }
    _launchURL();
}

void SplashScreenController::_launchURL()
{
    // The session arrives after this controller may be gone (the window outlives the page).
    WebSignIn::start(
        [](const WebSignIn::Credentials &credentials) { loginForWindows(credentials.token, credentials.userId); });
}

// Static, because the web window can deliver after the page has closed. The session is stored
// first, since the room page opens on the strength of it.
void SplashScreenController::loginForWindows(const QString &token, const QString &userId)
{
    SignInSession::store(token, userId);
    // The controller is looked up rather than captured; when it is gone there is no QR poll of its
    // own left to stop.
    if (auto *controller = ControllerRegistry::instance()->find<SplashScreenController>())
        controller->_cancelQrLoginTimer();
    openRoomPageSoon(true);
}

void SplashScreenController::qrLogin(const QString &token, int accountId)
{
    SignInSession::store(token, QString::number(accountId));
    openRoomPageSoon(true);
}

void SplashScreenController::openRoomPageSoon(bool hideBackButton)
{
    // The router is the timer's context, so the page change survives this controller; the flag is
    // captured by value for the same reason.
    QTimer::singleShot(SplashScreenTimings::current().roomPageDelayMs, Qt::PreciseTimer, Router::instance(),
        [hideBackButton] { RoomRoute::push(true, hideBackButton); });
}

void SplashScreenController::enterDemoMode()
{
    Session::setName(QStringLiteral("Your name"));
    Session::setRoomName(QStringLiteral("Room"));
    // Read before the demo details are applied to the same profile object, so that a real account
    // email is kept in the session.
    const QString accountEmail = UserProfileSingleton::instance()->email();
    Session::setEmail(accountEmail.isEmpty() ? QStringLiteral("Your email") : accountEmail);
    DemoModeStore::instance()->setIsDemoMode(true);
    UserProfileSingleton::instance()->setAccountDetailsForDemo();
    HomeRoute::push();
}

void SplashScreenController::onReady()
{
    loginFlow();
    fetchUserProfile();
}

// Stops the QR poll, so that it does not go on asking for a page that has closed.
void SplashScreenController::onClose()
{
    _cancelQrLoginTimer();
}

void SplashScreenController::loginFlow()
{
    // The handler outlives this controller: it needs none of its state.
    LoginMessageChannel::instance()->setMethodCallHandler(&SplashScreenController::handleLoginCall);
}

void SplashScreenController::handleLoginCall(const QString &method, const QVariantMap &arguments)
{
    // A missing argument yields an empty string, and a method name matching neither branch is
    // ignored.
    const QString token = arguments.value(QStringLiteral("token")).toString();
    const QString userId = arguments.value(QStringLiteral("userId")).toString();
    if (method == QLatin1String("checkUserLogin")) {
        loginForWindows(token, userId);
    } else if (method == QLatin1String("checkUserPostLogin")) {
        const int delayMs = SplashScreenTimings::current().postLoginDelayMs;
        // Both strings are copied into the timer, because the references end with this call. After
        // the wait an empty token writes nothing. This path passes Expiry::Keep where the others
        // take the default Renew, and it opens no page.
        QTimer::singleShot(delayMs, Qt::PreciseTimer, Router::instance(), [token, userId] {
            if (token.isEmpty())
                return;
            SignInSession::store(token, userId, SignInSession::Expiry::Keep);
        });
    }
}

void SplashScreenController::fetchUserProfile()
{
    // The continuation captures nothing and calls a static method, so the row may arrive after the
    // controller is gone. Without a profile, the session and the profile object stay as they are.
    FutureSteps::after(DatabaseHelper::instance()->fetchData(), QCoreApplication::instance(),
        [](const QFuture<std::optional<UserProfileModel>> &row) {
            if (const std::optional<UserProfileModel> profile = FutureSteps::resultOf(row))
                afterRestartSetProfledata(*profile);
        });
}

// The email goes to two holders that are read separately, and a profile without one clears both to
// an empty string.
void SplashScreenController::afterRestartSetProfledata(const UserProfileModel &profile)
{
    const QString email = profile.email.value_or(QString());
    UserProfileSingleton::instance()->setEmail(email);
    Session::setEmail(email);
    UserProfileSingleton::instance()->setAccountRole(profile.memberRole);
}

std::optional<QString> SplashScreenController::getDeviceId()
{
    QString id = QString::fromLatin1(QSysInfo::machineUniqueId());
    // Braces around the id are dropped: "{ab-12}" becomes "ab-12". The emptiness test follows, so
    // an id of braces alone also counts as none.
    id.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    if (id.isEmpty()) {
        AppLog::print(QStringLiteral("Error getting device ID: the system reports none"));
        return std::nullopt;
    }
    return id;
}

// Packs the image bytes into the address itself, so QML can show them without a file. No image
// gives an empty string.
QString SplashScreenController::qrImageUrl() const
{
    const std::optional<QByteArray> image = _qrSignIn.qrImage();
    if (!image)
        return {};
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(image->toBase64());
}

void SplashScreenController::setQrArea(QrArea area)
{
    if (_qrArea == area)
        return;
    _qrArea = area;
    emit qrAreaChanged();
}
