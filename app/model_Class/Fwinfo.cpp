/*
 * Converts one firmware entry, three optional texts, between JSON and a record; absent texts are
 * written as null.
 */
#include "model_Class/Fwinfo.h"

#include "model_Class/JsonFields.h"

std::optional<Fwinfo> Fwinfo::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Fwinfo record;
    record.name = fields.text("name");
    // A JSON number is not converted: 7 fails with "id" is not a string.
    record.id = fields.text("id");
    record.version = fields.text("version");
    return fields.result(std::move(record), error);
}

JsonNode Fwinfo::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("name"), JsonNode::fromOptional(name));
    json.insert(QStringLiteral("id"), JsonNode::fromOptional(id));
    json.insert(QStringLiteral("version"), JsonNode::fromOptional(version));
    return json;
}
