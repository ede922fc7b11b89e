#pragma once

#include "model_Class/JsonNode.h"

#include <QString>

#include <optional>

// One choice of an option parameter; missing or null members read as "" and 0.
struct Settings
{
    QString strval;
    qint64 intval = 0;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Settings> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Settings &) const = default;
};
