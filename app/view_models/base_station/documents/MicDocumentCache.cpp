#include "view_models/base_station/documents/MicDocumentCache.h"

#include "network_call/HttpExchange.h"
#include "utilities/AppLog.h"
#include "utilities/PreferencesStore.h"
#include "view_models/session/DemoModeStore.h"

namespace {
// A copy is one document the base station sent, which its body cap bounds; a longer stored text
// is not one this program wrote, and reading it would cost the start many times its size.
constexpr qsizetype largestCopy = HttpBodyLimit::deviceDocument;
} // namespace

std::optional<QString> MicDocumentCache::read(const char *key)
{
    PreferencesStore *store = PreferencesStore::appPreferences();
    if (!store || DemoModeStore::instance()->isDemoMode())
        return std::nullopt;
    std::optional<QString> copy = store->getString(QString::fromLatin1(key));
    if (copy && copy->size() > largestCopy) {
        AppLog::print(QStringLiteral("Stored %1 ignored: %2 characters, more than a document may hold")
                          .arg(QLatin1String(key))
                          .arg(copy->size()));
        store->remove(QString::fromLatin1(key));
        return std::nullopt;
    }
    return copy;
}

void MicDocumentCache::write(const char *key, const QString &text)
{
    PreferencesStore *store = PreferencesStore::appPreferences();
    if (!store)
        return;
    // Past the cap the copy would be refused at the next start; an older, smaller one must not
    // stand in for the document just read.
    if (text.size() > largestCopy)
        store->remove(QString::fromLatin1(key));
    else
        store->setString(QString::fromLatin1(key), text);
}
