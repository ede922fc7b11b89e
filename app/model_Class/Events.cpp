/*
 * Reads and writes a button event as three optional members, where a missing one and null read
 * alike and both are written back as null.
 */
#include "model_Class/Events.h"

#include "model_Class/JsonFields.h"

std::optional<Events> Events::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Events record;
    record.modifier = fields.text("modifier");
    // Only a whole number passes: 5 is read, while 5.0 is a Double node and fails the record.
    record.id = fields.integer("id");
    record.name = fields.text("name");
    return fields.result(std::move(record), error);
}

JsonNode Events::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("modifier"), JsonNode::fromOptional(modifier));
    json.insert(QStringLiteral("id"), JsonNode::fromOptional(id));
    json.insert(QStringLiteral("name"), JsonNode::fromOptional(name));
    return json;
}
