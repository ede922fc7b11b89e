/*
 * Converts the events document to and from JSON, leaving the conversion of the list's entries to
 * the record helpers.
 */
#include "model_Class/CorvelEventModel.h"

#include "model_Class/JsonFields.h"

std::optional<CorvelEventModel> CorvelEventModel::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    CorvelEventModel record;
    record.events = fields.records<CorvelEvents>("events");
    return fields.result(std::move(record), error);
}

JsonNode CorvelEventModel::toJson() const
{
    JsonNode json = JsonNode::object();
    // No list writes an empty object; an empty list keeps its key.
    if (events)
        json.insert(QStringLiteral("events"), JsonNode::fromRecords(*events));
    return json;
}
