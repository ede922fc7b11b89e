#pragma once

#include "model_Class/FeedbackModel.h"
#include "model_Class/JsonNode.h"

#include <QList>
#include <QString>

#include <optional>

// The base station's status-light feedback document.
struct GlimraModel
{
    std::optional<QList<FeedbackModel>> feedback;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<GlimraModel> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const GlimraModel &) const = default;
};
