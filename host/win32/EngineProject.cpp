/*
 * Turns one folder name into the engine's three file paths. A relative folder is joined to the
 * directory of the running executable, and the fixed names are then appended without checking that
 * the files exist. If that directory cannot be found, the folder stays relative.
 */
#ifdef _WIN32

#include "EngineProject.h"

#include <windows.h>

namespace {
bool IsRelative(const std::wstring &path)
{
    const bool driveLetter = path.size() >= 2 && path[1] == L':';
    const bool rooted = !path.empty() && (path[0] == L'\\' || path[0] == L'/');
    return !driveLetter && !rooted;
}

// The folder of the running executable, without the trailing backslash; empty when unknown.
std::wstring ExecutableFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        // A path that does not fit is cut and returns the whole buffer size, so only a smaller
        // length means a complete path. Otherwise the buffer doubles, from 260 to 520 characters,
        // and the call repeats.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}
} // namespace

EngineProject EngineProject::FromFolder(const std::wstring &folder)
{
    std::wstring base = folder;
    if (IsRelative(folder)) {
        const std::wstring executableFolder = ExecutableFolder();
        if (!executableFolder.empty())
            base = executableFolder + L"\\" + folder;
    }
    EngineProject project;
    project.assetsPath = base + L"\\" + assetsFolderName;
    project.icuDataPath = base + L"\\" + icuDataFileName;
    project.applicationLibraryPath = base + L"\\" + applicationLibraryName;
    return project;
}

#endif // _WIN32
