#pragma once

#include "model_Class/Events.h"
#include "model_Class/JsonNode.h"

#include <QList>
#include <QString>

#include <optional>

// One programmable button of a microphone model.
struct Buttons
{
    std::optional<QString> type;
    std::optional<QList<Events>> events;
    std::optional<QString> led;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Buttons> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Buttons &) const = default;
};
