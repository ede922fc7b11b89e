/*
 * Converts a microphone model and its button list from and to JSON, with one JsonFields gathering
 * the failures of both reads.
 */
#include "model_Class/Mictypes.h"

#include "model_Class/JsonFields.h"

std::optional<Mictypes> Mictypes::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Mictypes record;
    record.model = fields.text("model");
    record.buttons = fields.records<Buttons>("buttons");
    return fields.result(std::move(record), error);
}

JsonNode Mictypes::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("model"), JsonNode::fromOptional(model));
    // The key is left out when buttons is none; an empty list is written.
    if (buttons)
        json.insert(QStringLiteral("buttons"), JsonNode::fromRecords(*buttons));
    return json;
}
