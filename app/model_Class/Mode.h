#pragma once

#include "model_Class/JsonNode.h"
#include "model_Class/Settings.h"

#include <QList>
#include <QString>

#include <optional>

// One option parameter: its choices, its current and its default value. Missing or null members
// read as 0, an empty list and "". A "settings" member that is not a list reads as empty; a
// choice that is not an object (a bare string or number) becomes one whose strval is its text
// and whose intval is -1.
struct Mode
{
    qint64 id = 0;
    QList<Settings> settings;
    QString current;
    QString defaultValue; // JSON key "default"

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Mode> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Mode &) const = default;
};
