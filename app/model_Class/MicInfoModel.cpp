/*
 * Reads and writes the microphone list and its sub-paths, collecting failures in one JsonFields
 * until result() decides.
 */
#include "model_Class/MicInfoModel.h"

#include "model_Class/JsonFields.h"

std::optional<MicInfoModel> MicInfoModel::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    MicInfoModel record;
    record.micinfo = fields.records<Micinfo>("micinfo");
    record.subPaths = fields.texts("subPaths").value_or(QList<QString>());
    return fields.result(std::move(record), error);
}

JsonNode MicInfoModel::toJson() const
{
    JsonNode json = JsonNode::object();
    // A micinfo of none leaves the key out, but an empty list keeps it, so the two states stay
    // apart in the written form.
    if (micinfo)
        json.insert(QStringLiteral("micinfo"), JsonNode::fromRecords(*micinfo));
    json.insert(QStringLiteral("subPaths"), JsonNode::fromStrings(subPaths));
    return json;
}
