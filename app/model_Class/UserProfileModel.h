#pragma once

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

    bool operator==(const UserProfileModel &) const = default;
};
