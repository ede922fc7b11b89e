#pragma once

#include "model_Class/UserProfileModel.h"
#include "routes/Controller.h"
#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"
#include "view_models/session/SignInStore.h"
#include "views/splash_screen/QrSignIn.h"

#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;

// Controller of the start route "/": loads the session, takes the start decision, and runs the
// sign-in choices (web sign-in, demo mode, and the QR sign-in and login channel, which this
// platform does not offer).
class SplashScreenController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(QrArea qrArea READ qrArea NOTIFY qrAreaChanged)
    Q_PROPERTY(QString qrImageUrl READ qrImageUrl NOTIFY qrImageChanged)
    // The start decision opened another page over this one (a stored sign-in): this page is not
    // shown again, so it neither decodes its picture nor loads its QR area.
    Q_PROPERTY(bool handedOn READ handedOn NOTIFY handedOnChanged)

public:
    // What stands below the sign-in buttons.
    enum QrArea { QrPending, NoQr, QrBlock };
    Q_ENUM(QrArea)

    explicit SplashScreenController(QObject *parent = nullptr);

    static bool isLogin() { return SignInStore::instance()->isLogin(); }
    static void setIsLogin(bool value) { SignInStore::instance()->setIsLogin(value); }

    // The state's start-up: the reachability monitor, the session and the start decision.
    Q_INVOKABLE void initializeApp();
    // Loads the session holder from the preferences store.
    Q_INVOKABLE static void initializePrefs();
    void checkLogin();

    // The "WELCOME" button.
    Q_INVOKABLE void welcome();
    // The demo popup's "OK".
    Q_INVOKABLE static void enterDemoMode();

    void onReady() override;
    void onClose() override;

    static void loginForWindows(const QString &token, const QString &userId);
    void loginFlow();
    // The login channel's calls.
    static void handleLoginCall(const QString &method, const QVariantMap &arguments);

    void fetchUserProfile();
    static void afterRestartSetProfledata(const UserProfileModel &profile);
    static std::optional<QString> getDeviceId();
    // Whether the QR sign-in is offered: never on a desktop.
    static bool isNonPhoneAndroidDevice() { return false; }

    QrSignIn *qrSignIn() { return &_qrSignIn; }
    void generateQrCode(const QString &deviceId) { _qrSignIn.generateQrCode(deviceId); }
    void _cancelQrLoginTimer() { _qrSignIn._cancelQrLoginTimer(); }
    static void qrLogin(const QString &token, int accountId);

    QrArea qrArea() const { return _qrArea; }
    bool handedOn() const { return _handedOn; }
    QString qrImageUrl() const;

signals:
    void qrAreaChanged();
    void qrImageChanged();
    void handedOnChanged();

private:
    void handOn();
    void _launchURL();
    void setQrArea(QrArea area);
    // The room page, 100 ms after a sign-in, so that the current frame finishes.
    static void openRoomPageSoon(bool hideBackButton);

    QrSignIn _qrSignIn;
    QrArea _qrArea = QrPending;
    bool _handedOn = false;
    std::optional<QString> _deviceId;
};
