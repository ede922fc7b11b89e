#pragma once

#include "model_Class/JsonNode.h"
#include "model_Class/Level.h"

#include <QString>

#include <optional>

// One wireless microphone: type "teacher" or "student", state "active" when in use; the id is
// what the locate command sends.
struct Micinfo
{
    std::optional<qint64> id;
    std::optional<QString> pid;
    std::optional<QString> model;
    std::optional<QString> type;
    std::optional<Level> level;
    std::optional<QString> state;
    std::optional<QString> fwversion;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Micinfo> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Micinfo &) const = default;
};
