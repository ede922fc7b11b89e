#pragma once

#ifdef _WIN32

#include <string>
#include <vector>

// Where the UI engine finds the application's files, and how it starts the application's entry.
struct EngineProject
{
    // The folder's parts: the engine's assets, the ICU data file and the application library.
    static constexpr const wchar_t *assetsFolderName = L"engine_assets";
    static constexpr const wchar_t *icuDataFileName = L"icudtl.dat";
    static constexpr const wchar_t *applicationLibraryName = L"app.so";

    // A relative folder is taken beside the executable, never in the working directory.
    static EngineProject FromFolder(const std::wstring &folder);

    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring applicationLibraryPath;
    // Empty: the application's default entry.
    std::string entrypoint;
    std::vector<std::string> entrypointArguments;
    // The engine's defaults.
    int gpuPreference = 0;
    int uiThreadPolicy = 0;
};

#endif // _WIN32
