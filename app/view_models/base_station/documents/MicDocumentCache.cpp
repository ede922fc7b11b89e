#include "view_models/base_station/documents/MicDocumentCache.h"

#include "utilities/PreferencesStore.h"
#include "view_models/session/DemoModeStore.h"

std::optional<QString> MicDocumentCache::read(const char *key)
{
    PreferencesStore *store = PreferencesStore::appPreferences();
    if (!store || DemoModeStore::instance()->isDemoMode())
        return std::nullopt;
    return store->getString(QString::fromLatin1(key));
}

void MicDocumentCache::write(const char *key, const QString &text)
{
    if (PreferencesStore *store = PreferencesStore::appPreferences())
        store->setString(QString::fromLatin1(key), text);
}
