/*
 * Derives the preset row from the stored list: presetListCount fixes the item count and the plus
 * flag, which itemKind and deleteButtonText then read to place the last item.
 */
#include "views/vistrel/PresetRowRules.h"

#include <algorithm>

namespace PresetRowRules {
Count presetListCount(const QList<PresetModelClass> &presets)
{
    const int rows = int(presets.size());
    int count = 4;
    for (int k = rows - 1; k >= 0; --k) {
        if (presets.at(k).isActive == 1) {
            count = k + 1;
            break;
        }
    }
    // With eight rows and row 5 the last active, count is 6; the plus makes it 7. With three rows
    // and none active, 4 is cut to 3 and no plus shows.
    Count result;
    result.isPlusShown = count < rows;
    if (result.isPlusShown)
        ++count;
    result.visiblePresetCount = std::min(count, rows);
    return result;
}

ItemKind itemKind(int item, const Count &count)
{
    return count.isPlusShown && item == count.visiblePresetCount - 1 ? ItemKind::Plus : ItemKind::Preset;
}

QString deleteButtonText(const PresetModelClass &preset, const Count &count)
{
    const int lastShown = count.visiblePresetCount - (count.isPlusShown ? 2 : 1);
    return preset.presetIndex > 3 && preset.presetIndex >= lastShown ? QStringLiteral("Delete")
                                                                     : QStringLiteral("Clear");
}

QString buttonLabel(const PresetModelClass &preset)
{
    return preset.presetActiveName.isEmpty() ? preset.presetDefaultName : preset.presetActiveName;
}
} // namespace PresetRowRules
