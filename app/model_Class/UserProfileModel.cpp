/*
 * Builds a profile from the cloud's JSON, all or nothing, and picks the e-mail a session goes on
 * with. The members are read one after another, and the reader is asked about failure once, after
 * the last.
 */
#include "model_Class/UserProfileModel.h"

#include "model_Class/CloudRecordReader.h"

std::optional<UserProfileModel> UserProfileModel::fromJson(const QJsonObject &json)
{
    CloudRecordReader reader(json);
    UserProfileModel profile;
    profile.userID = reader.optionalInteger("UserID");
    profile.role = reader.optionalInteger("Role");
    profile.firstName = reader.optionalText("FirstName");
    profile.middleName = reader.optionalText("MiddleName");
    profile.lastName = reader.optionalText("LastName");
    profile.email = reader.textIfText("Email");
    profile.userName = reader.textIfText("UserName");
    profile.alias = reader.textIfText("Alias");
    profile.districtID = reader.optionalInteger("DistrictID");
    profile.stateID = reader.optionalInteger("StateID");
    profile.schoolID = reader.optionalInteger("SchoolID");
    profile.memberRole = reader.optionalInteger("MemberRole");
    if (reader.failed())
        return std::nullopt;
    return profile;
}

QString UserProfileModel::emailOr(const QString &sessionEmail) const
{
    // The optional is tested before it is dereferenced, since reading an unset one is undefined.
    return email && !email->isEmpty() ? *email : sessionEmail;
}
