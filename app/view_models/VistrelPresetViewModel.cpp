/*
 * Builds the seed rows for indexes 0 to 7 and hands them to the database together.
 */
#include "view_models/VistrelPresetViewModel.h"

#include "database/DatabaseHelper.h"

QFuture<bool> VistrelPresetViewModel::generateBackgroundImageDatabase()
{
    QList<PresetModelClass> rows;
    for (int index = 0; index < 8; ++index)
        rows.append(PresetModelClass::seed(index));
    return DatabaseHelper::instance()->seedPresets(rows);
}
