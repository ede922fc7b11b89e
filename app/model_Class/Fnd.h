#pragma once

#include "model_Class/JsonNode.h"
#include "model_Class/Parameters.h"

#include <QString>

#include <optional>

// The feedback-suppression group.
struct Fnd
{
    std::optional<QString> name;
    std::optional<Parameters> parameters;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Fnd> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Fnd &) const = default;
};
