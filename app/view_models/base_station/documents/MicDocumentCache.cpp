#include "view_models/base_station/documents/MicDocumentCache.h"

#include "network_call/HttpExchange.h"
#include "utilities/PreferencesStore.h"
#include "view_models/session/DemoModeStore.h"

// A copy longer than a document the base station may send was not written by this program.
static_assert(PreferenceKeys::Bounds::document.longest == HttpBodyLimit::deviceDocument);

std::optional<QString> MicDocumentCache::read(const PreferenceKeys::TextKey &key)
{
    PreferencesStore *store = PreferencesStore::appPreferences();
    if (!store || DemoModeStore::instance()->isDemoMode())
        return std::nullopt;
    return store->getString(key);
}

void MicDocumentCache::write(const PreferenceKeys::TextKey &key, const QString &text)
{
    if (PreferencesStore *store = PreferencesStore::appPreferences())
        store->setString(key, text);
}
