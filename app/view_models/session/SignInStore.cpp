/*
 * One shared sign-in flag; setIsLogin signals only if set() returns true.
 */
#include "view_models/session/SignInStore.h"

SignInStore *SignInStore::instance()
{
    static SignInStore *state = new SignInStore;
    return state;
}

void SignInStore::setIsLogin(bool value)
{
    if (_isLogin.set(value))
        emit isLoginChanged();
}
