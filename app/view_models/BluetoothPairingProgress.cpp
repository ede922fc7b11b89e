/*
 * Saves the dialog flag through the application's PreferencesStore, testing the pointer before the
 * write.
 */
#include "view_models/BluetoothPairingProgress.h"

#include "utilities/PreferencesStore.h"

void BluetoothPairingProgress::writeIsDialogShown(bool shown)
{
    if (PreferencesStore *preferences = PreferencesStore::appPreferences())
        preferences->setBool(PreferenceKeys::isDialogShown, shown);
}
