/*
 * Wraps a list of indicators as the single member of a JSON object.
 */
#include "model_Class/GlimraModel.h"

#include "model_Class/JsonFields.h"

std::optional<GlimraModel> GlimraModel::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    GlimraModel record;
    // One bad element rejects the document, with an error such as feedback[1]."enabled" is not a
    // boolean.
    record.feedback = fields.records<FeedbackModel>("feedback");
    return fields.result(std::move(record), error);
}

JsonNode GlimraModel::toJson() const
{
    JsonNode json = JsonNode::object();
    if (feedback)
        json.insert(QStringLiteral("feedback"), JsonNode::fromRecords(*feedback));
    return json;
}
