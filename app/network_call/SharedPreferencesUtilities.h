#pragma once

#include <QString>

class PreferencesStore;

// Writes the token's expiry time into the preferences.
class SharedPreferencesUtilities
{
public:
    // Writes the text under "tokenExpireTime".
    void saveDataInPreference(const QString &value);

private:
    PreferencesStore *_preferences = nullptr;
};
