/*
 * Resolves libcurl's functions at run time into one table shared by the whole process. The first
 * get() has load() resolve the entries and initialise the library, and keeps the outcome, so a
 * failed load is not tried again. A separate WorkAhead marks the span of the load, which lets
 * whileLoading() learn of it without entering get().
 */
#include "network_call/CurlLibrary.h"

#include "utilities/AppLog.h"
#include "utilities/LazyLibrary.h"
#include "utilities/WorkAhead.h"

namespace {
struct LoadedCurl
{
    CurlLibrary entries;
    bool complete = false;
    QString error;
};

LoadedCurl load()
{
    static LazyLibrary library(QStringLiteral("curl"), 4);
    LoadedCurl loaded;
    CurlLibrary &c = loaded.entries;
    // The chain stops at the first entry that cannot be resolved and leaves the later ones null,
    // so the table is usable only when complete is true.
    loaded.complete = library.resolve("curl_global_init", c.globalInit) && library.resolve("curl_easy_init", c.easyInit)
        && library.resolve("curl_easy_setopt", c.easySetopt) && library.resolve("curl_easy_cleanup", c.easyCleanup)
        && library.resolve("curl_easy_strerror", c.easyStrerror) && library.resolve("curl_slist_append", c.slistAppend)
        && library.resolve("curl_slist_free_all", c.slistFreeAll) && library.resolve("curl_multi_init", c.multiInit)
        && library.resolve("curl_multi_setopt", c.multiSetopt)
        && library.resolve("curl_multi_add_handle", c.multiAddHandle)
        && library.resolve("curl_multi_remove_handle", c.multiRemoveHandle)
        && library.resolve("curl_multi_socket_action", c.multiSocketAction)
        && library.resolve("curl_multi_assign", c.multiAssign)
        && library.resolve("curl_multi_info_read", c.multiInfoRead)
        && library.resolve("curl_multi_cleanup", c.multiCleanup);
    if (loaded.complete) {
        const CURLcode initialised = c.globalInit(CURL_GLOBAL_DEFAULT);
        if (initialised != CURLE_OK) {
            loaded.complete = false;
            // easyStrerror can be called although the initialisation failed, because every entry
            // was resolved by then.
            loaded.error = QString::fromUtf8(c.easyStrerror(initialised));
        }
    } else {
        loaded.error = library.errorString();
    }
    if (!loaded.complete)
        AppLog::print(QStringLiteral("The HTTP library (libcurl) cannot be loaded: %1").arg(loaded.error));
    return loaded;
}

// Kept apart from the static in get(): whileLoading() can reach it while that one is still being
// initialised.
WorkAhead &loading()
{
    static WorkAhead work;
    return work;
}
} // namespace

const CurlLibrary *CurlLibrary::get(QString *error)
{
    // Loaded once, by its first caller (a worker loading it ahead, or the thread of the first
    // request), before any transfer exists.
    static const LoadedCurl loaded = [] {
        loading().begin();
        LoadedCurl result = load();
        loading().end();
        return result;
    }();
    if (!loaded.complete && error)
        *error = loaded.error;
    // Points into the static, so callers may keep the pointer without owning it.
    return loaded.complete ? &loaded.entries : nullptr;
}

bool CurlLibrary::whileLoading(std::function<void()> loaded)
{
    return loading().whenEnded(std::move(loaded));
}
