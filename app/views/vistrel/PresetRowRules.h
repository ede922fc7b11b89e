#pragma once

#include "model_Class/PresetModelClass.h"

#include <QList>
#include <QString>

// How the camera page's preset row is made from the stored presets: how many items it has,
// whether the last one is the "+" button, what each item shows and what the edit dialog's second
// button is called. The rules go by list position, which the seed makes equal to presetIndex.
namespace PresetRowRules {
struct Count
{
    int visiblePresetCount = 0;
    bool isPlusShown = true;
};

// The items up to the last preset in use (four when none is), and one more for "+" while rows
// remain; never more items than rows.
Count presetListCount(const QList<PresetModelClass> &presets);

enum class ItemKind { Preset, Plus };
// Item i of the row: a preset button for row i, or (the last item while "+" shows) the "+"
// button, which edits row i.
ItemKind itemKind(int item, const Count &count);

// "Delete" for the last preset shown when it is the fifth or later, "Clear" otherwise.
QString deleteButtonText(const PresetModelClass &preset, const Count &count);

// The button's label; a preset without an active name shows its default name.
QString buttonLabel(const PresetModelClass &preset);
} // namespace PresetRowRules
