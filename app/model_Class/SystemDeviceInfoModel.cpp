/*
 * Turns the "devices" member into records and back. On writing, an unset list leaves the member
 * out, while an empty list is still passed on to be written.
 */
#include "model_Class/SystemDeviceInfoModel.h"

#include "model_Class/JsonFields.h"

std::optional<SystemDeviceInfoModel> SystemDeviceInfoModel::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    SystemDeviceInfoModel record;
    record.devices = fields.records<Devices>("devices");
    return fields.result(std::move(record), error);
}

JsonNode SystemDeviceInfoModel::toJson() const
{
    JsonNode json = JsonNode::object();
    if (devices)
        json.insert(QStringLiteral("devices"), JsonNode::fromRecords(*devices));
    return json;
}
