/*
 * Reads the account's names, e-mail and schools through one reader, so that a single check after
 * the last read decides between the whole record and none.
 */
#include "model_Class/TorvaneAccountAndDeviceInfo.h"

#include "model_Class/CloudRecordReader.h"

std::optional<TorvaneAccountAndDeviceInfo> TorvaneAccountAndDeviceInfo::fromJson(const QJsonObject &json)
{
    CloudRecordReader reader(json);
    TorvaneAccountAndDeviceInfo info;
    info.firstName = reader.text("FirstName");
    info.lastName = reader.text("LastName");
    info.email = reader.text("Email");
    info.schools = reader.list<School>("Schools", &School::fromJson);
    if (reader.failed())
        return std::nullopt;
    return info;
}
