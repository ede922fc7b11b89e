#pragma once

#include "model_Class/Fwinfo.h"
#include "model_Class/JsonNode.h"

#include <QList>
#include <QString>

#include <optional>

// One unit of the audio system (the record is one unit despite its name).
struct Devices
{
    std::optional<QString> model;
    std::optional<QString> name;
    std::optional<QString> hwrev;
    std::optional<QString> hwid;
    std::optional<QString> serialno;
    std::optional<QList<Fwinfo>> fwinfo;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<Devices> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const Devices &) const = default;
};
