/*
 * Process-wide flag, made on first use; isLoginChanged follows when set() returns true.
 */
#include "view_models/session/SignInState.h"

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
