#pragma once

#include "model_Class/JsonNode.h"

#include <QString>

#include <optional>

// One programmed event of the base station (the record is one event despite its name). A name
// beginning with "*" marks an event that the event-buttons page offers.
struct CorvelEvents
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> trigger;

    // What the pages show of the name: the name with its first "*" removed, wherever it stands.
    static QString shownName(const QString &name);

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<CorvelEvents> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const CorvelEvents &) const = default;
};
