#pragma once

#include <QString>

// The e-mail the connect-by-address screen stores; it takes the session's e-mail when first used.
class LoginDataStore
{
public:
    static LoginDataStore *instance();

    QString email;

private:
    LoginDataStore();
};
