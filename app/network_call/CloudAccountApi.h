#pragma once

#include "model_Class/CheckIfLoginWithQrCode.h"
#include "model_Class/GenerateQrCOde.h"
#include "model_Class/TorvaneAccountAndDeviceInfo.h"
#include "model_Class/UserProfileModel.h"
#include "network_call/NetworkApiService.h"

#include <QFuture>
#include <QString>

#include <optional>

// The cloud calls made with the session's bearer token (the token that is current when each
// request starts). Each completes with its answer's record or fails with a NetworkApiException:
// a transport failure, or an answer that is not the record's JSON.
class CloudAccountApi
{
public:
    explicit CloudAccountApi(NetworkApiService api = NetworkApiService());

    // The signed-in user's profile, for the session's user id.
    QFuture<UserProfileModel> fetchUserProfile() const;
    // The account's schools, rooms and devices.
    QFuture<TorvaneAccountAndDeviceInfo> fetchUserDeviceDetails(const QString &email) const;
    // The device id is the platform's; the cloud knows this application's as "<id>_Veloran".
    QFuture<GenerateQrCOde> generateQr(const QString &deviceId) const;
    // None while the QR sign-in is not complete.
    QFuture<std::optional<CheckIfLoginWithQrCode>> checkIfLoggedInWithQr(const QString &deviceId) const;

private:
    QFuture<QString> post(const QString &path, const FormFields &fields) const;

    NetworkApiService _api;
};
