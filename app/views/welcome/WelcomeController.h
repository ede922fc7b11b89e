/*
 * Gives QML the state of the connect form as read-only properties: none has a WRITE accessor, so
 * typed text comes in through the onChangedFunctionFor... invokables and is read back when a
 * notify signal tells QML to look again. The getters return stored values and check nothing
 * themselves. The demo flag is kept apart, in a store shared by the process, while the TCP probe
 * and the delay timer belong to the controller and live as long as it does.
 */
#pragma once

#include "routes/ControllerWithBackground.h"
#include "routes/PagePaths.h"
#include "utilities/PreferenceKeys.h"
#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"
#include "view_models/session/DemoModeStore.h"
#include "views/welcome/BaseStationTcpProbe.h"

#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// Controller of the connect-by-address screen: a display name and the typed addresses of the
// base station, campus server and camera; "Connect" checks the base station over TCP, stores
// the values and opens the home screen. It also carries the process-wide demo flag.
class WelcomeController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY ipAddressChanged)
    Q_PROPERTY(bool connectEnabled READ shouldConnetToServer NOTIFY connectEnabledChanged)
    Q_PROPERTY(bool isConnecting READ isConnecting NOTIFY isConnectingChanged)
    Q_PROPERTY(bool isNameValid READ isNameValid NOTIFY nameChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString dravikServerAddress READ dravikServerAddress NOTIFY dravikServerAddressChanged)
    Q_PROPERTY(QString vistrelAddress READ vistrelAddress NOTIFY vistrelAddressChanged)

public:
    static constexpr quint16 port = 7262;
    static constexpr const char *connectivityErrorPage = PagePaths::connectivityError;
    static constexpr const char *connectFailedMessage
        = "We are not able to connect with the given device. Please check the entered IP address or try again "
          "later!";

    explicit WelcomeController(QObject *parent = nullptr);

    // Both calls go to the shared DemoModeStore, so the flag can be used without a controller, and
    // a value set here outlasts the controller that set it.
    static bool isDemoMode() { return DemoModeStore::instance()->isDemoMode(); }
    static void setIsDemoMode(bool value) { DemoModeStore::instance()->setIsDemoMode(value); }

    Q_INVOKABLE static bool isValidIp(const QString &text);

    QString ipAddress() const { return _ipAddress; }
    // Returns the stored flag without looking at the fields, so a change in the form reaches the
    // button only once the flag itself has been set anew.
    bool shouldConnetToServer() const { return _connectEnabled; }
    bool isConnecting() const { return _isConnecting; }
    bool isNameValid() const { return _isNameValid; }
    QString name() const { return _name; }
    QString dravikServerAddress() const { return _dravikServerAddress; }
    QString vistrelAddress() const { return _vistrelAddress; }

    void onInit() override;

    Q_INVOKABLE void onChangedFunctionForIpAddress(const QString &text);
    Q_INVOKABLE void onChangedFunctionForName(const QString &text);
    Q_INVOKABLE void onChangedFunctionForDravikServer(const QString &text);
    Q_INVOKABLE void onChangedFunctionForVistrel(const QString &text);
    Q_INVOKABLE void manageConnectButtonAppearence();

    // The message lines of the form ("" when nothing is wrong).
    Q_INVOKABLE static QString validateName(const QString &text);
    // Like validateName, these checks are static and take the text as an argument, so a value can
    // be judged before it is stored, or without a controller at all.
    Q_INVOKABLE static QString validateIpAddress(const QString &text);
    Q_INVOKABLE static QString validateDravikServerAddress(const QString &text);
    Q_INVOKABLE static QString validateVistrelAddress(const QString &text);

    // "Connect".
    Q_INVOKABLE void connectTapped();
    void startConnection();
    void messageReceived(const QString &text);
    static void saveDataInPreference(const QString &value, const PreferenceKeys::TextKey &key);

signals:
    void ipAddressChanged();
    void connectEnabledChanged();
    void isConnectingChanged();
    void nameChanged();
    void dravikServerAddressChanged();
    void vistrelAddressChanged();

private:
    void _getDataPrefrences();
    void setIpAddress(const QString &text);
    void setName(const QString &text);
    void setDravikServerAddress(const QString &text);
    void setVistrelAddress(const QString &text);
    void setConnectEnabled(bool value);
    void setIsConnecting(bool value);
    void connectionFailed();

    ReactiveValue<QString> _ipAddress;
    ReactiveValue<bool> _connectEnabled{false};
    ReactiveValue<bool> _isConnecting{false};
    // A plain bool with no signal of its own: the isNameValid property is announced by
    // nameChanged, so this must hold its new value before that signal goes out, or QML reads the
    // old one.
    bool _isNameValid = false;
    ReactiveValue<QString> _name;
    ReactiveValue<QString> _dravikServerAddress;
    ReactiveValue<QString> _vistrelAddress;
    BaseStationTcpProbe _socketConnection;
    // Members are destroyed in reverse order, so as the last one the timer is stopped before the
    // probe above it goes away.
    QTimer _connectDelay;
};
