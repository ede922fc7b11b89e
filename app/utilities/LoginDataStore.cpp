/*
 * Builds one object on first use, thread-safely; later session changes do not reach its e-mail.
 */
#include "utilities/LoginDataStore.h"

#include "utilities/GetIpAddressFromTextfeild.h"

LoginDataStore::LoginDataStore() : email(GetIpAddressFromTextfeild::getEmail()) { }

LoginDataStore *LoginDataStore::instance()
{
    static LoginDataStore singleton;
    return &singleton;
}
