/*
 * Turns the held event records into positioned labels for the classroom faceplate picture.
 * forEvents picks coordinates and gaps by faceplate id, gathers each key's events by a keyword in
 * the trigger, sorts them and spaces them out by their place in the group. pressLength gives the
 * index shared by the icon table and the gap tables, so those must keep the same order. toVariant
 * flattens a finished label into a map, and nothing is kept between calls.
 */
#include "views/corvel_device/CorvelEventLabel.h"

#include <algorithm>

namespace {
struct Group
{
    const char *keyword;
    QPointF start;
    // Gaps for "short", "medium", "long".
    qreal landscapeGaps[3];
    qreal portraitGapUnits[3];
};

constexpr qreal step = 0.1;

// Index into the three-entry icon and gap tables, or -1 when no press length is named. The match
// is case-sensitive and the first hit wins: a trigger holding both "short" and "long" gives 0.
int pressLength(const QString &trigger)
{
    if (trigger.contains(QLatin1String("short")))
        return 0;
    if (trigger.contains(QLatin1String("medium")))
        return 1;
    if (trigger.contains(QLatin1String("long")))
        return 2;
    return -1;
}

QString nameOf(const CorvelEvents &event)
{
    return event.name ? CorvelEvents::shownName(*event.name) : QStringLiteral("Unnamed Event");
}
} // namespace

QVariantMap CorvelEventLabel::toVariant() const
{
    return {
        {QStringLiteral("icon"), icon},
        {QStringLiteral("name"), name},
        {QStringLiteral("x"), offset.x()},
        {QStringLiteral("y"), offset.y()},
        {QStringLiteral("landscapeGap"), landscapeGap},
        {QStringLiteral("portraitGapUnits"), portraitGapUnits},
        {QStringLiteral("fontSize"), fontSize},
    };
}

std::optional<QString> CorvelEventLabel::eventIcon(const QString &trigger)
{
    static const char *const icons[] = {
        "assets/images/Bit_1.svg",
        "assets/images/Bit_2.svg",
        "assets/images/Bit_3.svg",
    };
    const int length = pressLength(trigger);
    if (length < 0)
        return std::nullopt;
    return QString::fromLatin1(icons[length]);
}

QList<CorvelEventLabel> CorvelEventLabel::forEvents(const QList<CorvelEvents> &events, int facePlateID)
{
    const bool horizontal = facePlateID == 3;
    if (!horizontal && facePlateID != 7)
        return {};
    const Group groups[] = {
        {"Diamond", horizontal ? QPointF(0.3, -0.53) : QPointF(0.35, 0.4), {22, 16, 9}, {1.2, 0.8, 0.3}},
        {"Circle", horizontal ? QPointF(0.68, -0.53) : QPointF(0.35, 0.75), {15, 12, 6}, {0.7, 0.4, 0.3}},
    };

    QList<CorvelEventLabel> labels;
    for (const Group &group : groups) {
        // The group's events, in place: sorting the records themselves would copy every name.
        QList<const CorvelEvents *> members;
        for (const CorvelEvents &event : events) {
            // Events without a trigger drop out here, which is why the comparator and the loop
            // below can dereference it unchecked.
            if (event.trigger && event.trigger->contains(QLatin1String(group.keyword)))
                members.append(&event);
        }
        // Plain character-code order.
        std::stable_sort(members.begin(), members.end(),
            [](const CorvelEvents *a, const CorvelEvents *b) { return *a->trigger < *b->trigger; });
        for (qsizetype place = 0; place < members.size(); ++place) {
            const CorvelEvents &event = *members.at(place);
            const int length = pressLength(*event.trigger);
            if (length < 0)
                continue;
            CorvelEventLabel label;
            // Has a value here: eventIcon is empty only when pressLength is negative, and that
            // case was skipped above.
            label.icon = *eventIcon(*event.trigger);
            label.name = nameOf(event);
            // The place counts skipped events too. The third Diamond event on faceplate 7 gets y =
            // 0.4 - 0.1 * 2 = 0.2.
            label.offset = QPointF(group.start.x(), group.start.y() - step * qreal(place));
            label.landscapeGap = group.landscapeGaps[length];
            label.portraitGapUnits = group.portraitGapUnits[length];
            label.fontSize = horizontal ? 13.5 : 13;
            labels.append(label);
        }
    }
    return labels;
}
