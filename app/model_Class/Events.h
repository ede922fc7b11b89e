#pragma once

#include "model_Class/JsonNode.h"

#include <QString>

#include <optional>

// What one press of a microphone button does.
struct Events
{
    std::optional<QString> modifier;
    std::optional<qint64> id;
    std::optional<QString> name;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Events> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Events &) const = default;
};
