/*
 * Reopens the C streams on a new console first, then brings the C++ and engine streams into line.
 */
#ifdef _WIN32

#include "DebugConsole.h"

#include "EngineInterface.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

void AttachDebugConsole()
{
    // Fails when the process already has a console; its streams stay untouched.
    if (!AllocConsole())
        return;
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    // std::cout and std::cerr write through the reopened C streams.
    std::ios::sync_with_stdio(true);
    EngineApi::ResyncOutputStreams();
}

#endif // _WIN32
