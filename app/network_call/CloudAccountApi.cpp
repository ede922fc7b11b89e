/*
 * Posts form fields to the cloud's account endpoints and turns the text answers into records. The
 * public calls go through post(), which adds the session's token, and then through a continuation
 * that parses the body. orThrow() makes an unreadable answer an exception, which the returned
 * future carries to its consumer.
 */
#include "network_call/CloudAccountApi.h"

#include "model_Class/CloudAnswerReader.h"
#include "network_call/NetworkApiException.h"
#include "utilities/GetIpAddressFromTextfeild.h"

namespace {
// Added in both QR calls, which must agree: "ab12" goes out as "ab12_Veloran" when the code is
// made and when its sign-in is asked about.
const QString deviceIdSuffix = QStringLiteral("_Veloran");

template <typename Record> Record orThrow(std::optional<Record> record)
{
    if (!record)
        throw NetworkApiException(QStringLiteral("Unexpected answer from the server"));
    return std::move(*record);
}
} // namespace

CloudAccountApi::CloudAccountApi(NetworkApiService api) : _api(std::move(api)) { }

QFuture<QString> CloudAccountApi::post(const QString &path, const FormFields &fields) const
{
    return _api.postData(fields, _api.endpoint(path), GetIpAddressFromTextfeild::token());
}

QFuture<UserProfileModel> CloudAccountApi::fetchUserProfile() const
{
    return post(QStringLiteral("api/GetProfileInfo"),
        {{QStringLiteral("AccountId"), GetIpAddressFromTextfeild::userId()},
            {QStringLiteral("IsForMemberInfo"), QStringLiteral("true")}})
        .then([](const QString &body) { return orThrow(CloudAnswerReader::read<UserProfileModel>(body)); });
}

QFuture<TorvaneAccountAndDeviceInfo> CloudAccountApi::fetchUserDeviceDetails(const QString &email) const
{
    // When the post fails, the continuation is skipped and the exception passes on to the returned
    // future. The lambda captures nothing, so parsing does not need this object to exist still.
    return post(QStringLiteral("api/getUserDeviceDetailsV2"), {{QStringLiteral("Email"), email}})
        .then([](const QString &body) { return orThrow(CloudAnswerReader::readRoomList(body)); });
}

QFuture<GenerateQrCOde> CloudAccountApi::generateQr(const QString &deviceId) const
{
    return post(QStringLiteral("api/generateQR"), {{QStringLiteral("DeviceId"), deviceId + deviceIdSuffix}})
        .then([](const QString &body) { return orThrow(CloudAnswerReader::read<GenerateQrCOde>(body)); });
}

QFuture<std::optional<CheckIfLoginWithQrCode>> CloudAccountApi::checkIfLoggedInWithQr(const QString &deviceId) const
{
    return post(QStringLiteral("api/checkIfLoggedInWithQR"), {{QStringLiteral("DeviceId"), deviceId + deviceIdSuffix}})
        .then([](const QString &body) -> std::optional<CheckIfLoginWithQrCode> {
            // Tested before orThrow(), so that a sign-in still waiting completes with none instead
            // of going through the record's parsing.
            if (CloudAnswerReader::isQrSignInPending(body))
                return std::nullopt;
            return orThrow(CloudAnswerReader::read<CheckIfLoginWithQrCode>(body));
        });
}
