/*
 * Converts one button record to and from JSON. Reading goes through a single JsonFields, whose
 * closing result call decides between the record and the error.
 */
#include "model_Class/Buttons.h"

#include "model_Class/JsonFields.h"

std::optional<Buttons> Buttons::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Buttons record;
    record.type = fields.text("type");
    record.events = fields.records<Events>("events");
    record.led = fields.text("led");
    return fields.result(std::move(record), error);
}

JsonNode Buttons::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("type"), JsonNode::fromOptional(type));
    // An absent list leaves the key out, but an empty one is still written.
    if (events)
        json.insert(QStringLiteral("events"), JsonNode::fromRecords(*events));
    json.insert(QStringLiteral("led"), JsonNode::fromOptional(led));
    return json;
}
