#pragma once

#include "model_Class/CorvelEvents.h"
#include "model_Class/JsonNode.h"

#include <QList>
#include <QString>

#include <optional>

// The base station's events document.
struct CorvelEventModel
{
    std::optional<QList<CorvelEvents>> events;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<CorvelEventModel> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const CorvelEventModel &) const = default;
};
