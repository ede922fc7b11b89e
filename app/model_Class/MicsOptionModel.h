#pragma once

#include "model_Class/JsonNode.h"
#include "model_Class/Options.h"

#include <QString>

#include <optional>

// The base station's microphone-options document. Its written form is empty exactly when it has
// no options object, which the document client counts as a failed answer.
struct MicsOptionModel
{
    std::optional<Options> options;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<MicsOptionModel> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const MicsOptionModel &) const = default;
};
