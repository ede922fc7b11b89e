/*
 * Converts an option group to and from JSON. Without parameters that key is left out, whereas id
 * and name are inserted even when empty, so the two kinds of absence look different in the output.
 */
#include "model_Class/Clr.h"

#include "model_Class/JsonFields.h"

std::optional<Clr> Clr::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Clr record;
    record.id = fields.integer("id");
    record.name = fields.text("name");
    record.parameters = fields.record<Parameters>("parameters");
    return fields.result(std::move(record), error);
}

JsonNode Clr::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("id"), JsonNode::fromOptional(id));
    json.insert(QStringLiteral("name"), JsonNode::fromOptional(name));
    if (parameters)
        json.insert(QStringLiteral("parameters"), parameters->toJson());
    return json;
}
