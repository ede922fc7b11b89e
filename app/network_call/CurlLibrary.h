#pragma once

#include <QString>

#include <curl/curl.h>

#include <functional>

// The entry points of libcurl that the transfers use, from the library as it is loaded at the
// first request: libcurl and what it brings (TLS, HTTP/2, IDN, SSH, LDAP…) are a fifth of the
// libraries of the program, which a start that makes no request yet does not load.
struct CurlLibrary
{
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_setopt) multiSetopt = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_socket_action) multiSocketAction = nullptr;
    decltype(&curl_multi_assign) multiAssign = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;

    // The entry points, loaded and the library initialised on the first call; null, with the
    // reason in `error`, when the library or one of them is missing.
    static const CurlLibrary *get(QString *error = nullptr);
    // Whether another thread is loading the library now, where get() would wait for it; then
    // `loaded` runs on that thread once it is done (inside the load: it should only post).
    static bool whileLoading(std::function<void()> loaded);
};
