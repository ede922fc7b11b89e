/*
 * Converts a named group with one nested parameter object, delegating that object to Parameters in
 * both directions.
 */
#include "model_Class/Fnd.h"

#include "model_Class/JsonFields.h"

std::optional<Fnd> Fnd::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Fnd record;
    record.name = fields.text("name");
    // A failure inside the nested object fails this record too, with "parameters" put before its
    // message.
    record.parameters = fields.record<Parameters>("parameters");
    return fields.result(std::move(record), error);
}

JsonNode Fnd::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("name"), JsonNode::fromOptional(name));
    if (parameters)
        json.insert(QStringLiteral("parameters"), parameters->toJson());
    return json;
}
