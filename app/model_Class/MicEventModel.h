#pragma once

#include "model_Class/JsonNode.h"
#include "model_Class/Mictypes.h"

#include <QList>
#include <QString>

#include <optional>

// The base station's microphone-button document.
struct MicEventModel
{
    std::optional<QList<Mictypes>> mictypes;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<MicEventModel> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const MicEventModel &) const = default;
};
