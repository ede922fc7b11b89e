/*
 * Converts one choice from and to JSON; both members are written even when they hold defaults.
 */
#include "model_Class/Settings.h"

#include "model_Class/JsonFields.h"

std::optional<Settings> Settings::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Settings record;
    // The fallback covers a missing strval; a wrong type is still refused by result(), so "" does
    // not hide an error.
    record.strval = fields.text("strval").value_or(QString());
    record.intval = fields.integer("intval").value_or(0);
    return fields.result(std::move(record), error);
}

JsonNode Settings::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("strval"), JsonNode::fromString(strval));
    json.insert(QStringLiteral("intval"), JsonNode::fromInteger(intval));
    return json;
}
