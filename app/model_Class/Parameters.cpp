/*
 * Converts the parameters of a group from and to JSON, each as a Mode that may be absent.
 */
#include "model_Class/Parameters.h"

#include "model_Class/JsonFields.h"

std::optional<Parameters> Parameters::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Parameters record;
    record.mode = fields.record<Mode>("mode");
    record.enable = fields.record<Mode>("enable");
    record.attenuation = fields.record<Mode>("attenuation");
    record.threshold = fields.record<Mode>("threshold");
    return fields.result(std::move(record), error);
}

JsonNode Parameters::toJson() const
{
    JsonNode json = JsonNode::object();
    // An absent parameter must stay without a key: Mode::fromJson reads an empty object as id 0,
    // no choices and empty texts, so writing one would turn "absent" into a present parameter on
    // the next read.
    if (mode)
        json.insert(QStringLiteral("mode"), mode->toJson());
    if (enable)
        json.insert(QStringLiteral("enable"), enable->toJson());
    if (attenuation)
        json.insert(QStringLiteral("attenuation"), attenuation->toJson());
    if (threshold)
        json.insert(QStringLiteral("threshold"), threshold->toJson());
    return json;
}
