#pragma once

#include "model_Class/Micinfo.h"

#include <QString>
#include <QVariantMap>

#include <optional>

// One microphone row of the connected-devices page.
struct ConnectedMicRow
{
    QString icon;
    QString title;
    QString subtitle;
    // Only an active microphone's Locate button reacts.
    bool active = false;
    std::optional<qint64> micId;

    // Locate needs the microphone's id.
    bool isLocatable() const { return active && micId.has_value(); }

    // {"icon", "title", "subtitle", "active", "locatable", "micId"} for the page (micId -1 when absent).
    QVariantMap toVariant() const;

    static ConnectedMicRow forMic(const Micinfo &mic, const QString &roomName);

    bool operator==(const ConnectedMicRow &) const = default;
};
