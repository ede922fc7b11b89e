/*
 * Reads and writes the document's one member, a list of Mictypes records.
 */
#include "model_Class/MicEventModel.h"

#include "model_Class/JsonFields.h"

std::optional<MicEventModel> MicEventModel::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    MicEventModel record;
    record.mictypes = fields.records<Mictypes>("mictypes");
    return fields.result(std::move(record), error);
}

JsonNode MicEventModel::toJson() const
{
    JsonNode json = JsonNode::object();
    // Tests presence, not length: a list that is present but empty is still written.
    if (mictypes)
        json.insert(QStringLiteral("mictypes"), JsonNode::fromRecords(*mictypes));
    return json;
}
