/*
 * Resolves the libsecret and GLib functions at run time and hands them out as one table, or not at
 * all. get runs load once and keeps the result, failure included, so a library installed later is
 * not seen until the program starts again.
 */
#include "utilities/SecretLibrary.h"

#include "utilities/AppLog.h"
#include "utilities/LazyLibrary.h"

namespace {
struct LoadedSecret
{
    SecretLibrary entries;
    bool complete = false;
};

LoadedSecret load()
{
    static LazyLibrary library(QStringLiteral("secret-1"), 0);
    LoadedSecret loaded;
    SecretLibrary &s = loaded.entries;
    // The chain stops at the first name that fails and leaves the later pointers null, which is
    // why a partly filled table must not reach a caller.
    loaded.complete = library.resolve("secret_service_get_sync", s.serviceGetSync)
        && library.resolve("secret_service_search_sync", s.serviceSearchSync)
        && library.resolve("secret_attributes_build", s.attributesBuild)
        && library.resolve("secret_item_get_locked", s.itemGetLocked)
        && library.resolve("secret_item_get_secret", s.itemGetSecret) && library.resolve("secret_value_get", s.valueGet)
        && library.resolve("secret_value_unref", s.valueUnref)
        && library.resolve("secret_collection_for_alias_sync", s.collectionForAliasSync)
        && library.resolve("secret_collection_get_locked", s.collectionGetLocked)
        && library.resolve("secret_password_store_sync", s.passwordStoreSync)
        && library.resolve("g_dbus_proxy_set_default_timeout", s.proxySetDefaultTimeout)
        && library.resolve("g_object_unref", s.objectUnref) && library.resolve("g_list_free_full", s.listFreeFull)
        && library.resolve("g_hash_table_unref", s.hashTableUnref) && library.resolve("g_error_free", s.errorFree);
    if (!loaded.complete)
        AppLog::print(
            QStringLiteral("The Secret Service library (libsecret) cannot be loaded: %1").arg(library.errorString()));
    return loaded;
}
} // namespace

const SecretLibrary *SecretLibrary::get()
{
    // A worker looking up keys and a thread opening values may both arrive here first: the
    // static's initialisation runs once, and the other caller waits for it.
    static const LoadedSecret loaded = load();
    return loaded.complete ? &loaded.entries : nullptr;
}
