#include "model_Class/UserTokenInfo.h"

#include "model_Class/CloudRecordReader.h"

std::optional<UserTokenInfo> UserTokenInfo::fromJson(const QJsonObject &json)
{
    CloudRecordReader reader(json);
    UserTokenInfo info;
    info.accessToken = reader.text("access_token");
    // Checked, not kept: an answer with these of the wrong type is not a token answer.
    reader.optionalText("AccountId");
    reader.optionalText("userName");
    reader.optionalText("token_type");
    reader.optionalInteger("expires_in");
    if (reader.failed())
        return std::nullopt;
    return info;
}
