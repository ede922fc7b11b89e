/*
 * Reads the sign-in answer member by member through one CloudRecordReader, and writes a record
 * back with null for each empty member.
 */
#include "model_Class/CheckIfLoginWithQrCode.h"

#include "model_Class/CloudJsonValue.h"
#include "model_Class/CloudRecordReader.h"

std::optional<CheckIfLoginWithQrCode> CheckIfLoginWithQrCode::fromJson(const QJsonObject &json)
{
    CloudRecordReader reader(json);
    CheckIfLoginWithQrCode answer;
    answer.accountID = reader.optionalInteger("AccountID");
    answer.userName = reader.optionalText("UserName");
    // The call matters though its value is dropped: a Password holding a number, say, sets the
    // reader's failure flag and so rejects the whole answer.
    reader.optionalText("Password"); // checked, never kept
    answer.signInURL = reader.optionalText("SignInURL");
    answer.logOutURL = reader.optionalText("LogOutURL");
    answer.urlOrPanelId = reader.optionalText("URLOrPanelId");
    answer.role = reader.optionalInteger("Role");
    answer.flagCode = reader.optionalText("FlagCode");
    // One check after the last member is enough, since the flag stays set. Missing members do not
    // set it, so an empty object gives a record of empty members.
    if (reader.failed())
        return std::nullopt;
    return answer;
}

QJsonObject CheckIfLoginWithQrCode::toJson() const
{
    using CloudJsonValue::orNull;
    return {{QLatin1String("AccountID"), orNull(accountID)}, {QLatin1String("UserName"), orNull(userName)},
        {QLatin1String("Password"), QJsonValue(QJsonValue::Null)}, {QLatin1String("SignInURL"), orNull(signInURL)},
        {QLatin1String("LogOutURL"), orNull(logOutURL)}, {QLatin1String("URLOrPanelId"), orNull(urlOrPanelId)},
        {QLatin1String("Role"), orNull(role)}, {QLatin1String("FlagCode"), orNull(flagCode)}};
}
