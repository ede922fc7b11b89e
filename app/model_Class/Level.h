#pragma once

#include "model_Class/JsonNode.h"

#include <QList>
#include <QString>

#include <optional>

// A microphone's level setting. A "level" object must carry its "range": without it (or with it
// null) the whole microphone document fails.
struct Level
{
    QList<qint64> range;
    std::optional<qint64> current;

    // Fails (none, with the reason in error) when a member has the wrong type or "range" is absent.
    static std::optional<Level> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Level &) const = default;
};
