#pragma once

#include "model_Class/Clr.h"
#include "model_Class/Fnd.h"
#include "model_Class/JsonNode.h"

#include <QString>

#include <optional>

// The option groups of the microphone system: speech equaliser (clr), feedback suppression
// (fnd) and two more groups that are kept so a stored copy carries the whole document.
struct Options
{
    std::optional<Clr> clr;
    std::optional<Clr> prt;
    std::optional<Fnd> fnd;
    std::optional<Clr> sol;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Options> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Options &) const = default;
};
