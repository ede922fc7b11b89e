#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The answer of "api/checkIfLoggedInWithQR" once the QR sign-in is complete.
//
// The answer's "Password" is checked but never kept: nothing needs it (the sign-in takes its
// credentials from signInURL), and a password must not linger in memory or reach a writer.
struct CheckIfLoginWithQrCode
{
    std::optional<int> accountID;
    std::optional<QString> userName;
    std::optional<QString> signInURL;
    std::optional<QString> logOutURL;
    std::optional<QString> urlOrPanelId;
    std::optional<int> role;
    std::optional<QString> flagCode;

    static std::optional<CheckIfLoginWithQrCode> fromJson(const QJsonObject &json);
    // All eight keys; "Password" is always null.
    QJsonObject toJson() const;

    bool operator==(const CheckIfLoginWithQrCode &) const = default;
};
