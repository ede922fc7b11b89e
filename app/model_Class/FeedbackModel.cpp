/*
 * Converts one status-light indicator between JSON and optional members. The values are checked
 * for their JSON type only, so a text of whatever content is accepted for the colours and the
 * strobe.
 */
#include "model_Class/FeedbackModel.h"

#include "model_Class/JsonFields.h"

std::optional<FeedbackModel> FeedbackModel::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    FeedbackModel record;
    record.type = fields.text("type");
    // False and absent stay distinct: false is written back as false, none as null.
    record.enabled = fields.boolean("enabled");
    record.color1 = fields.text("color1");
    record.color2 = fields.text("color2");
    record.strobe = fields.text("strobe");
    return fields.result(std::move(record), error);
}

JsonNode FeedbackModel::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("type"), JsonNode::fromOptional(type));
    json.insert(QStringLiteral("enabled"), JsonNode::fromOptional(enabled));
    json.insert(QStringLiteral("color1"), JsonNode::fromOptional(color1));
    json.insert(QStringLiteral("color2"), JsonNode::fromOptional(color2));
    json.insert(QStringLiteral("strobe"), JsonNode::fromOptional(strobe));
    return json;
}
