#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The answer of the token request.
struct UserTokenInfo
{
    // Empty when the answer has none.
    QString accessToken;

    static std::optional<UserTokenInfo> fromJson(const QJsonObject &json);

    bool operator==(const UserTokenInfo &) const = default;
};
