/*
 * Holds the profile texts in one process-wide object, created on first use and not deleted here.
 * Each setter stores its value first and then emits the one changed() signal, so a slot reads the
 * new text.
 */
#include "utilities/UserProfileSingleton.h"

UserProfileSingleton *UserProfileSingleton::instance()
{
    static UserProfileSingleton *singleton = new UserProfileSingleton;
    return singleton;
}

QString UserProfileSingleton::getAccountRole(std::optional<int> role)
{
    // No role counts as 0, which, like any number outside 1 to 3, gives a null string: nullopt and
    // 7 both give no text.
    switch (role.value_or(0)) {
    case 1:
        return QStringLiteral("Organization Admin");
    case 2:
        return QStringLiteral("Teacher");
    case 3:
        return QStringLiteral("Admin");
    default:
        return {};
    }
}

void UserProfileSingleton::setEmail(const QString &email)
{
    _email = email;
    emit changed();
}

void UserProfileSingleton::setErrorMessage(const QString &message)
{
    _errorMessage = message;
    emit changed();
}

void UserProfileSingleton::setAccountRole(std::optional<int> role)
{
    _accountRole = getAccountRole(role);
    emit changed();
}

void UserProfileSingleton::resetAccountDetails()
{
    _email.clear();
    _accountRole.clear();
    _errorMessage.clear();
    emit changed();
}

void UserProfileSingleton::setAccountDetailsForDemo()
{
    _email = QString::fromLatin1(demoEmail);
    _accountRole = QString::fromLatin1(demoRole);
    _errorMessage.clear();
    emit changed();
}
