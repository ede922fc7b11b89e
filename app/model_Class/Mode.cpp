/*
 * Converts one option parameter from and to JSON. Reading fills gaps with defaults and accepts
 * choices in two forms, objects and bare values; writing puts out the four members
 * unconditionally, so a default is written like a received value.
 */
#include "model_Class/Mode.h"

#include "model_Class/JsonFields.h"

std::optional<Mode> Mode::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Mode record;
    record.id = fields.integer("id").value_or(0);
    const JsonNode &settings = fields.raw("settings");
    // Once the id has failed, the list is not walked, since the record is refused anyway.
    if (settings.isArray() && !fields.failed()) {
        for (size_t i = 0; i < settings.items().size(); ++i) {
            const JsonNode &item = settings.items()[i];
            if (!item.isObject()) {
                record.settings.append(Settings{item.displayText(), -1});
                continue;
            }
            QString itemError;
            std::optional<Settings> choice = Settings::fromJson(item, &itemError);
            if (!choice) {
                // The position goes in front of the choice's own error: an error e in the third
                // choice is reported as "settings[2].e". The two-argument arg() fills both places
                // in one pass, so a % sign in that error is left alone.
                fields.fail(QStringLiteral("settings[%1].%2").arg(QString::number(i), itemError));
                break;
            }
            record.settings.append(std::move(*choice));
        }
    }
    record.current = fields.text("current").value_or(QString());
    record.defaultValue = fields.text("default").value_or(QString());
    return fields.result(std::move(record), error);
}

JsonNode Mode::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("id"), JsonNode::fromInteger(id));
    json.insert(QStringLiteral("settings"), JsonNode::fromRecords(settings));
    json.insert(QStringLiteral("current"), JsonNode::fromString(current));
    json.insert(QStringLiteral("default"), JsonNode::fromString(defaultValue));
    return json;
}
