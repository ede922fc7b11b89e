#pragma once

#include "model_Class/JsonNode.h"
#include "model_Class/Parameters.h"

#include <QString>

#include <optional>

// An option group with an id (used for the "clr", "prt" and "sol" groups).
struct Clr
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<Parameters> parameters;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Clr> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Clr &) const = default;
};
