#pragma once

// GLib's headers use "signals" as a name, which Qt defines as a keyword: they come first.
#include <libsecret/secret.h>

// The entry points of libsecret (and of the GLib libraries it brings) that the protected store
// uses, from the library as it is loaded at the first use of the store: libsecret and GIO are a
// tenth of the libraries of the program, which a start that reads no secret yet does not load.
struct SecretLibrary
{
    decltype(&secret_service_get_sync) serviceGetSync = nullptr;
    decltype(&secret_service_search_sync) serviceSearchSync = nullptr;
    decltype(&secret_attributes_build) attributesBuild = nullptr;
    decltype(&secret_item_get_locked) itemGetLocked = nullptr;
    decltype(&secret_item_get_secret) itemGetSecret = nullptr;
    decltype(&secret_value_get) valueGet = nullptr;
    decltype(&secret_value_unref) valueUnref = nullptr;
    decltype(&secret_collection_for_alias_sync) collectionForAliasSync = nullptr;
    decltype(&secret_collection_get_locked) collectionGetLocked = nullptr;
    decltype(&secret_password_store_sync) passwordStoreSync = nullptr;
    decltype(&g_dbus_proxy_set_default_timeout) proxySetDefaultTimeout = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;
    decltype(&g_list_free_full) listFreeFull = nullptr;
    decltype(&g_hash_table_unref) hashTableUnref = nullptr;
    decltype(&g_error_free) errorFree = nullptr;

    // The entry points, loaded on the first call; null when the library or one of them is
    // missing (the reason is logged once).
    static const SecretLibrary *get();
};
