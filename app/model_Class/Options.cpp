/*
 * Converts the four option groups from and to JSON. Three of them share the Clr layout and fnd has
 * its own; a wrong type in one group fails the whole set.
 */
#include "model_Class/Options.h"

#include "model_Class/JsonFields.h"

std::optional<Options> Options::fromJson(const JsonNode &json, QString *error)
{
    JsonFields fields(json);
    Options record;
    record.clr = fields.record<Clr>("clr");
    record.prt = fields.record<Clr>("prt");
    record.fnd = fields.record<Fnd>("fnd");
    record.sol = fields.record<Clr>("sol");
    return fields.result(std::move(record), error);
}

JsonNode Options::toJson() const
{
    JsonNode json = JsonNode::object();
    // Absent groups get no key, so a stored copy shows which groups the document had.
    if (clr)
        json.insert(QStringLiteral("clr"), clr->toJson());
    if (prt)
        json.insert(QStringLiteral("prt"), prt->toJson());
    if (fnd)
        json.insert(QStringLiteral("fnd"), fnd->toJson());
    if (sol)
        json.insert(QStringLiteral("sol"), sol->toJson());
    return json;
}
