/*
 * Takes the connect form from typed text to the home page. onInit loads the stored values, each
 * edit goes to both the property and the session, and a tap on Connect waits a short delay before
 * handing the canonical address to the TCP probe. An answer from the probe saves the values and
 * pushes the home route, while a failure shows a message. The connecting flag stays set from the
 * tap to either outcome and blocks further taps meanwhile.
 */
#include "views/welcome/WelcomeController.h"

#include "routes/ControllerRegistry.h"
#include "routes/HomeRoute.h"
#include "routes/Router.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "utilities/LoginDataStore.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SnackBarMessage.h"
#include "views/welcome/TypedIpv4Address.h"
#include "views/welcome/WelcomeTimings.h"

#include <QRegularExpression>

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<WelcomeController>();

using Session = GetIpAddressFromTextfeild;

// Empty text gives no message, so a blank field is not marked as wrong; a blank base-station
// address is held back by the Connect button's state instead.
QString messageFor(const QString &text, const char *message)
{
    return text.isEmpty() || TypedIpv4Address::isValid(text) ? QString() : QString::fromLatin1(message);
}

// What is stored and used of a typed address: its canonical form, or the text as typed (empty).
QString canonicalOrTyped(const QString &text)
{
    return TypedIpv4Address::canonical(text).value_or(text);
}
} // namespace

WelcomeController::WelcomeController(QObject *parent) : ControllerWithBackground(parent), _socketConnection(this)
{
    // A repeating timer would start the probe again during a check, and start() ends the check
    // under way.
    _connectDelay.setSingleShot(true);
    _connectDelay.setTimerType(Qt::PreciseTimer);
    _connectDelay.setInterval(WelcomeTimings::current().connectDelayMs);
    connect(&_connectDelay, &QTimer::timeout, this, &WelcomeController::startConnection);
    connect(&_socketConnection, &BaseStationTcpProbe::answered, this, &WelcomeController::messageReceived);
    connect(&_socketConnection, &BaseStationTcpProbe::failed, this, &WelcomeController::connectionFailed);
}

bool WelcomeController::isValidIp(const QString &text)
{
    return TypedIpv4Address::isValid(text);
}

void WelcomeController::onInit()
{
    getBackgroundImage();
    _getDataPrefrences();
}

void WelcomeController::_getDataPrefrences()
{
    PreferencesStore *prefs = PreferencesStore::instance();
    // A value that was never stored reads as empty text, which then goes to the field and the
    // session alike.
    auto text = [prefs](const PreferenceKeys::TextKey &key) { return prefs->getString(key).value_or(QString()); };
    setIpAddress(text(PreferenceKeys::ipAddress));
    Session::setHostAddess(_ipAddress);
    setName(text(PreferenceKeys::name));
    Session::setName(_name);
    setDravikServerAddress(text(PreferenceKeys::dravikServerValue));
    Session::setdravikServerValue(_dravikServerAddress);
    setVistrelAddress(text(PreferenceKeys::vistrelValue));
    Session::setvistrelValue(_vistrelAddress);
}

void WelcomeController::onChangedFunctionForIpAddress(const QString &text)
{
    setIpAddress(text);
    // The session receives the text exactly as typed, valid or not; messageReceived() replaces it
    // with the canonical form after a successful check.
    Session::setHostAddess(text);
}

void WelcomeController::onChangedFunctionForName(const QString &text)
{
    _isNameValid = true;
    setName(text);
    Session::setName(text);
    // Sent even when the text is unchanged, a case in which setName() stays silent.
    emit nameChanged();
}

void WelcomeController::onChangedFunctionForDravikServer(const QString &text)
{
    setDravikServerAddress(text);
    Session::setdravikServerValue(text);
}

void WelcomeController::onChangedFunctionForVistrel(const QString &text)
{
    setVistrelAddress(text);
    Session::setvistrelValue(text);
}

void WelcomeController::manageConnectButtonAppearence()
{
    const auto emptyOrValid = [](const QString &text) { return text.isEmpty() || TypedIpv4Address::isValid(text); };
    setConnectEnabled(!_ipAddress.get().isEmpty() && TypedIpv4Address::isValid(_ipAddress)
        && emptyOrValid(_dravikServerAddress) && emptyOrValid(_vistrelAddress));
}

