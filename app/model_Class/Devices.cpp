/*
 * Converts one audio unit between its JSON object and a record of optional members. Reading goes
 * through one JsonFields, which holds the first type error until result() turns it into none.
 * Writing builds the object in field order, with null for an absent text.
 */
#include "model_Class/Devices.h"

#include "model_Class/JsonFields.h"

std::optional<Devices> Devices::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Devices record;
    record.model = fields.text("model");
    record.name = fields.text("name");
    record.hwrev = fields.text("hwrev");
    record.hwid = fields.text("hwid");
    record.serialno = fields.text("serialno");
    record.fwinfo = fields.records<Fwinfo>("fwinfo");
    return fields.result(std::move(record), error);
}

JsonNode Devices::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("model"), JsonNode::fromOptional(model));
    json.insert(QStringLiteral("name"), JsonNode::fromOptional(name));
    json.insert(QStringLiteral("hwrev"), JsonNode::fromOptional(hwrev));
    json.insert(QStringLiteral("hwid"), JsonNode::fromOptional(hwid));
    json.insert(QStringLiteral("serialno"), JsonNode::fromOptional(serialno));
    // An absent list leaves the key out, while an empty one is written as [].
    if (fwinfo)
        json.insert(QStringLiteral("fwinfo"), JsonNode::fromRecords(*fwinfo));
    return json;
}
