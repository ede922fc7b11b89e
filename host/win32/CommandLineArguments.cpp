/*
 * Splits the process's wide command line by the shell's rules and converts each argument to UTF-8
 * in two passes, measuring first.
 */
#ifdef _WIN32

#include "CommandLineArguments.h"

#include <windows.h>

#include <shellapi.h>

std::vector<std::string> CollectCommandLineArguments()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return {};
    std::vector<std::string> utf8Arguments;
    for (int i = 1; i < count; ++i)
        utf8Arguments.push_back(WideToUtf8(arguments[i]));
    // The pointers and their texts share one block, so a single free, after the copying, releases
    // them all.
    LocalFree(arguments);
    return utf8Arguments;
}

std::string WideToUtf8(const wchar_t *text)
{
    if (!text)
        return {};
    // Both calls take the whole zero-terminated text, so the sizes count the terminator.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(size_t(size), '\0');
    const int written
        = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, utf8.data(), size, nullptr, nullptr);
    if (written <= 0)
        return {};
    // Drops the terminator: "é" gives a written count of 3, and 2 bytes stay.
    utf8.resize(size_t(written) - 1);
    return utf8;
}

#endif // _WIN32
