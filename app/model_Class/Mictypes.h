#pragma once

#include "model_Class/Buttons.h"
#include "model_Class/JsonNode.h"

#include <QList>
#include <QString>

#include <optional>

// One microphone model and its programmable buttons.
struct Mictypes
{
    std::optional<QString> model;
    std::optional<QList<Buttons>> buttons;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Mictypes> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Mictypes &) const = default;
};