QString WelcomeController::validateName(const QString &text)
{
    // Static, so the pattern is built once. Only unaccented Latin letters and spaces pass: "Anna
    // B" gives no message, "Anna2" does. An empty name is accepted because messageReceived() fills
    // one in.
    static const QRegularExpression letters(QStringLiteral("^[a-zA-Z ]+$"));
    return text.isEmpty() || letters.match(text).hasMatch() ? QString()
                                                            : QStringLiteral("Please enter your valid name");
}

QString WelcomeController::validateIpAddress(const QString &text)
{
    return messageFor(text, "Please enter an Valid ip address");
}

QString WelcomeController::validateDravikServerAddress(const QString &text)
{
    return messageFor(text, "Please enter an Valid Dravik Server address");
}

QString WelcomeController::validateVistrelAddress(const QString &text)
{
    return messageFor(text, "Please enter an Valid vistrel value address");
}

void WelcomeController::connectTapped()
{
    // A second tap while a check runs would start a second check beside it.
    if (!_connectEnabled || _isConnecting)
        return;
    // Checked before the connecting flag is set, so the user can come back from the error page and
    // tap again.
    if (!ConnectionUtil::hasInternetConnection()) {
        Router::instance()->push(QLatin1String(connectivityErrorPage));
        return;
    }
    // Set before the delay begins, so a tap during the delay is turned away by the check above.
    setIsConnecting(true);
    _connectDelay.start();
}

void WelcomeController::startConnection()
{
    // The field is read again after the delay and may have been edited since the tap, so it is
    // validated once more. The probe requires the canonical form.
    const std::optional<QString> address = TypedIpv4Address::canonical(_ipAddress);
    if (!address) {
        connectionFailed();
        return;
    }
    _socketConnection.start(*address, port);
}

void WelcomeController::connectionFailed()
{
    setIsConnecting(false);
    // Also reached when the probe has already ended or was never started; close() then just resets
    // an idle probe and emits nothing.
    _socketConnection.close();
    SnackBarMessage::snackbarMessage(QString::fromLatin1(connectFailedMessage));
}

// The text of the answer is not used: the arrival of data is what counts as success.
void WelcomeController::messageReceived(const QString &)
{
    setIsConnecting(false);
    // The fallback name is treated like a typed one: it appears in the field and goes to the
    // session and the preferences.
    if (_name.get().isEmpty())
        setName(QStringLiteral("Your name"));
    Session::setName(_name);

    // The typed addresses are kept in their canonical form, which every device address must have.
    const QString ipAddress = canonicalOrTyped(_ipAddress);
    // A blank server address has no canonical form and stays blank. The results are local copies,
    // so the form fields keep what was typed.
    const QString dravikServerAddress = canonicalOrTyped(_dravikServerAddress);
    const QString vistrelAddress = canonicalOrTyped(_vistrelAddress);
    Session::setHostAddess(ipAddress);
    Session::setdravikServerValue(dravikServerAddress);
    Session::setvistrelValue(vistrelAddress);

    // These are the values _getDataPrefrences() puts back into the form the next time; the email
    // comes from the login data, not from this form.
    saveDataInPreference(_name, PreferenceKeys::name);
    saveDataInPreference(ipAddress, PreferenceKeys::ipAddress);
    saveDataInPreference(dravikServerAddress, PreferenceKeys::dravikServerValue);
    saveDataInPreference(vistrelAddress, PreferenceKeys::vistrelValue);
    saveDataInPreference(LoginDataStore::instance()->email, PreferenceKeys::email);

    _socketConnection.close();
    // The session and the preferences are written before this push, so the home page can already
    // read the new values.
    HomeRoute::push();
}

void WelcomeController::saveDataInPreference(const QString &value, const PreferenceKeys::TextKey &key)
{
    PreferencesStore::instance()->setString(key, value);
}

// This setter and those below emit only when set() reports a change, so writing the same text back
// from an editor causes no further signal.
void WelcomeController::setIpAddress(const QString &text)
{
    if (_ipAddress.set(text))
        emit ipAddressChanged();
}

void WelcomeController::setName(const QString &text)
{
    if (_name.set(text))
        emit nameChanged();
}

void WelcomeController::setDravikServerAddress(const QString &text)
{
    if (_dravikServerAddress.set(text))
        emit dravikServerAddressChanged();
}

void WelcomeController::setVistrelAddress(const QString &text)
{
    if (_vistrelAddress.set(text))
        emit vistrelAddressChanged();
}

void WelcomeController::setConnectEnabled(bool value)
{
    if (_connectEnabled.set(value))
        emit connectEnabledChanged();
}

void WelcomeController::setIsConnecting(bool value)
{
    if (_isConnecting.set(value))
        emit isConnectingChanged();
}
