#pragma once

#include "routes/Controller.h"
#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The signed-in flag `SplashScreenController::isLogin`: a sign-in token is present.
class SignInState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isLogin READ isLogin NOTIFY isLoginChanged)

public:
    static SignInState *instance();
    static SignInState *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    bool isLogin() const { return _isLogin.get(); }
    void setIsLogin(bool value);

signals:
    void isLoginChanged();

private:
    SignInState() = default;
    ReactiveValue<bool> _isLogin{false};
};

// Controller of the start route "/".
class SplashScreenController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")

public:
    using Controller::Controller;

    static bool isLogin() { return SignInState::instance()->isLogin(); }
    static void setIsLogin(bool value) { SignInState::instance()->setIsLogin(value); }

    // Loads the session holder from the preferences store.
    Q_INVOKABLE static void initializePrefs();
};
