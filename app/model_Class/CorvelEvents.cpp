/*
 * Converts one event to and from JSON and derives its display name. The stored name keeps its star
 * through both conversions, as only shownName removes it, from a copy.
 */
#include "model_Class/CorvelEvents.h"

#include "model_Class/JsonFields.h"

std::optional<CorvelEvents> CorvelEvents::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    CorvelEvents record;
    record.id = fields.integer("id");
    record.name = fields.text("name");
    record.trigger = fields.text("trigger");
    return fields.result(std::move(record), error);
}

JsonNode CorvelEvents::toJson() const
{
    JsonNode json = JsonNode::object();
    json.insert(QStringLiteral("id"), JsonNode::fromOptional(id));
    json.insert(QStringLiteral("name"), JsonNode::fromOptional(name));
    json.insert(QStringLiteral("trigger"), JsonNode::fromOptional(trigger));
    return json;
}

QString CorvelEvents::shownName(const QString &name)
{
    QString shown = name;
    // Only one star goes: "*A*B" becomes "A*B". Without a star indexOf gives -1 and the name is
    // returned unchanged.
    if (const qsizetype star = shown.indexOf(u'*'); star >= 0)
        shown.remove(star, 1);
    return shown;
}
