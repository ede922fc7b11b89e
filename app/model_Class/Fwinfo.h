#pragma once

#include "model_Class/JsonNode.h"

#include <QString>

#include <optional>

// One firmware component of a unit; its id is a string, unlike an event's.
struct Fwinfo
{
    std::optional<QString> name;
    std::optional<QString> id;
    std::optional<QString> version;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Fwinfo> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Fwinfo &) const = default;
};
