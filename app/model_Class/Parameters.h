#pragma once

#include "model_Class/JsonNode.h"
#include "model_Class/Mode.h"

#include <QString>

#include <optional>

// The parameters of one option group.
struct Parameters
{
    std::optional<Mode> mode;
    std::optional<Mode> enable;
    std::optional<Mode> attenuation;
    std::optional<Mode> threshold;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Parameters> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Parameters &) const = default;
};
