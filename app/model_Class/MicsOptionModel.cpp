/*
 * Reads and writes the document whose single member is the options object.
 */
#include "model_Class/MicsOptionModel.h"

#include "model_Class/JsonFields.h"

std::optional<MicsOptionModel> MicsOptionModel::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    MicsOptionModel record;
    record.options = fields.record<Options>("options");
    return fields.result(std::move(record), error);
}

JsonNode MicsOptionModel::toJson() const
{
    JsonNode json = JsonNode::object();
    // Without options the object stays empty; an Options that holds no groups still yields the
    // "options" key.
    if (options)
        json.insert(QStringLiteral("options"), options->toJson());
    return json;
}
