/*
 * Holds one boolean for the whole process. create() passes QML the object that instance() gives
 * C++, and the property has no setter, so the flag is changed from C++ and QML follows
 * isLoginChanged.
 */
#pragma once

#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The signed-in flag `SplashScreenController::isLogin`: a sign-in token is present.
class SignInStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isLogin READ isLogin NOTIFY isLoginChanged)

public:
    static SignInStore *instance();
    static SignInStore *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    bool isLogin() const { return _isLogin.get(); }
    void setIsLogin(bool value);

signals:
    void isLoginChanged();

private:
    SignInStore() = default;
    ReactiveValue<bool> _isLogin{false};
};
