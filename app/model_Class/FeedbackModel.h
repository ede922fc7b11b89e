#pragma once

#include "model_Class/JsonNode.h"

#include <QString>

#include <optional>

// One indicator of the status light.
struct FeedbackModel
{
    std::optional<QString> type;
    std::optional<bool> enabled;
    std::optional<QString> color1;
    std::optional<QString> color2;
    std::optional<QString> strobe;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<FeedbackModel> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const FeedbackModel &) const = default;
};
