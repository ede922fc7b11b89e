/*
 * Works out what the label beside a microphone button says and where it stands. rows() walks the
 * modifiers in order and keeps those whose event has a non-empty name; getOffsetForButton counts
 * the same modifiers to choose the height. Both rest on isEventAvailable, so the position matches
 * the number of rows. The alert label takes its text from alertText instead.
 */
#include "views/TeachersMic/MicButtonLabels.h"

namespace {
const QString alertType = QStringLiteral("alert");
const QString diamondType = QStringLiteral("diamond");

struct Placement
{
    qreal dx;
    qreal dy[4]; // by the number of available modifiers
};

// A type not listed here has no placement, and getOffsetForButton then returns the centre.
std::optional<Placement> placementOf(const QString &type, bool phonePortrait)
{
    if (type == QLatin1String("up"))
        return Placement{0.38, {-0.28, -0.19, -0.24, -0.28}};
    if (type == QLatin1String("down"))
        return Placement{0.38, {0.22, 0.357, 0.33, 0.22}};
    if (type == QLatin1String("circle"))
        return Placement{0.38, {0.58, 0.67, 0.6, 0.58}};
    if (type == diamondType)
        return Placement{phonePortrait ? -0.87 : -0.89, {0.54, 0.68, 0.6, 0.54}};
    if (type == alertType)
        return Placement{phonePortrait ? -0.92 : -0.97, {-0.55, -0.55, -0.55, -0.55}};
    return std::nullopt;
}
} // namespace

QString MicButtonLabels::beepIcon(const QString &modifier)
{
    if (modifier == QLatin1String("medium"))
        return QStringLiteral("assets/images/Bit_2.svg");
    if (modifier == QLatin1String("long"))
        return QStringLiteral("assets/images/Bit_3.svg");
    return QStringLiteral("assets/images/Bit_1.svg");
}

std::optional<QString> MicButtonLabels::getEventNameByModifier(const Buttons &button, const QString &modifier)
{
    if (!button.events)
        return std::nullopt;
    for (const Events &event : *button.events) {
        if (event.modifier != modifier)
            continue;
        // The first event with the modifier decides, even without a name; a later one is not
        // tried.
        if (!event.name)
            return std::nullopt;
        QString name = *event.name;
        // "Mute*" becomes "Mute", and a lone "*" becomes empty, which isEventAvailable counts as
        // missing.
        if (const qsizetype star = name.indexOf(QLatin1Char('*')); star >= 0)
            name.remove(star, 1);
        return name;
    }
    return std::nullopt;
}

bool MicButtonLabels::isEventAvailable(const Buttons &button, const QString &modifier)
{
    const std::optional<QString> name = getEventNameByModifier(button, modifier);
    return name && !name->isEmpty();
}

int MicButtonLabels::availableModifierCount(const Buttons &button)
{
    int count = 0;
    for (const char *modifier : modifiers)
        count += isEventAvailable(button, QString::fromLatin1(modifier)) ? 1 : 0;
    return count;
}

QPointF MicButtonLabels::getOffsetForButton(const QString &type, const Buttons &button, bool phonePortrait)
{
    const std::optional<Placement> placement = placementOf(type, phonePortrait);
    if (!placement)
        return {0, 0};
    // The count is 0 to 3, as there are three modifiers, and so fits the four heights. A circle
    // button with short and long available gives 2, hence {0.38, 0.6}.
    return {placement->dx, placement->dy[availableModifierCount(button)]};
}

QPointF MicButtonLabels::muteLabelOffset(bool phonePortrait)
{
    return {phonePortrait ? -0.85 : -0.88, 0.075};
}

QString MicButtonLabels::alertText(const Buttons &button)
{
    if (button.events) {
        for (const Events &event : *button.events) {
            // A long event without a name is passed over and the search goes on, unlike in
            // getEventNameByModifier.
            if (event.modifier == QLatin1String("long") && event.name)
                return *event.name;
        }
    }
    return QStringLiteral("No Action");
}

QList<MicButtonLabels::Row> MicButtonLabels::rows(const Buttons &button)
{
    // Matched to modifiers by index: short 19, medium 12, long 5.
    static constexpr int gaps[] = {19, 12, 5};
    const bool nameFirst = button.type == diamondType;
    QList<Row> list;
    for (int i = 0; i < 3; ++i) {
        const QString modifier = QString::fromLatin1(modifiers[i]);
        if (!isEventAvailable(button, modifier))
            continue;
        // The name can be dereferenced, since isEventAvailable has just found it.
        list.append({modifier, *getEventNameByModifier(button, modifier), beepIcon(modifier), gaps[i], nameFirst});
    }
    return list;
}

bool MicButtonLabels::alignsRight(const QString &type)
{
    return type == diamondType;
}
