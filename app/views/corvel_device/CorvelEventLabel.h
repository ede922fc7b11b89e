#pragma once

#include "model_Class/CorvelEvents.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QVariantMap>

#include <optional>

// One event name pinned beside the classroom faceplate's Diamond or Circle key, with the icon of
// the press length that fires it. `offset` is the label's top-left corner relative to the
// picture's centre in half-sizes of the picture; the gap between icon and name is in logical
// pixels in landscape and in heightUnit in portrait.
struct CorvelEventLabel
{
    QString icon;
    QString name;
    QPointF offset;
    qreal landscapeGap = 0;
    qreal portraitGapUnits = 0;
    qreal fontSize = 13.5;

    // {"icon", "name", "x", "y", "landscapeGap", "portraitGapUnits", "fontSize"} for the page.
    QVariantMap toVariant() const;

    // The press-length icon of a trigger ("short" before "medium" before "long"), or none.
    static std::optional<QString> eventIcon(const QString &trigger);
    // The labels of the events on faceplate 3 or 7 (none for any other): the Diamond group, then
    // the Circle group, each sorted by trigger; an event whose trigger names no press length has
    // no label but keeps its place in its group.
    static QList<CorvelEventLabel> forEvents(const QList<CorvelEvents> &events, int facePlateID);

    bool operator==(const CorvelEventLabel &) const = default;
};
