/*
 * Converts a level setting from and to JSON; reading insists on the range, while current may stay
 * none.
 */
#include "model_Class/Level.h"

#include "model_Class/JsonFields.h"

std::optional<Level> Level::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Level record;
    const std::optional<QList<qint64>> range = fields.integers("range");
    // A document such as {"current": 5} ends in the else branch: the failure is recorded, and
    // result() then gives none instead of the half-filled record.
    if (range)
        record.range = *range;
    else
        fields.fail(QStringLiteral("\"range\" is missing"));
    record.current = fields.integer("current");
    return fields.result(std::move(record), error);
}

JsonNode Level::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("range"), JsonNode::fromIntegers(range));
    json.insert(QStringLiteral("current"), JsonNode::fromOptional(current));
    return json;
}
