/*
 * Saves a dialog flag under the literal key "isDialogShown" when a PreferencesStore exists.
 */
#include "view_models/BluetoothStateHolder.h"

#include "utilities/PreferencesStore.h"

void BluetoothStateHolder::writeIsDialogShown(bool shown)
{
    if (PreferencesStore *preferences = PreferencesStore::appPreferences())
        preferences->setBool(QStringLiteral("isDialogShown"), shown);
}
