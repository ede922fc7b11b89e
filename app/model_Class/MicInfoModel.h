#pragma once

#include "model_Class/JsonNode.h"
#include "model_Class/Micinfo.h"

#include <QList>
#include <QString>

#include <optional>

// The base station's microphone document. "subPaths" is never none: missing or null reads as an
// empty list, and it is always written.
struct MicInfoModel
{
    std::optional<QList<Micinfo>> micinfo;
    QList<QString> subPaths;

    // Fails (none, with the reason in error) when a member has the wrong type.
    static std::optional<MicInfoModel> fromJson(const JsonNode &json, QString *error = nullptr);
    JsonNode toJson() const;

    bool operator==(const MicInfoModel &) const = default;
};
