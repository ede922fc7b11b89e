#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The cloud profile of the signed-in account; the stored profile row keeps userID, memberRole,
// email and userName.
struct UserProfileModel
{
    std::optional<int> userID;
    std::optional<int> role;
    std::optional<QString> firstName;
    std::optional<QString> middleName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> userName;
    std::optional<QString> alias;
    std::optional<int> districtID;
    std::optional<int> stateID;
    std::optional<int> schoolID;
    std::optional<int> memberRole;

    // The answer of "api/GetProfileInfo". A non-text e-mail, user name or alias is left out
    // without failing the profile.
    static std::optional<UserProfileModel> fromJson(const QJsonObject &json);

    // The e-mail to keep for the session after a profile fetch: a profile without one (or with
    // an empty one) keeps the current e-mail, which the token refresh and the room list need.
    QString emailOr(const QString &sessionEmail) const;

    bool operator==(const UserProfileModel &) const = default;
};
