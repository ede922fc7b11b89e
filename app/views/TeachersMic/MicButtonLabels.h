#pragma once

#include "model_Class/Buttons.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// What the picture of the teacher microphone pins next to each programmed button: the events
// of a short, a medium and a long press, each with its beep icon, and where the label goes.
// Offsets are from the picture's centre in half its drawn width and height.
namespace MicButtonLabels {
inline constexpr const char *modifiers[] = {"short", "medium", "long"};

// The beep icon of a modifier ("short": one beep, "medium": two, "long": three).
QString beepIcon(const QString &modifier);

// The name of the button's first event with that modifier, without its first "*"; none when
// there is no such event or it has no name.
std::optional<QString> getEventNameByModifier(const Buttons &button, const QString &modifier);
// The modifier's name is a non-empty text.
bool isEventAvailable(const Buttons &button, const QString &modifier);
int availableModifierCount(const Buttons &button);

// Where the label of a button of that type goes (types compared exactly). A phone in portrait
// moves the left-hand labels a little inwards.
QPointF getOffsetForButton(const QString &type, const Buttons &button, bool phonePortrait);
// The fixed "Mute/Unmute" label.
QPointF muteLabelOffset(bool phonePortrait);

// The alert label: the name of the first long event that has one, as stored, or "No Action".
QString alertText(const Buttons &button);

// One row of a button label.
struct Row
{
    QString modifier;
    QString name;
    QString icon;
    int gap = 0; // between icon and name
    bool nameFirst = false; // the diamond button's rows read name, then icon

    bool operator==(const Row &) const = default;
};
// The rows of a button label other than the alert's, in the order short, medium, long; only
// available modifiers have one.
QList<Row> rows(const Buttons &button);
// A diamond label is aligned to its right edge, the others to their left edge.
bool alignsRight(const QString &type);
} // namespace MicButtonLabels
