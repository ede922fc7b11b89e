/*
 * Converts one microphone record from and to JSON. The members are read one after another through
 * one JsonFields, and result() then hands over or refuses the record as a whole.
 */
#include "model_Class/Micinfo.h"

#include "model_Class/JsonFields.h"

std::optional<Micinfo> Micinfo::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Micinfo record;
    record.id = fields.integer("id");
    record.pid = fields.text("pid");
    record.model = fields.text("model");
    record.type = fields.text("type");
    // An absent level is accepted, but one that is there without its range makes the whole record
    // fail.
    record.level = fields.record<Level>("level");
    record.state = fields.text("state");
    record.fwversion = fields.text("fwversion");
    return fields.result(std::move(record), error);
}

JsonNode Micinfo::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("id"), JsonNode::fromOptional(id));
    json.insert(QStringLiteral("pid"), JsonNode::fromOptional(pid));
    json.insert(QStringLiteral("model"), JsonNode::fromOptional(model));
    json.insert(QStringLiteral("type"), JsonNode::fromOptional(type));
    // A missing level gets no key, whereas insert() is called for the other members even when they
    // are none.
    if (level)
        json.insert(QStringLiteral("level"), level->toJson());
    json.insert(QStringLiteral("state"), JsonNode::fromOptional(state));
    json.insert(QStringLiteral("fwversion"), JsonNode::fromOptional(fwversion));
    return json;
}
