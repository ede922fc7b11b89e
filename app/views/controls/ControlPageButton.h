#pragma once

#include "model_Class/CorvelEvents.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// One button of the event-buttons page: its label and the event it fires. A button without an
// event (the demo buttons, an event without a usable id) is inert.
struct ControlPageButton
{
    QString label;
    std::optional<int> eventId;

    bool isActive() const { return eventId.has_value(); }
    // {"label": text, "active": bool} for the page.
    QVariantMap toVariant() const;

    // The name with its first "*" removed, wherever it stands; no name gives an empty label.
    static QString labelFor(const std::optional<QString> &name);
    static ControlPageButton forEvent(const CorvelEvents &event);
    static QList<ControlPageButton> forEvents(const QList<CorvelEvents> &events);
    static QList<ControlPageButton> inert(const QStringList &labels);

    bool operator==(const ControlPageButton &) const = default;
};
