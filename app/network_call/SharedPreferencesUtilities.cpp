/*
 * Stores the token's expiry text, looking up the preferences store on first use.
 */
#include "network_call/SharedPreferencesUtilities.h"

#include "utilities/PreferencesStore.h"

void SharedPreferencesUtilities::saveDataInPreference(const QString &value)
{
    if (!_preferences)
        _preferences = PreferencesStore::instance();
    _preferences->setString(PreferenceKeys::tokenExpireTime, value);
}
